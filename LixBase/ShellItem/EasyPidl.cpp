#include "EasyPidl.h"
#include "Base64.h"

#include <string.h>

CEasyPidl::CEasyPidl() : m_list(nullptr), m_attributes(0), m_keptShellIcon(nullptr), m_pathKept(FALSE) {}

CEasyPidl::CEasyPidl(const CString& text, BOOL isText) : CEasyPidl()
{
    if (isText) DecodeText(text);
    else ParsePath(text);
    Refresh();
}

CEasyPidl::CEasyPidl(LPCITEMIDLIST list) : CEasyPidl()
{
    CopyList(list);
    Refresh();
}

CEasyPidl::~CEasyPidl() { Clear(); }

CEasyPidl* CEasyPidl::FromDescribedList(LPCITEMIDLIST list)
{
    CEasyPidl* item = new CEasyPidl();
    item->CopyList(list);
    if (item->Refresh()) return item;
    delete item;
    return nullptr;
}

// A list decoded from stored or dropped data is only read further when its counts stay inside
// the bytes and it ends with the 16-bit zero; a list of more ids than kMostIds, which no folder
// of any disk nests, is refused before the shell sees one of its ids.
BOOL CEasyPidl::IsWellFormedList(const void* data, int size)
{
    const BYTE* bytes = static_cast<const BYTE*>(data);
    int offset = 0;
    for (int ids = 0; ids <= kMostIds && offset + 2 <= size; ++ids) {
        USHORT count = static_cast<USHORT>(bytes[offset] | (bytes[offset + 1] << 8));
        if (count == 0) return TRUE;
        if (count < 2 || count > size - offset) return FALSE;
        offset += count;
    }
    return FALSE;
}

UINT CEasyPidl::ListSize(LPCITEMIDLIST list)
{
    if (list == nullptr) return 0;
    UINT size = 0;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(list);
    for (;;) {
        USHORT count;
        memcpy(&count, bytes + size, sizeof(count));
        if (count == 0) break;
        size += count;
    }
    return size + sizeof(USHORT);
}

void CEasyPidl::ResetInfo()
{
    m_displayName.Empty();
    m_typeName.Empty();
    m_attributes = 0;
}

void CEasyPidl::CopyList(LPCITEMIDLIST list)
{
    if (list == nullptr) return;
    UINT size = ListSize(list);
    m_list = static_cast<LPITEMIDLIST>(CoTaskMemAlloc(size));
    if (m_list != nullptr) memcpy(m_list, list, size);
}

BOOL CEasyPidl::ParsePath(const CString& path)
{
    int wideLength = MultiByteToWideChar(CP_THREAD_ACP, 0, path, -1, nullptr, 0);
    if (wideLength <= 0) return FALSE;
    auto* wide = new wchar_t[wideLength];
    MultiByteToWideChar(CP_THREAD_ACP, 0, path, -1, wide, wideLength);
    LPITEMIDLIST parsed = nullptr;
    HRESULT hr = SHParseDisplayName(wide, nullptr, &parsed, 0, nullptr);
    delete[] wide;
    if (FAILED(hr) || parsed == nullptr) return FALSE;
    CopyList(parsed);
    CoTaskMemFree(parsed);  // the shell's list goes back at once; we keep our own copy
    return m_list != nullptr;
}

BOOL CEasyPidl::DecodeText(const CString& text)
{
    int size = Base64DecodedLength(text);
    if (size < 2) return FALSE;
    auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(size));
    if (bytes == nullptr) return FALSE;
    memset(bytes, 0, size);
    int decoded = Base64DecodeToBuffer(text, bytes, size);
    if (decoded < 2 || !IsWellFormedList(bytes, decoded) || !IsKnownToShell(reinterpret_cast<LPCITEMIDLIST>(bytes))) {
        CoTaskMemFree(bytes);
        return FALSE;
    }
    m_list = reinterpret_cast<LPITEMIDLIST>(bytes);
    return TRUE;
}

