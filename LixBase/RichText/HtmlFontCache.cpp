#include "HtmlFontCache.h"

#include <stddef.h>
#include <string.h>

HtmlFontCache::~HtmlFontCache()
{
    Clear();
}

void HtmlFontCache::Clear()
{
    // A device context that still holds one of these fonts gets the stock font first.
    if (m_realized >= 0) SelectObject(m_realizedIn, GetStockObject(SYSTEM_FONT));
    for (Entry& entry : m_entries) {
        DeleteDC(entry.holder);
        DeleteObject(entry.font);
    }
    m_entries.clear();
    m_chosen = m_realized = -1;
}

void HtmlFontCache::BeginPass(int pixelsPerInch)
{
    m_realized = -1;
    if (pixelsPerInch != m_pixelsPerInch) Clear();
    m_pixelsPerInch = pixelsPerInch;
}

void HtmlFontCache::EndPass()
{
    m_realized = -1;
}

// Every field before the face name, then the face name up to its end.
bool HtmlFontCache::SameFont(const LOGFONTA& a, const LOGFONTA& b)
{
    return memcmp(&a, &b, offsetof(LOGFONTA, lfFaceName)) == 0 &&
           strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

int HtmlFontCache::Find(const LOGFONTA& description) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (SameFont(m_entries[i].description, description)) return static_cast<int>(i);
    return -1;
}

void HtmlFontCache::Add(const LOGFONTA& description)
{
    if (m_entries.size() >= kMaxFonts) Clear();
    Entry entry = {description, CreateFontIndirectA(&description), CreateCompatibleDC(nullptr), {}, {}};
    SelectObject(entry.holder, entry.font);
    GetTextMetricsA(entry.holder, &entry.metrics);
    m_entries.push_back(std::move(entry));
}

const TEXTMETRICA& HtmlFontCache::Choose(const LOGFONTA& description)
{
    int found = Find(description);
    if (found < 0) {
        Add(description);
        found = static_cast<int>(m_entries.size()) - 1;
    }
    m_chosen = found;
    return m_entries[found].metrics;
}

void HtmlFontCache::Realize(HDC dc)
{
    if (m_chosen < 0 || (m_chosen == m_realized && dc == m_realizedIn)) return;
    SelectObject(dc, m_entries[m_chosen].font);
    m_realized = m_chosen;
    m_realizedIn = dc;
}

void HtmlFontCache::MeasureInto(HDC dc, const char* text, int length, TextMeasure& measure)
{
    measure.prefix.assign(length, 0);
    SIZE whole = {0, 0};
    if (length > 0) GetTextExtentExPointA(dc, text, length, 0, nullptr, measure.prefix.data(), &whole);
    else GetTextExtentPoint32A(dc, text, 0, &whole);
    measure.height = whole.cy;
}

const HtmlFontCache::TextMeasure& HtmlFontCache::Measure(const char* text, int length)
{
    Entry& entry = m_entries[m_chosen];
    if (length > kMaxKeptLength) {
        MeasureInto(entry.holder, text, length, m_scratch);
        return m_scratch;
    }
    std::string key(text, length);
    auto kept = entry.texts.find(key);
    if (kept != entry.texts.end()) return kept->second;
    if (entry.texts.size() >= kMaxTextsPerFont) entry.texts.clear();
    TextMeasure& measure = entry.texts[key];
    MeasureInto(entry.holder, text, length, measure);
    return measure;
}
