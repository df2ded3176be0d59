// CHtmlPainter: the mark-up dialect. Preprocessing, attribute and declaration syntax, style
// sheets, the value grammars and what the style tags do to the current style.
#include "HtmlPainter.h"

#include <stdlib.h>
#include <algorithm>
#include "HtmlExtent.h"
#include "HtmlScan.h"

using namespace HtmlScan;

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An unsigned number with C base prefixes, up to the first character that is no digit of it.
int ReadCNumber(const char* value)
{
    return static_cast<int>(strtoul(value, nullptr, 0));
}

int ReadDecimal(const char* value)
{
    return static_cast<int>(strtol(value, nullptr, 10));
}

// The numbers of lengths saturate at the layout's bound.
int ReadBoundedDecimal(const char* value)
{
    return HtmlExtent::Clamp(strtoll(value, nullptr, 10));
}

int ReadBoundedCNumber(const char* value)
{
    return HtmlExtent::Clamp(strtoll(value, nullptr, 0));
}

// A NULL value reads as the empty value.
const char* OrEmpty(const char* value)
{
    return value ? value : "";
}

struct KeywordRow
{
    const char* word;
    int value;
};

// The value of the first row whose word equals the value; the default otherwise.
template <size_t N>
int LookupKeyword(const KeywordRow (&rows)[N], const char* value, int defaultValue)
{
    value = OrEmpty(value);
    for (const KeywordRow& row : rows)
        if (strcmp(row.word, value) == 0) return row.value;
    return defaultValue;
}

const KeywordRow kFontStyles[] = {{"normal", 0}, {"", 0}, {"italic", 1}, {"oblique", 1}};
const KeywordRow kTextAligns[] = {
    {"left", HTML_ALIGN_LEFT}, {"", HTML_ALIGN_LEFT}, {"center", HTML_ALIGN_CENTER},
    {"right", HTML_ALIGN_RIGHT}};
const KeywordRow kVerticalAligns[] = {
    {"baseline", HTML_VALIGN_BASELINE}, {"", HTML_VALIGN_BASELINE},
    {"middle", HTML_VALIGN_MIDDLE}, {"vcenter", HTML_VALIGN_MIDDLE}, {"top", HTML_VALIGN_TOP},
    {"bottom", HTML_VALIGN_BOTTOM}};
const KeywordRow kTextTransforms[] = {
    {"none", 0}, {"", 0}, {"uppercase", 1}, {"lowercase", 2}, {"capitalize", 3}};
const KeywordRow kBorderStyles[] = {
    {"none", 0}, {"", 0}, {"solid", 1}, {"dashed", 2}, {"dotted", 3}, {"double", 6}};
const KeywordRow kFontWeights[] = {
    {"normal", 400}, {"", 400}, {"bold", 700}, {"bolder", 900}, {"lighter", 100}};
const KeywordRow kFillEffects[] = {
    {"transparent", -1}, {"solid", 0}, {"hgradient", 1}, {"vgradient", 2}, {"hcgradient", 3},
    {"vcgradient", 4}, {"3hgradient", 5}, {"3vgradient", 6}, {"noise", 7}, {"diagshade", 8},
    {"hshade", 9}, {"vshade", 10}, {"hbump", 11}, {"vbump", 12}, {"softbump", 13},
    {"hardbump", 14}, {"metal", 15}};

const int kFontSizeNumbers[] = {8, 10, 12, 14, 18, 24, 36};

} // namespace

void CHtmlPainter::PreprocessText()
{
    // The map's byte order fixes the order: "&amp;" first, so escaped entities survive once.
    for (const auto& entity : m_entityTable)
        m_text.Replace(entity.first, entity.second);
    m_text.Remove('\r');
    if (m_newlinesAsBreaks) {
        m_text.Replace("\n", "<br>");
        m_text.Replace("\t", "<t>");
    } else {
        m_text.Remove('\n');
        m_text.Remove('\t');
    }
}

