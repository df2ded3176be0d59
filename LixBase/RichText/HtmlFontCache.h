#pragma once
// HtmlFontCache: the fonts a painter has made, kept from pass to pass. A label or a tip draws
// the same few fonts over and over, and making a font is the dearest step of a pass.
#include <windows.h>
#include <vector>

class HtmlFontCache
{
public:
    HtmlFontCache() = default;
    ~HtmlFontCache();
    HtmlFontCache(const HtmlFontCache&) = delete;
    HtmlFontCache& operator=(const HtmlFontCache&) = delete;

    // Metrics are measured again in every pass: the next pass may draw on another device.
    void BeginPass();
    // Selects the font of the description into the device context, making it on first use,
    // and returns its metrics there. A font stays selected until the caller selects another.
    const TEXTMETRICA& Select(HDC dc, const LOGFONTA& description);

private:
    struct Entry
    {
        LOGFONTA description;
        HFONT font;
        bool measured;
        TEXTMETRICA metrics;
    };
    static bool SameFont(const LOGFONTA& a, const LOGFONTA& b);
    Entry& Add(HDC dc, const LOGFONTA& description);
    void Clear();

    // A text with absurdly many fonts must not pile them up.
    static const size_t kMaxFonts = 32;
    std::vector<Entry> m_entries;
};
