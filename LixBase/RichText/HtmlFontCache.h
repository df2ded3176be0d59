#pragma once
// HtmlFontCache: the fonts a painter has made, kept from pass to pass, with what was measured in
// each. A label or a tip draws the same few fonts and words over and over, and under Wine making
// or selecting a font, measuring a text and drawing with a font that no device context holds any
// more (its glyphs are dropped and drawn again) are the dearest steps of a pass.
//
// Each kept font stays selected in a memory device context of its own, where it is measured.
// The painter's device context gets a font only when text is drawn there.
#include <windows.h>
#include <string>
#include <unordered_map>
#include <vector>

class HtmlFontCache
{
public:
    // The widths of every prefix of a text (the first i + 1 characters at i) and its height.
    struct TextMeasure
    {
        std::vector<int> prefix;
        int height = 0;
        int Width() const { return prefix.empty() ? 0 : prefix.back(); }
    };

    HtmlFontCache() = default;
    ~HtmlFontCache();
    HtmlFontCache(const HtmlFontCache&) = delete;
    HtmlFontCache& operator=(const HtmlFontCache&) = delete;

    // A pass begins on a device of that resolution: what was measured at another one goes.
    void BeginPass(int pixelsPerInch);
    // The pass put its own font back into its device context.
    void EndPass();
    // Chooses the font of the description for what follows, making it on first use, and returns
    // its metrics.
    const TEXTMETRICA& Choose(const LOGFONTA& description);
    // Selects the chosen font into dc, where text is about to be drawn.
    void Realize(HDC dc);
    // The chosen font's measure of a text, without justification. The reference holds until
    // the next call.
    const TextMeasure& Measure(const char* text, int length);

private:
    struct Entry
    {
        LOGFONTA description;
        HFONT font;
        HDC holder;  // keeps the font selected, and measures with it
        TEXTMETRICA metrics;
        std::unordered_map<std::string, TextMeasure> texts;
    };
    static bool SameFont(const LOGFONTA& a, const LOGFONTA& b);
    int Find(const LOGFONTA& description) const;
    void Add(const LOGFONTA& description);
    void Clear();
    static void MeasureInto(HDC dc, const char* text, int length, TextMeasure& measure);

    // A text with absurdly many fonts or words must not pile them up.
    static const size_t kMaxFonts = 32;
    static const size_t kMaxTextsPerFont = 1024;
    static const int kMaxKeptLength = 512;
    std::vector<Entry> m_entries;
    int m_chosen = -1;
    int m_realized = -1;  // the entry selected in m_realizedIn
    HDC m_realizedIn = nullptr;
    int m_pixelsPerInch = 0;
    TextMeasure m_scratch;  // a text too long to keep
};
