#pragma once
// Where a button of the shell's notification toolbar keeps its item data and tip, and what the
// item data holds, in the layout of the toolbar process's bitness: a 32-bit shell writes 20-byte
// TBBUTTONs and 24-byte item data, a 64-bit one 32 bytes of each with its fields naturally aligned.
#include <windows.h>

struct TrayToolbarItem {
    HWND owner;
    UINT id;
    UINT callback;
    HICON icon;
};

class CTrayToolbarLayout {
public:
    static const CTrayToolbarLayout Narrow;  // 32-bit toolbar process
    static const CTrayToolbarLayout Wide;    // 64-bit toolbar process

    int ButtonSize() const { return m_buttonSize; }
    int ItemSize() const { return m_itemSize; }
    // Addresses in the toolbar process of a button's item data and tip.
    ULONG64 ItemAddress(const BYTE* button) const;
    ULONG64 TipAddress(const BYTE* button) const;
    TrayToolbarItem ReadItem(const BYTE* item) const;

private:
    CTrayToolbarLayout(int buttonSize, int dataOffset, int stringOffset, int itemSize, int idOffset,
                       int callbackOffset, int iconOffset, bool wide)
        : m_buttonSize(buttonSize), m_dataOffset(dataOffset), m_stringOffset(stringOffset),
          m_itemSize(itemSize), m_idOffset(idOffset), m_callbackOffset(callbackOffset),
          m_iconOffset(iconOffset), m_wide(wide) {}
    ULONG64 Address(const BYTE* bytes) const;

    int m_buttonSize, m_dataOffset, m_stringOffset;
    int m_itemSize, m_idOffset, m_callbackOffset, m_iconOffset;
    bool m_wide;
};
