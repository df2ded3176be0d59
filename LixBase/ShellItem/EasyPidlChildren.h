#pragma once
// The children of a folder item one at a time, in the shell's enumeration order, so that a
// caller can walk a large folder in steps. Hidden items are left out.
#include <windows.h>
#include <shlobj.h>

class CEasyPidl;

class CEasyPidlChildren
{
public:
    // `kinds`: the shell's SHCONTF_FOLDERS and SHCONTF_NONFOLDERS bits, both by default.
    explicit CEasyPidlChildren(const CEasyPidl& folder, DWORD kinds = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    ~CEasyPidlChildren();
    CEasyPidlChildren(const CEasyPidlChildren&) = delete;
    CEasyPidlChildren& operator=(const CEasyPidlChildren&) = delete;

    // The next child the shell can describe (the caller owns it); NULL at the end, or when the
    // folder cannot be listed.
    CEasyPidl* Next();
    // TRUE once the folder has listed a child, described or not.
    BOOL ListedAny() const { return m_listedAny; }

    // The next child as listed, not described: its id within the folder (the caller frees it
    // with CoTaskMemFree) and which of the `wanted` attribute bits the folder gives it. FALSE at
    // the end. A large folder is walked this way without one description per child.
    BOOL NextId(LPITEMIDLIST* id, DWORD* attributes, DWORD wanted);
    // The absolute list of a child id (the caller frees it); NULL when it cannot be made.
    LPITEMIDLIST Combine(LPCITEMIDLIST id) const;
    // A child id described as Next does: from its absolute list, else from the id alone; NULL
    // when the shell describes neither.
    CEasyPidl* Describe(LPCITEMIDLIST id) const;

private:
    LPITEMIDLIST m_folder = nullptr;
    IShellFolder* m_listed = nullptr;
    IEnumIDList* m_children = nullptr;
    BOOL m_listedAny = FALSE;
};
