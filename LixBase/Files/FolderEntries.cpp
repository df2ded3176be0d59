#include "FolderEntries.h"
#include "FilePath.h"

#include <string.h>

CFolderEntries::CFolderEntries(const CString& folder)
    : m_search(FindFirstFileW(WideFilePath(JoinPath(folder, "*")).c_str(), &m_found)),
      m_hasFound(m_search != INVALID_HANDLE_VALUE)
{
}

CFolderEntries::~CFolderEntries()
{
    if (m_search != INVALID_HANDLE_VALUE) FindClose(m_search);
}

BOOL CFolderEntries::Next(CString& name, DWORD& attributes)
{
    while (m_hasFound) {
        const WIN32_FIND_DATAW found = m_found;
        m_hasFound = FindNextFileW(m_search, &m_found);
        if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) continue;
        if (!NarrowFilePath(found.cFileName, name)) continue;
        attributes = found.dwFileAttributes;
        return TRUE;
    }
    return FALSE;
}
