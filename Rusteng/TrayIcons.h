#pragma once
// The icons the relay makes in the client's process from the bits of the shell's payloads (an
// icon handle of another process cannot be used), one per notification icon, (owner, id).
//
// A replaced or deleted icon is destroyed only after its report (DestroyRetired), so that the
// replacing one never takes its handle value while the client still knows it.
#include <windows.h>
#include <vector>

struct TrayChange;

class CTrayIcons
{
public:
    CTrayIcons() = default;
    CTrayIcons(const CTrayIcons&) = delete;
    CTrayIcons& operator=(const CTrayIcons&) = delete;
    ~CTrayIcons();

    // The icon of a change that carries bits: the one made before when the bits are the same,
    // else a new one that replaces it. Null when no icon can be made.
    HICON Apply(const TrayChange& change);
    // Retires the icon of a deleted notification icon.
    void Remove(DWORD owner, DWORD id);
    void DestroyRetired();

private:
    struct Entry {
        DWORD owner;
        DWORD id;
        HICON icon;
        std::vector<BYTE> picture;  // bits and shape, as received
    };

    Entry* Find(DWORD owner, DWORD id);

    std::vector<Entry> m_entries;
    std::vector<HICON> m_retired;
};
