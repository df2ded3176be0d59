#include "TestPaths.h"

#include <shellapi.h>

namespace TestPaths {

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
    if (folder.IsEmpty()) return;
    // The shell wants the list of names ended by two terminators.
    char buffer[MAX_PATH + 2] = {};
    lstrcpynA(buffer, folder, MAX_PATH);
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = buffer;
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&op);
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
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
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
