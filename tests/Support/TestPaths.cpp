#include "TestPaths.h"

#include <shellapi.h>

namespace TestPaths {

namespace {

// The full path with the prefix by which the wide calls take it at any length.
std::wstring Prefixed(const CString& path)
{
    std::wstring wide(path.GetLength(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, path, path.GetLength(), &wide[0], path.GetLength()));
    return L"\\\\?\\" + wide;
}

// Past MAX_PATH, a full path needs the prefix.
std::wstring AnyLength(const CString& path)
{
    const std::wstring prefixed = Prefixed(path);
    return path.GetLength() < MAX_PATH ? prefixed.substr(4) : prefixed;
}

// Wine's file operation, handed a tree with paths past MAX_PATH, empties the current folder
// instead: the tree goes through the wide calls, which take it at any depth. A link goes by
// itself; what it points to is not the tree's.
void RemoveWideTree(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW found;
    HANDLE search = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? INVALID_HANDLE_VALUE
                                                                 : FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") RemoveWideTree(path + L"\\" + name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

} // namespace

CString FromUnixPath(const char* unixPath)
{
    CString path = CString("Z:") + unixPath;
    path.Replace('/', '\\');
    return path;
}

CString OutputFolder()
{
    CString folder = FromUnixPath(KAVRI_TEST_OUTPUT_UNIX);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

CString MakeTempFolder(const char* prefix)
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    static LONG counter = 0;
    CString folder;
    for (;;) {
        folder.Format("%s%s-%lu-%ld", base, prefix, GetCurrentProcessId(),
                      InterlockedIncrement(&counter));
        if (CreateDirectoryA(folder, nullptr)) return folder;
    }
}

void RemoveTree(const CString& folder)
{
    // A relative or empty name would reach into the current folder.
    if (folder.GetLength() < 4 || folder[1] != ':' || folder[2] != '\\') return;
    CString path = folder;
    path.TrimRight('\\');
    RemoveWideTree(Prefixed(path));
}

CString MakeDeepFolder(const CString& folder, int length)
{
    CString path = folder;
    for (char letter = 'a'; path.GetLength() < length; ++letter) {
        const int room = length - path.GetLength() - 1;  // after the backslash
        path += "\\" + CString(letter, room < 1 ? 1 : room > 99 ? 99 : room);
        CreateDirectoryW(Prefixed(path).c_str(), nullptr);
    }
    return path;
}

namespace {

void AddTreeNames(const CString& folder, const std::string& prefix, std::set<std::string>& names)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder + "\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        names.insert(prefix + name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            AddTreeNames(folder + "\\" + name.c_str(), prefix + name + "\\", names);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

} // namespace

std::set<std::string> TreeNames(const CString& folder)
{
    std::set<std::string> names;
    AddTreeNames(folder, "", names);
    return names;
}

void CopyTree(const CString& from, const CString& to)
{
    char source[MAX_PATH + 2] = {}, target[MAX_PATH + 2] = {};
    lstrcpynA(source, from + "\\*", MAX_PATH);
    lstrcpynA(target, to, MAX_PATH);
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_COPY;
    op.pFrom = source;
    op.pTo = target;
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_NOCONFIRMMKDIR;
    SHFileOperationA(&op);
}

bool WriteFileBytes(const CString& path, const void* data, int size)
{
    HANDLE file = CreateFileW(AnyLength(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, data, size, &written, nullptr) && static_cast<int>(written) == size;
    CloseHandle(file);
    return ok;
}

CString ReadFileBytes(const CString& path)
{
    CString result;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return result;
    DWORD size = GetFileSize(file, nullptr);
    DWORD read = 0;
    char* buffer = result.GetBuffer(static_cast<int>(size));
    ReadFile(file, buffer, size, &read, nullptr);
    result.ReleaseBuffer(static_cast<int>(read));
    CloseHandle(file);
    return result;
}

} // namespace TestPaths
