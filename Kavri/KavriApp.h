#pragma once
// The host program's application object: starts the platform services, lets one host run at a
// time, and runs the control panel, whose modal loop is the process's only message loop.
#include "Afx.h"

class CKavriApp : public CWinApp
{
public:
    // Always FALSE: the host's whole life takes place inside this call.
    BOOL InitInstance() override;
    // Every box of the host: above every widget, in the foreground (CLixModal).
    int DoMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;

    // The mutex, owned, or null when another host holds the name already.
    static HANDLE CreateSingleInstanceMutex(const char* name);

    // Every Windows from XP (5.1) on.
    static BOOL IsSupportedWindows(DWORD major, DWORD minor) { return major > 5 || (major == 5 && minor >= 1); }

private:
    static BOOL IsSupportedWindows();
};
