#include "TrayToolbarLayout.h"

// Button size, dwData and iString offsets; item data size, id, callback and icon offsets (the
// owner window always comes first); handles of eight bytes or four.
const CTrayToolbarLayout CTrayToolbarLayout::Narrow(20, 12, 16, 24, 4, 8, 20, false);
const CTrayToolbarLayout CTrayToolbarLayout::Wide(32, 16, 24, 32, 8, 12, 24, true);

namespace {

DWORD Read32(const BYTE* bytes)
{
    DWORD value;
    CopyMemory(&value, bytes, sizeof(value));
    return value;
}

} // namespace

ULONG64 CTrayToolbarLayout::Address(const BYTE* bytes) const
{
    if (!m_wide)
        return Read32(bytes);
    ULONG64 value;
    CopyMemory(&value, bytes, sizeof(value));
    return value;
}

ULONG64 CTrayToolbarLayout::ItemAddress(const BYTE* button) const
{
    return Address(button + m_dataOffset);
}

ULONG64 CTrayToolbarLayout::TipAddress(const BYTE* button) const
{
    return Address(button + m_stringOffset);
}

TrayToolbarItem CTrayToolbarLayout::ReadItem(const BYTE* item) const
{
    // A 32-bit process's handles widen with their sign, as handles do.
    TrayToolbarItem read;
    LONG_PTR owner = m_wide ? static_cast<LONG_PTR>(Address(item)) : static_cast<LONG>(Read32(item));
    LONG_PTR icon = m_wide ? static_cast<LONG_PTR>(Address(item + m_iconOffset))
                           : static_cast<LONG>(Read32(item + m_iconOffset));
    read.owner = reinterpret_cast<HWND>(owner);
    read.id = Read32(item + m_idOffset);
    read.callback = Read32(item + m_callbackOffset);
    read.icon = reinterpret_cast<HICON>(icon);
    return read;
}
