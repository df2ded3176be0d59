#include "TrayIcons.h"
#include "TrayPayload.h"

namespace {

HICON MakeIcon(const TrayChange& change)
{
    return CreateIcon(nullptr, change.iconWidth, change.iconHeight, 1,
                      static_cast<BYTE>(change.iconBitsPerPixel), change.maskBits, change.colorBits);
}

} // namespace

CTrayIcons::~CTrayIcons()
{
    for (const Entry& entry : m_entries)
        m_retired.push_back(entry.icon);
    DestroyRetired();
}

CTrayIcons::Entry* CTrayIcons::Find(DWORD owner, DWORD id)
{
    for (Entry& entry : m_entries)
        if (entry.owner == owner && entry.id == id)
            return &entry;
    return nullptr;
}

HICON CTrayIcons::Apply(const TrayChange& change)
{
    if (!change.colorBits)
        return nullptr;
    std::vector<BYTE> bits(change.maskBits, change.colorBits + change.iconWidth * change.iconHeight * 4);
    Entry* entry = Find(change.owner, change.id);
    if (entry && entry->bits == bits)
        return entry->icon;
    HICON icon = MakeIcon(change);
    if (!icon)
        return nullptr;
    if (!entry) {
        m_entries.push_back({change.owner, change.id, nullptr, {}});
        entry = &m_entries.back();
    }
    if (entry->icon)
        m_retired.push_back(entry->icon);
    entry->icon = icon;
    entry->bits.swap(bits);
    return icon;
}

void CTrayIcons::Remove(DWORD owner, DWORD id)
{
    Entry* entry = Find(owner, id);
    if (!entry)
        return;
    m_retired.push_back(entry->icon);
    *entry = m_entries.back();
    m_entries.pop_back();
}

void CTrayIcons::DestroyRetired()
{
    for (HICON icon : m_retired)
        DestroyIcon(icon);
    m_retired.clear();
}