BOOL CHtmlPainter::NextAttribute(const CString& text, int& position, CString& name,
                                 CString& value)
{
    const char* p = text;
    int length = text.GetLength();
    if (!NextWord(text, position, " =", name)) return FALSE;
    value.Empty();
    position = SkipChars(p, position, length, " ");
    if (position >= length || p[position] != '=') return TRUE;
    position = SkipChars(p, position, length, " =");
    char quote[2] = {' ', 0};
    if (position < length && (p[position] == '"' || p[position] == '\'')) quote[0] = p[position++];
    int start = position;
    position = SkipUntil(p, position, length, quote);
    value = text.Mid(start, position - start);
    if (position < length) ++position;
    return TRUE;
}

void CHtmlPainter::SplitTag(const CString& tag, CString& name, CString& attributes)
{
    int end = tag.FindOneOf(" =");
    if (end < 0) end = tag.GetLength();
    name = tag.Left(end);
    attributes = tag.Mid(end);
    attributes.TrimLeft(' ');
}

void CHtmlPainter::ApplyTagEffect(int id, const CString& name, const CString& attributes)
{
    HtmlTextStyle& s = m_style;
    switch (id) {
    case HTML_TAG_BOLD: s.fontWeight = s.fontWeight * 2 > 900 ? 900 : s.fontWeight * 2; break;
    case HTML_TAG_ITALIC: s.italic = !s.italic; break;
    case HTML_TAG_UNDERLINE: s.underline = !s.underline; break;
    case HTML_TAG_STRIKE: s.strikeOut = !s.strikeOut; break;
    case HTML_TAG_FONT: ApplyFontAttributes(attributes, FALSE); break;
    case HTML_TAG_SPAN: ApplyFontAttributes(attributes, TRUE); break;
    case HTML_TAG_LEFT: s.textAlign = HTML_ALIGN_LEFT; break;
    case HTML_TAG_CENTER: s.textAlign = HTML_ALIGN_CENTER; break;
    case HTML_TAG_RIGHT: s.textAlign = HTML_ALIGN_RIGHT; break;
    case HTML_TAG_JUSTIFY: s.textAlign = HTML_ALIGN_JUSTIFY; break;
    case HTML_TAG_BASELINE: s.verticalAlign = HTML_VALIGN_BASELINE; break;
    case HTML_TAG_TOP: s.verticalAlign = HTML_VALIGN_TOP; break;
    case HTML_TAG_VCENTER: s.verticalAlign = HTML_VALIGN_MIDDLE; break;
    case HTML_TAG_BOTTOM: s.verticalAlign = HTML_VALIGN_BOTTOM; break;
    case HTML_TAG_STYLE_RULE: ApplyStyleRule(name, s); break;
    case HTML_TAG_LINK: ApplyLinkTag(attributes); break;
    default: break;
    }
}

void CHtmlPainter::ApplyFontAttributes(const CString& attributes, BOOL span)
{
    HtmlTextStyle& s = m_style;
    CString name, value;
    int position = 0;
    while (NextAttribute(attributes, position, name, value)) {
        name.MakeLower();
        if (name == "class" && span) ApplyStyleRule("." + value, s);
        else if (name == "face") s.fontFace = value;
        else if (name == "size") s.fontSize = ParseLength(value, s.fontSize, TRUE);
        else if (name == "color") s.textColor = ParseColor(value, s.textColor);
        else if (name == "style") ApplyFontStyleLetters(value);
        else if (name == "weight") s.fontWeight = ParseFontWeight(value, s.fontWeight);
        else if (name == "bgcolor") {
            if (value.IsEmpty() || value == "transparent") {
                s.backMode = TRANSPARENT;
            } else {
                s.backMode = OPAQUE;
                s.backColor = ParseColor(value, s.backColor);
            }
        }
    }
}

