#include "HtmlFontCache.h"

#include <stddef.h>
#include <string.h>

HtmlFontCache::~HtmlFontCache()
{
    Clear();
}

void HtmlFontCache::Clear()
{
    for (Entry& entry : m_entries) DeleteObject(entry.font);
    m_entries.clear();
}

void HtmlFontCache::BeginPass()
{
    for (Entry& entry : m_entries) entry.measured = false;
}

// Every field before the face name, then the face name up to its end.
bool HtmlFontCache::SameFont(const LOGFONTA& a, const LOGFONTA& b)
{
    return memcmp(&a, &b, offsetof(LOGFONTA, lfFaceName)) == 0 &&
           strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

HtmlFontCache::Entry& HtmlFontCache::Add(HDC dc, const LOGFONTA& description)
{
    Entry entry = {description, CreateFontIndirectA(&description), false, {}};
    if (m_entries.size() >= kMaxFonts) {
        // The old fonts may be selected in the device context: the new one takes their place
        // before they go.
        SelectObject(dc, entry.font);
        Clear();
    }
    m_entries.push_back(entry);
    return m_entries.back();
}

const TEXTMETRICA& HtmlFontCache::Select(HDC dc, const LOGFONTA& description)
{
    Entry* found = nullptr;
    for (Entry& entry : m_entries) {
        if (SameFont(entry.description, description)) {
            found = &entry;
            break;
        }
    }
    Entry& entry = found ? *found : Add(dc, description);
    SelectObject(dc, entry.font);
    if (!entry.measured) {
        GetTextMetricsA(dc, &entry.metrics);
        entry.measured = true;
    }
    return entry.metrics;
}
