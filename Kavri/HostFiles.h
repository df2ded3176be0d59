#pragma once
// Names of the host's own files under the application folder, and that folder.
#include <windows.h>
#include "CString.h"

namespace HostFiles {

const char* const kTradFile = "\\Kavri.Trad";
const char* const kIniFile = "\\Kavri.ini";
const char* const kVersion = "1.1.b";

// The application folder: the program's own, without its final backslash.
inline CString ProgramFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH - 1);
    CString folder = path;
    return folder.Left(folder.ReverseFind('\\'));
}

} // namespace HostFiles