void CHtmlPainter::ApplyFontStyleLetters(const CString& letters)
{
    HtmlTextStyle& s = m_style;
    BOOL flag = TRUE;
    for (const char* p = letters; *p; ++p) {
        switch (*p) {
        case '-': flag = FALSE; continue;
        case '+': flag = TRUE; continue;
        case 'b': s.fontWeight = flag ? 700 : 400; break;
        case 'i': s.italic = flag; break;
        case 'u': s.underline = flag; break;
        case 's': s.strikeOut = flag; break;
        case 'o': s.overline = flag; break;
        default: continue;
        }
        flag = TRUE;
    }
}

void CHtmlPainter::ApplyLinkTag(const CString& attributes)
{
    m_style.linkKind = HTML_LINK_MSG;
    m_style.linkTarget.Empty();
    CString name, value;
    int position = 0;
    while (NextAttribute(attributes, position, name, value)) {
        name.MakeLower();
        if (name == "href") {
            m_style.linkKind = HTML_LINK_HREF;
            m_style.linkTarget = value;
        } else if (name == "msg") {
            m_style.linkKind = HTML_LINK_MSG;
            m_style.linkTarget = value;
        }
    }
    ++m_linkCounter;
    ApplyStyleRule(m_linkCounter == m_hotLink ? "a:hover" : "a:link", m_style);
}

int CHtmlPainter::ParseCount(const CString& attributes)
{
    if (attributes.IsEmpty()) return 1;
    return ParseLength(attributes.Mid(1), 1);
}

void CHtmlPainter::SetStyleSheet(const char* sheet)
{
    ForgetPreparedLayout();
    m_styleTable.clear();
    if (!sheet) {
        LoadDefaultStyleSheet();
        return;
    }
    m_styleSheet = CString(sheet);
    int position = 0;
    CString selector;
    while (NextWord(m_styleSheet, position, " {", selector) &&
           position < m_styleSheet.GetLength()) {
        int open = m_styleSheet.Find('{', position);
        int close = open < 0 ? -1 : m_styleSheet.Find('}', open + 1);
        if (close < 0) break;
        position = close + 1;
        CString declarations = m_styleSheet.Mid(open + 1, close - open - 1);
        if (!declarations.IsEmpty()) SetStyleRuleEntry(selector, declarations);
    }
}

void CHtmlPainter::ApplyStyleRule(const char* selector, HtmlTextStyle& style)
{
    CString key(selector);
    auto found = m_styleTable.find(key.MakeLower());
    if (found != m_styleTable.end()) ParseCssDeclarations(found->second, style);
}

void CHtmlPainter::ParseCssDeclarations(const char* declarations, HtmlTextStyle& style)
{
    CString text(declarations);
    text.MakeLower();
    const char* p = text;
    int length = text.GetLength();
    int position = 0;
    CString property;
    while (NextWord(text, position, " :", property) && position < length) {
        CString value;
        position = SkipChars(p, position, length, " ");
        if (position < length && p[position] == ':') {
            position = SkipChars(p, position + 1, length, " ;");
            if (position < length && p[position] == '"') {
                int close = text.Find('"', position + 1);
                if (close >= 0) value = text.Mid(position + 1, close - position - 1);
                position = close < 0 ? length : close + 1;
            } else {
                int end = SkipUntil(p, position, length, ";");
                value = text.Mid(position, end - position);
                position = end;
            }
        }
        ApplyCssProperty(property, value, style);
    }
}

void CHtmlPainter::ApplyBorderWidth(CHtmlPainter& painter, const CString& value,
                                    HtmlTextStyle& s)
{
    s.borderWidth = painter.ParseBorderWidth(value, s.borderWidth);
    if (s.borderWidth == 0) s.borderStyle = 0;
    else if (s.borderStyle == 0) s.borderStyle = LINE_SOLID;
}

