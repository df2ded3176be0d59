#pragma once
// The one application object of a lix library and the identity every library compiles in.
#include "Afx.h"

class CLixObject;

struct LixLibraryIdentity
{
    const char* name;          // folder, file stem, skin section and instance-file extension
    const char* labelFrench;   // built-in label for language 1
    const char* labelEnglish;  // built-in label otherwise
    int number;                // GetLixDllID, distinct for every library
    const char* iconFile;      // image in the library's folder
    int monoProcess;           // 1: the host keeps at most one widget of this kind
};

class CLixApp : public CWinApp
{
public:
    CLixApp() = default;
    BOOL InitInstance() override;
    // Every box of a widget: owned, above every widget, in the foreground (CLixModal).
    int DoMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;

    int m_language = 0;       // as the host handed it over, unchanged
    CString m_appFolder;      // the host's folder, without trailing backslash

    // Each library defines these: its identity and the factory of its own widget class.
    static const LixLibraryIdentity& Identity();
    CLixObject* CreateLixObject(CWnd* host);
};

// The library's one application object (LixAppObject.cpp, unless the library defines its own).
CLixApp& LixApp();
