#pragma once
// What the pack installer needs of the host program. The control panel implements it; keeping
// the installer behind it lets packs be installed (and tested) without the control panel window.
// Every call comes on the user-interface thread.
#include <windows.h>
#include <vector>
#include "CString.h"

class IPackHost
{
public:
    virtual ~IPackHost() {}

    // A text of the host's translation file; empty when the key is missing.
    virtual CString GetText(const char* key) = 0;

    // A modal message box owned by the control panel and captioned with the application name;
    // type holds MB_* flags, the answer is IDOK, IDYES, IDNO...
    virtual int ShowMessageBox(const CString& text, UINT type) = 0;

    // Full paths of the library files that are loaded, so that they cannot be replaced.
    virtual std::vector<CString> LoadedLibraryPaths() = 0;

    // Saves every living lix, then closes them all.
    virtual void SaveAndCloseAllLixes() = 0;

    // After the pack: reloads the host's texts, rebuilds its menus and restores every lix.
    virtual void RestoreAfterInstall() = 0;

    // The window that the installation's worker reports to (WMU_PACK_PROGRESS); the host hands
    // those messages to CPackInstaller::HandleMessage.
    virtual HWND PackWindow() = 0;

    // Where the installation stands, for the user; an empty text when it has ended.
    virtual void ShowProgress(const CString& text) = 0;
};
