#include "FileRecord.h"
#include "FilePath.h"

#include <string.h>

CFileRecord::CFileRecord() : m_path("default.txt")
{
    ClearFindData();
}

CFileRecord::CFileRecord(const CString& fullPath)
{
    ClearFindData();
    CreateFromPath(fullPath);
}

CFileRecord::CFileRecord(const WIN32_FIND_DATAA& findData, const CString& folder)
    : m_path(folder), m_findData(findData)
{
}

CFileRecord::CFileRecord(const CFileRecord& other)
    : CObject(), m_path(other.m_path), m_findData(other.m_findData)
{
}

CFileRecord& CFileRecord::operator=(const CFileRecord& other)
{
    Assign(other);
    return *this;
}

CFileRecord::~CFileRecord() = default;

BOOL CFileRecord::CreateFromPath(const CString& fullPath)
{
    CString path = fullPath;
    if (!path.IsEmpty() && path[path.GetLength() - 1] == '\\') path = path.Left(path.GetLength() - 1);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) return FALSE;
    FindClose(search);
    m_findData = found;
    m_path = GetFolderOf(path);
    return TRUE;
}

void CFileRecord::Assign(const CFileRecord& other)
{
    m_findData = other.m_findData;
    m_path = other.m_path;
}

void CFileRecord::ClearFindData()
{
    memset(&m_findData, 0, sizeof(m_findData));
}

CString CFileRecord::GetFullPath() const
{
    return JoinPath(m_path, GetFileName());
}

void CFileRecord::GetSize(DWORD& high, DWORD& low) const
{
    high = m_findData.nFileSizeHigh;
    low = m_findData.nFileSizeLow;
}

DWORD CFileRecord::GetSizeKB(BOOL& inKilobytes) const
{
    inKilobytes = m_findData.nFileSizeHigh != 0 || m_findData.nFileSizeLow >= 1024;
    if (!inKilobytes) return m_findData.nFileSizeLow;
    return m_findData.nFileSizeHigh * 4194304u + m_findData.nFileSizeLow / 1024u;
}

BOOL CFileRecord::HasAttribute(DWORD attribute) const
{
    DWORD attributes = m_findData.dwFileAttributes;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

BOOL CFileRecord::IsTemporary() const
{
    if (HasAttribute(FILE_ATTRIBUTE_TEMPORARY)) return TRUE;
    CString name = GetFileName();
    name.MakeLower();
    return name.Find('~') == 0 || name.Find(".tmp") >= 0 || name.Find(".bak") >= 0;
}

BOOL CFileRecord::IsDot() const
{
    return strcmp(m_findData.cFileName, ".") == 0;
}

BOOL CFileRecord::IsDotDot() const
{
    return strcmp(m_findData.cFileName, "..") == 0;
}

BOOL CFileRecord::IsPlainFile() const
{
    return !IsDirectory() && !IsDotOrDotDot() && !IsTemporary() && !IsHidden() && !IsSystem();
}

BOOL CFileRecord::SameAttributes(const CFileRecord& other) const
{
    return m_findData.dwFileAttributes == other.m_findData.dwFileAttributes;
}

BOOL CFileRecord::SameSize(const CFileRecord& other) const
{
    return m_findData.nFileSizeHigh == other.m_findData.nFileSizeHigh &&
           m_findData.nFileSizeLow == other.m_findData.nFileSizeLow;
}

BOOL CFileRecord::SameLastWriteTime(const CFileRecord& other) const
{
    return CompareFileTime(&m_findData.ftLastWriteTime, &other.m_findData.ftLastWriteTime) == 0;
}

BOOL CFileRecord::SamePath(const CFileRecord& other) const
{
    return GetFullPath().CompareNoCase(other.GetFullPath()) == 0;
}

BOOL CFileRecord::IsSameFile(const CFileRecord& other) const
{
    return SamePath(other) && SameSize(other) && SameLastWriteTime(other) && SameAttributes(other);
}
