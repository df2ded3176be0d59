#pragma once
// CFileRecord: a snapshot of one directory entry, the folder it was found in plus what the
// directory search reported for it. Listings of whole trees are lists of these records, and
// two listings of the same tree are compared record by record to find what changed.
#include <windows.h>
#include "CObject.h"
#include "CString.h"

class CFileRecord : public CObject
{
public:
    CFileRecord();
    explicit CFileRecord(const CString& fullPath);
    CFileRecord(const WIN32_FIND_DATAA& findData, const CString& folder);
    CFileRecord(const CFileRecord& other);
    CFileRecord& operator=(const CFileRecord& other);
    ~CFileRecord() override;

    // A folder path (with or without a trailing "\") gives the folder's own entry, held by its
    // parent. Nothing changes when the path names nothing.
    BOOL CreateFromPath(const CString& fullPath);
    void Assign(const CFileRecord& other);

    void GetFindData(WIN32_FIND_DATAA& findData) const { findData = m_findData; }
    void SetFindData(const WIN32_FIND_DATAA& findData) { m_findData = findData; }
    void ClearFindData();
    CString GetPath() const { return m_path; }
    void SetPath(const CString& folder) { m_path = folder; }

    CString GetFileName() const { return m_findData.cFileName; }
    CString GetFullPath() const;
    DWORD GetAttributes() const { return m_findData.dwFileAttributes; }
    void GetSize(DWORD& high, DWORD& low) const;
    // Bytes below 1 KB (flag cleared), whole kilobytes from there on (flag set).
    DWORD GetSizeKB(BOOL& inKilobytes) const;
    FILETIME GetLastWriteTime() const { return m_findData.ftLastWriteTime; }

    BOOL IsDirectory() const { return HasAttribute(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsHidden() const { return HasAttribute(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsSystem() const { return HasAttribute(FILE_ATTRIBUTE_SYSTEM); }
    // Junctions and symbolic links: their target lies outside the tree they were found in.
    BOOL IsReparsePoint() const { return HasAttribute(FILE_ATTRIBUTE_REPARSE_POINT); }
    BOOL IsTemporary() const;
    BOOL IsDot() const;
    BOOL IsDotDot() const;
    BOOL IsDotOrDotDot() const { return IsDot() || IsDotDot(); }
    BOOL IsPlainFile() const;

    BOOL SameAttributes(const CFileRecord& other) const;
    BOOL SameSize(const CFileRecord& other) const;
    BOOL SameLastWriteTime(const CFileRecord& other) const;
    BOOL SamePath(const CFileRecord& other) const;
    BOOL IsSameFile(const CFileRecord& other) const;
    BOOL IsDifferentFile(const CFileRecord& other) const { return !IsSameFile(other); }

private:
    // An attribute word of all ones is the platform's "no attributes known" answer.
    BOOL HasAttribute(DWORD attribute) const;

    CString m_path;
    WIN32_FIND_DATAA m_findData;
};