void CHtmlPainter::ApplyCssProperty(const CString& property, const CString& value,
                                    HtmlTextStyle& s)
{
    typedef void (*Apply)(CHtmlPainter& painter, const CString& value, HtmlTextStyle& s);
    struct PropertyRow
    {
        const char* name;
        Apply apply;
    };
    static const PropertyRow rows[] = {
        {"font-size", [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.fontSize = h.ParseLength(v, s.fontSize, TRUE); }},
        {"font-family", [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             if (!v.IsEmpty()) s.fontFace = v; }},
        {"font-style", [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             s.italic = ParseFontStyle(v, s.italic); }},
        {"font-weight", [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             s.fontWeight = ParseFontWeight(v, s.fontWeight); }},
        {"text-align", [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             s.textAlign = ParseTextAlign(v, s.textAlign); }},
        {"text-transform", [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             s.textTransform = ParseTextTransform(v, s.textTransform); }},
        {"color", [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.textColor = h.ParseColor(v, s.textColor); }},
        {"background-color", [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             if (v.IsEmpty() || v == "transparent" || !h.m_markupColors) {
                 s.backMode = TRANSPARENT;
             } else {
                 s.backMode = OPAQUE;
                 s.backColor = h.ParseColor(v, s.backColor);
             } }},
        {"text-decoration", [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             ParseTextDecoration(v, s); }},
        {"vertical-align", [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             s.verticalAlign = ParseVerticalAlign(v, s.verticalAlign); }},
        {"border-color", [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.borderColorLight = s.borderColorDark = h.ParseColor(v, s.borderColorLight); }},
        {"border-width", ApplyBorderWidth},
        {"size", ApplyBorderWidth},
        {"border-style", [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             s.borderStyle = ParseBorderStyle(v, s.borderStyle);
             if (s.borderStyle != 0 && s.borderWidth == 0) s.borderWidth = 1; }},
        {"margin", [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.margin = h.ParseLength(v, s.margin); }},
        {"padding", [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.padding = h.ParseLength(v, s.padding); }},
    };
    for (const PropertyRow& row : rows) {
        if (property == row.name) {
            row.apply(*this, value, s);
            return;
        }
    }
}

void CHtmlPainter::SetDefaultStyle()
{
    m_style = HtmlTextStyle();
}

// Outside a pass the grammar measures on the screen.
int CHtmlPainter::DevicePixelsPerInch() const
{
    if (m_dc) return m_device.PixelsPerInch();
    HDC dc = m_dc ? m_dc : GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    if (!m_dc) ReleaseDC(nullptr, dc);
    return dpi;
}

