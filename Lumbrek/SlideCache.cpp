#include "SlideCache.h"

CString CSlideCache::KeyOf(const CString& path, SIZE size)
{
    CString key;
    key.Format("%ldx%ld:", size.cx, size.cy);
    key += path;
    key.MakeLower();
    return key;
}

BOOL CSlideCache::Find(const CString& path, SIZE size, std::shared_ptr<Gdiplus::Bitmap>& picture)
{
    const CString key = KeyOf(path, size);
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->key != key) continue;
        m_entries.splice(m_entries.begin(), m_entries, entry);
        picture = m_entries.front().picture;
        return TRUE;
    }
    return FALSE;
}

void CSlideCache::Add(const CString& path, SIZE size, std::shared_ptr<Gdiplus::Bitmap> picture)
{
    std::shared_ptr<Gdiplus::Bitmap> known;
    if (Find(path, size, known)) return;
    const size_t bytes = picture ? size_t(picture->GetWidth()) * picture->GetHeight() * 4 : 0;
    m_entries.push_front({ KeyOf(path, size), std::move(picture), bytes });
    m_bytes += bytes;
    Trim();
}

void CSlideCache::SetBounds(size_t maxEntries, size_t maxBytes)
{
    m_maxEntries = maxEntries;
    m_maxBytes = maxBytes;
    Trim();
}

void CSlideCache::Trim()
{
    while (m_entries.size() > 1 && (m_entries.size() > m_maxEntries || m_bytes > m_maxBytes)) {
        m_bytes -= m_entries.back().bytes;
        m_entries.pop_back();
    }
}
