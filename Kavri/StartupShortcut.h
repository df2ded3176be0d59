#pragma once
// The start-with-Windows shortcut: "Kavri.lnk" in the all-users Startup folder, pointing to the
// host program.
#include <windows.h>
#include "CString.h"

// Writes a shell shortcut to the target; the first failing step's result, else the save's.
HRESULT CreateShellLink(const char* target, const char* description, const char* linkFile,
                        const char* workingFolder);

namespace StartupShortcut {

// The shortcut's full path; empty when the system has no all-users Startup folder. The folder is
// not created.
CString Path();
BOOL Exists();
// Deletes the shortcut when it exists, writes it otherwise; TRUE when it exists afterwards.
BOOL Toggle(const CString& applicationFolder);

} // namespace StartupShortcut
