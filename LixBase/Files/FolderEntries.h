#pragma once
// The entries of one folder, one at a time, at any length of path: the wide search of the file
// system, which reaches folders deeper than the shell's paths and the plain calls go.
#include <windows.h>
#include "CString.h"

class CFolderEntries
{
public:
    explicit CFolderEntries(const CString& folder);
    ~CFolderEntries();
    CFolderEntries(const CFolderEntries&) = delete;
    CFolderEntries& operator=(const CFolderEntries&) = delete;

    // The next entry but "." and "..", its name in the plain calls' code page; an entry whose
    // name has no place in that code page is passed over. FALSE at the end, or at once when the
    // folder cannot be searched.
    BOOL Next(CString& name, DWORD& attributes);

private:
    HANDLE m_search;
    WIN32_FIND_DATAW m_found;
    BOOL m_hasFound;  // m_found holds an entry not yet handed out
};
