#pragma once
// CEasyPidl: the system's handle on one shell item (file, folder, drive, desktop or virtual
// item). It owns a private copy of the item's absolute item-id list and caches the display
// name, type name and attributes the shell last reported for it.
#include <windows.h>
#include <shlobj.h>
#include "CString.h"

class CEasyPidl
{
public:
    CEasyPidl();
    CEasyPidl(const CString& text, BOOL isText);
    explicit CEasyPidl(LPCITEMIDLIST list);
    ~CEasyPidl();
    CEasyPidl(const CEasyPidl&) = delete;
    CEasyPidl& operator=(const CEasyPidl&) = delete;

    BOOL Clear();
    BOOL Refresh();
    BOOL SetFromPath(const CString& path);
    BOOL SetFromText(const CString& text);
    BOOL SetFromPidl(LPCITEMIDLIST list);

    CString ToText() const;
    CString GetParentText() const;
    CString GetPath() const;
    CString GetDisplayName() const { return m_displayName; }
    CString GetTypeName() const { return m_typeName; }
    BOOL IsFolder() const { return (m_attributes & SFGAO_FOLDER) != 0; }
    BOOL IsVirtual() const { return (m_attributes & SFGAO_FILESYSTEM) == 0; }
    BOOL IsEmpty() const { return m_list == nullptr; }
    LPCITEMIDLIST GetList() const { return m_list; }

    // The caller owns the icon and destroys it.
    HICON GetShellIcon() const;

    // Byte length of a list walked to its terminator, the terminator included.
    static UINT ListSize(LPCITEMIDLIST list);
    // TRUE when the ids' counts stay inside `size` bytes and a terminator ends them.
    static BOOL IsWellFormedList(const void* bytes, int size);

private:
    void ResetInfo();
    void CopyList(LPCITEMIDLIST list);
    BOOL ParsePath(const CString& path);
    BOOL DecodeText(const CString& text);

    LPITEMIDLIST m_list;
    CString m_displayName;
    CString m_typeName;
    DWORD m_attributes;
};
