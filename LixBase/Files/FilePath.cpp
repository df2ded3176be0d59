#include "FilePath.h"

#include <windows.h>

CString JoinPath(const CString& folder, const CString& name)
{
    if (folder.IsEmpty()) return name;
    if (folder[folder.GetLength() - 1] == '\\') return folder + name;
    return folder + "\\" + name;
}

CString WithBackslash(const CString& folder) { return folder.Right(1) == "\\" ? folder : folder + "\\"; }

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A step of dots and spaces alone with two dots or more climbs out: the system drops trailing
// dots and spaces, so "..." and ".. " both read as "..".
bool ClimbsOut(const CString& step)
{
    int dots = 0;
    for (int i = 0; i < step.GetLength(); ++i) {
        if (step[i] == '.') ++dots;
        else if (step[i] != ' ') return false;
    }
    return dots >= 2;
}

// A colon names a drive or a stream; a leading separator the root, or a share when doubled.
bool NamesDriveOrRoot(const CString& name) { return name.Find(':') >= 0 || (!name.IsEmpty() && IsSeparator(name[0])); }

bool StaysInside(const CString& name)
{
    if (NamesDriveOrRoot(name)) return false;
    int start = 0;
    for (int i = 0; i <= name.GetLength(); ++i) {
        if (i < name.GetLength() && !IsSeparator(name[i])) continue;
        if (ClimbsOut(name.Mid(start, i - start))) return false;
        start = i + 1;
    }
    return true;
}

CString FullPath(const CString& path)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? CString(full) : CString();
}

} // namespace

CString PathInsideFolder(const CString& folder, const CString& name)
{
    return StaysInside(name) ? folder + name : folder;
}

CString SharedSkinFilePath(const CString& skinFolder, const CString& name)
{
    // Both are made whole as text alone: no disk is asked.
    const CString application = FullPath(skinFolder + "..\\..\\..\\..\\");
    const CString path = FullPath(skinFolder + name);
    if (NamesDriveOrRoot(name) || application.IsEmpty() || path.GetLength() <= application.GetLength())
        return skinFolder;
    const CString head = path.Left(application.GetLength());
    return head.CompareNoCase(application) == 0 ? skinFolder + name : skinFolder;
}

CString GetFolderOf(const CString& path)
{
    int separator = path.ReverseFind('\\');
    return separator < 0 ? CString() : path.Left(separator);
}

void MakePath(const CString& path)
{
    if (path.IsEmpty()) return;
    CString folder = path;
    if (folder[folder.GetLength() - 1] == '\\') folder = folder.Left(folder.GetLength() - 1);
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == ':') return;
    CString parent = GetFolderOf(folder);
    if (!parent.IsEmpty()) MakePath(parent);
    CreateDirectoryA(folder, nullptr);
}

std::wstring WideFilePath(const CString& path)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, path, path.GetLength(), nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(CP_ACP, 0, path, path.GetLength(), &wide[0], size);
    if (wide.size() < MAX_PATH || wide.compare(0, 4, L"\\\\?\\") == 0) return wide;
    if (wide.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + wide.substr(2);
    const bool onDrive = wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\';
    return onDrive ? L"\\\\?\\" + wide : wide;
}

BOOL NarrowFilePath(const std::wstring& wide, CString& narrow)
{
    const int length = static_cast<int>(wide.size());
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), length, nullptr, 0, nullptr, &lost);
    if (lost || (size == 0 && length > 0)) return FALSE;
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), length, &bytes[0], size, nullptr, nullptr);
    narrow = CString(bytes.c_str(), size);
    return TRUE;
}
