#pragma once
// The children of a folder item one at a time, in the shell's enumeration order, so that a
// caller can walk a large folder in steps. Hidden items are left out.
#include <windows.h>
#include <shlobj.h>

class CEasyPidl;

class CEasyPidlChildren
{
public:
    explicit CEasyPidlChildren(const CEasyPidl& folder);
    ~CEasyPidlChildren();
    CEasyPidlChildren(const CEasyPidlChildren&) = delete;
    CEasyPidlChildren& operator=(const CEasyPidlChildren&) = delete;

    // The next child the shell can describe (the caller owns it); NULL at the end, or when the
    // folder cannot be listed.
    CEasyPidl* Next();
    // TRUE once the folder has listed a child, described or not.
    BOOL ListedAny() const { return m_listedAny; }

private:
    LPITEMIDLIST m_folder = nullptr;
    IEnumIDList* m_children = nullptr;
    BOOL m_listedAny = FALSE;
};
