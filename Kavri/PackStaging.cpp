#include "PackStaging.h"
#include "FilePath.h"
#include "FileTree.h"

namespace {

const char* const kTemp = "Temp";
const char* const kPrefix = "kvp";
const char* const kSuffix = ".tmp";

bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

// The part of a relative path from `at` to its next separator, `at` moved past that separator.
// Separators in a row count as one, as the system reads them: "Temp//kvp1.tmp" is that folder.
CString NextPart(const CString& path, int& at)
{
    while (at < path.GetLength() && IsSeparator(path[at])) ++at;
    int end = at;
    while (end < path.GetLength() && !IsSeparator(path[end])) ++end;
    const CString part = path.Mid(at, end - at);
    at = end + 1;
    return part;
}

void RemoveStagingEntry(const CString& path, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        DeleteTree(path);
    else
        DeleteFileA(path);
}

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

void RemovePackStaging(const CString& baseFolder, const CString& staging)
{
    if (!IsInPackStaging(staging)) return;
    const CString path = WithBackslash(baseFolder) + staging;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) RemoveStagingEntry(path, attributes);
}

void RemoveEveryPackStaging(const CString& baseFolder)
{
    const CString temp = WithBackslash(baseFolder) + kTemp + "\\";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(temp + kPrefix + "*" + kSuffix, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do RemoveStagingEntry(temp + found.cFileName, found.dwFileAttributes);
    while (FindNextFileA(search, &found));
    FindClose(search);
}

// As the system compares names: without regard to case.
BOOL IsInPackStaging(const CString& relativePath)
{
    int at = 0;
    if (NextPart(relativePath, at).CompareNoCase(kTemp) != 0) return FALSE;
    CString name = NextPart(relativePath, at);
    const int prefix = static_cast<int>(strlen(kPrefix)), suffix = static_cast<int>(strlen(kSuffix));
    return name.GetLength() > prefix + suffix && name.Left(prefix).CompareNoCase(kPrefix) == 0 &&
           name.Right(suffix).CompareNoCase(kSuffix) == 0;
}
