#include "TrayIcons.h"
#include "TrayPayload.h"
#include <cstring>

namespace {

// The bits of one bitmap in rows of whole 16-bit words, as CreateIcon takes them; rows missing
// from the payload stay 0 (in the mask: drawn).
std::vector<BYTE> PaddedRows(const BYTE* bits, DWORD size, int width, int height, int bitsPerPixel)
{
    std::vector<BYTE> rows(static_cast<size_t>((width * bitsPerPixel + 15) / 16 * 2 * height));
    memcpy(rows.data(), bits, size < rows.size() ? size : rows.size());
    return rows;
}

HICON MakeIcon(const TrayChange& change)
{
    std::vector<BYTE> mask = PaddedRows(change.maskBits, change.maskSize, change.iconWidth, change.iconHeight, 1);
    std::vector<BYTE> color = PaddedRows(change.colorBits, change.colorSize, change.iconWidth, change.iconHeight,
                                         change.iconBitsPerPixel);
    return CreateIcon(nullptr, change.iconWidth, change.iconHeight, 1, static_cast<BYTE>(change.iconBitsPerPixel),
                      mask.data(), color.data());
}

// What tells two pictures apart: their size, depth and bits.
std::vector<BYTE> Picture(const TrayChange& change)
{
    std::vector<BYTE> picture(change.maskBits, change.maskBits + change.maskSize);
    picture.insert(picture.end(), change.colorBits, change.colorBits + change.colorSize);
    const int shape[] = {change.iconWidth, change.iconHeight, change.iconBitsPerPixel};
    const BYTE* shapeBytes = reinterpret_cast<const BYTE*>(shape);
    picture.insert(picture.end(), shapeBytes, shapeBytes + sizeof(shape));
    return picture;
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
    std::vector<BYTE> picture = Picture(change);
    Entry* entry = Find(change.owner, change.id);
    if (entry && entry->picture == picture)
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
    entry->picture.swap(picture);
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
