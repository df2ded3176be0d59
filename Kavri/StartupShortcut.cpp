#include "StartupShortcut.h"
#include <shlobj.h>

HRESULT CreateShellLink(const char* target, const char* description, const char* linkFile,
                        const char* workingFolder)
{
    char fullPath[MAX_PATH];
    if (GetFullPathNameA(target, MAX_PATH, fullPath, nullptr) == 0) return E_FAIL;
    IShellLinkA* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                      reinterpret_cast<void**>(&link));
    if (FAILED(result)) return result;
    IPersistFile* file = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(result)) result = link->SetPath(fullPath);
    if (SUCCEEDED(result)) result = link->SetDescription(description);
    if (SUCCEEDED(result)) result = link->SetWorkingDirectory(workingFolder);
    if (SUCCEEDED(result)) {
        WCHAR widePath[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, linkFile, -1, widePath, MAX_PATH);
        result = file->Save(widePath, TRUE);
    }
    if (file != nullptr) file->Release();
    link->Release();
    return result;
}

namespace StartupShortcut {

CString Path()
{
    char folder[MAX_PATH] = "";
    if (!SHGetSpecialFolderPathA(nullptr, folder, CSIDL_COMMON_STARTUP, FALSE) || folder[0] == '\0')
        return CString();
    CString path = folder;
    if (path.Right(1) != "\\") path += '\\';
    return path + "Kavri.lnk";
}

BOOL Exists()
{
    CString path = Path();
    return !path.IsEmpty() && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

BOOL Toggle(const CString& applicationFolder)
{
    CString path = Path();
    if (path.IsEmpty()) return FALSE;
    if (Exists())
        DeleteFileA(path);
    else
        CreateShellLink(applicationFolder + "\\Kavri.exe", "Kavri", path, applicationFolder);
    return Exists();
}

} // namespace StartupShortcut