int CHtmlPainter::FontHeight() const
{
    if (m_dc) return m_textMetrics.tmHeight;  // the style's font is the one selected
    HDC dc = m_dc ? m_dc : GetDC(nullptr);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    if (!m_dc) ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

BOOL CHtmlPainter::UnitLength(int number, const CString& unit, int& length)
{
    long long n = number;
    long long value = 0;
    if (unit == "px") value = n;
    else if (unit == "ex") value = n * MeasureText("x").cy;
    else if (unit == "em") value = n * FontHeight();
    else if (unit == "in") value = n * DevicePixelsPerInch();
    else if (unit == "cm") value = static_cast<long long>(n * DevicePixelsPerInch() * 0.39370078740157477);
    else if (unit == "mm") value = static_cast<long long>(n * DevicePixelsPerInch() * 0.03937007874015748);
    else if (unit == "pt") value = n * DevicePixelsPerInch() / 72;
    else if (unit == "pc") value = n * DevicePixelsPerInch() / 6;
    else return FALSE;
    length = HtmlExtent::Clamp(value);
    return TRUE;
}

int CHtmlPainter::FontSizeNumber(int number) const
{
    return number >= 1 && number <= 7 ? kFontSizeNumbers[number - 1] : number;
}

int CHtmlPainter::ParseLength(const char* value, int base, BOOL fontSize)
{
    CString text(value ? value : "");
    if (text.IsEmpty()) return base;
    if (text[text.GetLength() - 1] == '%') return HtmlExtent::Percent(base, ReadBoundedDecimal(text));
    if (text[0] == '+' || text[0] == '-') text = text.Mid(1);
    int number = ReadBoundedDecimal(text);
    if (text.GetLength() >= 2) {
        int length = 0;
        if (UnitLength(number, text.Right(2), length)) return length;
    }
    int plain = ReadBoundedCNumber(text);
    return fontSize ? FontSizeNumber(plain) : plain;
}

int CHtmlPainter::ParseIdentifier(const char* value, int base)
{
    CString text(OrEmpty(value));
    if (text.IsEmpty()) return base;
    if (text[0] == '+' || text[0] == '-') text = text.Mid(1);
    return ReadCNumber(text);
}

COLORREF CHtmlPainter::ParseColor(const char* value, COLORREF defaultColor) const
{
    if (!m_markupColors) return m_plainColor;
    CString text(value ? value : "");
    if (text.IsEmpty()) return defaultColor;
    if (text[0] == '#') {
        if (text.GetLength() != 7) return defaultColor;
        CString bgr = text.Mid(5, 2) + text.Mid(3, 2) + text.Mid(1, 2);
        return static_cast<COLORREF>(strtoul(bgr, nullptr, 16));
    }
    if (IsDigit(text[0])) return static_cast<COLORREF>(ReadCNumber(text));
    auto found = m_colorTable.find(text.MakeLower());
    return found == m_colorTable.end() ? defaultColor : found->second;
}

int CHtmlPainter::ParseFontWeight(const char* value, int defaultWeight)
{
    value = OrEmpty(value);
    int weight = LookupKeyword(kFontWeights, value, -1);
    return weight >= 0 ? weight : ReadDecimal(value);
}

int CHtmlPainter::ParseFontStyle(const char* value, int defaultStyle)
{
    return LookupKeyword(kFontStyles, value, defaultStyle);
}

int CHtmlPainter::ParseTextAlign(const char* value, int defaultAlign)
{
    return LookupKeyword(kTextAligns, value, defaultAlign);
}

int CHtmlPainter::ParseVerticalAlign(const char* value, int defaultAlign)
{
    return LookupKeyword(kVerticalAligns, value, defaultAlign);
}

int CHtmlPainter::ParseTextTransform(const char* value, int defaultTransform)
{
    return LookupKeyword(kTextTransforms, value, defaultTransform);
}

int CHtmlPainter::ParseBorderStyle(const char* value, int defaultStyle)
{
    return LookupKeyword(kBorderStyles, value, defaultStyle);
}

int CHtmlPainter::ParseBorderWidth(const char* value, int base)
{
    value = OrEmpty(value);
    if (strcmp(value, "thin") == 0) return MulDiv(75, base, 100);
    if (strcmp(value, "thick") == 0) return MulDiv(125, base, 100);
    if (strcmp(value, "medium") == 0) return base;
    return ParseLength(value, base);
}

void CHtmlPainter::ParseTextDecoration(const char* value, HtmlTextStyle& style)
{
    value = OrEmpty(value);
    CString words(*value ? value : "none");
    int position = 0;
    for (CString word = words.Tokenize(" ,", position); position >= 0;
         word = words.Tokenize(" ,", position)) {
        if (word == "none") style.underline = style.strikeOut = style.overline = FALSE;
        else if (word == "underline") style.underline = TRUE;
        else if (word == "line-through") style.strikeOut = TRUE;
        else if (word == "overline") style.overline = TRUE;
    }
}

int CHtmlPainter::ParseFillEffect(const char* value, int defaultEffect)
{
    value = OrEmpty(value);
    if (!*value) return defaultEffect;
    int effect = LookupKeyword(kFillEffects, value, -2);
    return effect != -2 ? effect : ParseLength(value, defaultEffect);
}
