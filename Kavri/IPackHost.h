#pragma once
// What the pack installer needs of the host program. The control panel implements it; keeping
// the installer behind it lets packs be installed (and tested) without the control panel window.
#include <windows.h>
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

    // Whether the library file at this full path is loaded, so that it cannot be replaced.
    virtual BOOL IsLibraryLoaded(const CString& libraryPath) = 0;

    // Saves every living lix, then closes them all.
    virtual void SaveAndCloseAllLixes() = 0;

    // After the pack: reloads the host's texts, rebuilds its menus and restores every lix.
    virtual void RestoreAfterInstall() = 0;
};