BOOL CEasyPidl::Clear()
{
    if (m_list != nullptr) CoTaskMemFree(m_list);
    m_list = nullptr;
    if (m_keptShellIcon != nullptr) DestroyIcon(m_keptShellIcon);
    m_keptShellIcon = nullptr;
    m_keptPath.Empty();
    m_pathKept = FALSE;
    ResetInfo();
    return TRUE;
}

CEasyPidl* CEasyPidl::CopyOf(const CEasyPidl& other)
{
    auto* copy = new CEasyPidl();
    copy->CopyFrom(other);
    return copy;
}

BOOL CEasyPidl::CopyFrom(const CEasyPidl& other)
{
    if (&other == this) return !IsEmpty();
    Clear();
    CopyList(other.m_list);
    if (IsEmpty()) return FALSE;
    m_displayName = other.m_displayName;
    m_typeName = other.m_typeName;
    m_attributes = other.m_attributes;
    if (other.m_keptShellIcon != nullptr) m_keptShellIcon = CopyIcon(other.m_keptShellIcon);
    m_keptPath = other.m_keptPath;
    m_pathKept = other.m_pathKept;
    return TRUE;
}

BOOL CEasyPidl::Refresh()
{
    if (m_list == nullptr) return FALSE;
    SHFILEINFOA info = {};
    info.dwAttributes = 0xFFFFFFFF;  // ask for all attribute bits
    if (!SHGetFileInfoA(reinterpret_cast<LPCSTR>(m_list), 0, &info, sizeof(info),
                        SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES))
        return FALSE;
    m_displayName = info.szDisplayName;
    m_typeName = info.szTypeName;
    m_attributes = info.dwAttributes;
    return TRUE;
}

BOOL CEasyPidl::SetFromPath(const CString& path)
{
    if (m_list != nullptr) return FALSE;
    ResetInfo();
    if (!ParsePath(path)) return FALSE;
    Refresh();
    return TRUE;
}

BOOL CEasyPidl::SetFromText(const CString& text)
{
    if (m_list != nullptr) return FALSE;
    ResetInfo();
    DecodeText(text);
    Refresh();
    return TRUE;
}

BOOL CEasyPidl::SetFromPidl(LPCITEMIDLIST list)
{
    if (m_list != nullptr) return FALSE;
    ResetInfo();
    CopyList(list);
    Refresh();
    return TRUE;
}

CString CEasyPidl::ToText() const
{
    if (m_list == nullptr) return CString();
    return Base64Encode(m_list, ListSize(m_list));
}

CString CEasyPidl::GetParentText() const
{
    if (m_list == nullptr) return CString();
    UINT size = ListSize(m_list);
    BYTE* copy = new BYTE[size];
    memcpy(copy, m_list, size);
    // Cut before the last id: find where it starts, zero it and the old terminator.
    UINT offset = 0, last = 0;
    for (;;) {
        USHORT count;
        memcpy(&count, copy + offset, sizeof(count));
        if (count == 0) break;
        last = offset;
        offset += count;
    }
    memset(copy + last, 0, size - last);
    CEasyPidl parent(reinterpret_cast<LPCITEMIDLIST>(copy));
    delete[] copy;
    return parent.ToText();
}

HICON CEasyPidl::GetShellIcon() const
{
    if (m_list == nullptr) return nullptr;
    if (m_keptShellIcon != nullptr) return CopyIcon(m_keptShellIcon);
    SHFILEINFOA info = {};
    if (!SHGetFileInfoA(reinterpret_cast<LPCSTR>(m_list), 0, &info, sizeof(info),
                        SHGFI_PIDL | SHGFI_ICON | SHGFI_SHELLICONSIZE))
        return nullptr;
    return info.hIcon;
}

void CEasyPidl::KeepShellIcon()
{
    if (m_keptShellIcon == nullptr) m_keptShellIcon = GetShellIcon();
}
