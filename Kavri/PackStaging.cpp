#include "PackStaging.h"
#include "FilePath.h"
#include "FileTree.h"

namespace {

const char* const kTemp = "Temp";
const char* const kPrefix = "kvp";

} // namespace

CString ReservePackStaging(const CString& baseFolder, BOOL& madeTemp)
{
    const CString temp = WithBackslash(baseFolder) + kTemp;
    madeTemp = CreateDirectoryA(temp, nullptr);
    char name[MAX_PATH];
    if (!GetTempFileNameA(temp, kPrefix, 0, name)) return CString();
    return CString(name).Mid(WithBackslash(baseFolder).GetLength());
}

BOOL MakePackStaging(const CString& baseFolder, const CString& staging)
{
    const CString folder = WithBackslash(baseFolder) + staging;
    return DeleteFileA(folder) && CreateDirectoryA(folder, nullptr);
}

void RemovePackStaging(const CString& baseFolder)
{
    const CString temp = WithBackslash(baseFolder) + kTemp + "\\";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(temp + kPrefix + "*.tmp", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const CString path = temp + found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            DeleteTree(path);
        else
            DeleteFileA(path);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}
