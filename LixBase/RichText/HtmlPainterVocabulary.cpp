// CHtmlPainter: construction and the vocabulary tables of the mark-up (tags, entities, colour
// names and the default style sheet).
#include "HtmlPainter.h"

#include <shellapi.h>

namespace {

struct TagRow
{
    const char* name;
    int id;
    const char* styleName;  // NULL: the tag's own name; "": an element without a style
};

const TagRow kTags[] = {
    {"b", HTML_TAG_BOLD, "bold"},           {"i", HTML_TAG_ITALIC, "italic"},
    {"em", HTML_TAG_ITALIC, "italic"},      {"u", HTML_TAG_UNDERLINE, "underline"},
    {"s", HTML_TAG_STRIKE, "strikeout"},    {"strike", HTML_TAG_STRIKE, "strikeout"},
    {"font", HTML_TAG_FONT, "font"},        {"hr", HTML_TAG_RULE, ""},
    {"br", HTML_TAG_BREAK, ""},             {"t", HTML_TAG_TAB, ""},
    {"left", HTML_TAG_LEFT, "left"},        {"center", HTML_TAG_CENTER, "center"},
    {"right", HTML_TAG_RIGHT, "right"},     {"justify", HTML_TAG_JUSTIFY, "justify"},
    {"baseline", HTML_TAG_BASELINE, "baseline"}, {"top", HTML_TAG_TOP, "top"},
    {"vcenter", HTML_TAG_VCENTER, "vcenter"}, {"middle", HTML_TAG_VCENTER, "vcenter"},
    {"bottom", HTML_TAG_BOTTOM, "bottom"},  {"bmp", HTML_TAG_BITMAP, ""},
    {"icon", HTML_TAG_ICON, ""},            {"ilst", HTML_TAG_IMAGE_LIST, ""},
    {"string", HTML_TAG_STRING, ""},        {"body", HTML_TAG_STYLE_RULE, nullptr},
    {"h1", HTML_TAG_STYLE_RULE, nullptr},   {"h2", HTML_TAG_STYLE_RULE, nullptr},
    {"h3", HTML_TAG_STYLE_RULE, nullptr},   {"h4", HTML_TAG_STYLE_RULE, nullptr},
    {"h5", HTML_TAG_STYLE_RULE, nullptr},   {"h6", HTML_TAG_STYLE_RULE, nullptr},
    {"code", HTML_TAG_STYLE_RULE, nullptr}, {"pre", HTML_TAG_STYLE_RULE, nullptr},
    {"big", HTML_TAG_STYLE_RULE, nullptr},  {"small", HTML_TAG_STYLE_RULE, nullptr},
    {"sub", HTML_TAG_STYLE_RULE, nullptr},  {"sup", HTML_TAG_STYLE_RULE, nullptr},
    {"span", HTML_TAG_SPAN, "span"},        {"a", HTML_TAG_LINK, "link"},
};

// Replacements are Windows-1252 bytes.
const char* const kEntities[][2] = {
    {"&amp;", "&"},     {"&bull;", "\x95"},  {"&copy;", "\xA9"}, {"&euro;", "\x80"},
    {"&gt;", ">"},      {"&iquest;", "\xBF"}, {"&lt;", "<<"},    {"&nbsp;", " "},
    {"&para;", "\xB6"}, {"&pound;", "\xA3"}, {"&quot;", "\""},   {"&reg;", "\xAE"},
    {"&trade;", "\x99"},
};

struct ColorRow
{
    const char* name;
    DWORD rgb;  // 0xRRGGBB as the names are usually written
};

const ColorRow kColors[] = {
    {"aqua", 0x00FFFF}, {"black", 0x000000}, {"blue", 0x0000FF}, {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF}, {"gold", 0xFFD700}, {"gray", 0x808080}, {"green", 0x008000},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000},
    {"orange", 0xFFA500}, {"pink", 0xFFC0CB}, {"purple", 0x800080}, {"red", 0xFF0000},
    {"silver", 0xC0C0C0}, {"snow", 0xFFFAFA}, {"violet", 0xEE82EE}, {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00}, {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7},
    {"aquamarine", 0x7FFFD4}, {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4},
    {"blanchedalmond", 0xFFEBCD}, {"blueviolet", 0x8A2BE2}, {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B}, {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400},
    {"darkkhaki", 0xBDB76B}, {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC}, {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8B}, {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F}, {"darkturquoise", 0x00CED1}, {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969},
    {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF}, {"goldenrod", 0xDAA520}, {"greenyellow", 0xADFF2F},
    {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgreen", 0x90EE90}, {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899}, {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6}, {"mediumaquamarine", 0x66CDAA}, {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD}, {"oldlace", 0xFDF5E6},
    {"olivedrab", 0x6B8E23}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093}, {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F}, {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6},
    {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE}, {"sienna", 0xA0522D}, {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD}, {"slategray", 0x708090}, {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"wheat", 0xF5DEB3},
    {"whitesmoke", 0xF5F5F5}, {"yellowgreen", 0x9ACD32},
};

struct SystemColorRow
{
    const char* name;
    int index;
};

const SystemColorRow kSystemColors[] = {
    {"activeborder", COLOR_ACTIVEBORDER},       {"activecaption", COLOR_ACTIVECAPTION},
    {"appworkspace", COLOR_APPWORKSPACE},       {"background", COLOR_BACKGROUND},
    {"buttonface", COLOR_BTNFACE},              {"buttonhighlight", COLOR_BTNHIGHLIGHT},
    {"buttonshadow", COLOR_BTNSHADOW},          {"buttontext", COLOR_BTNTEXT},
    {"captiontext", COLOR_CAPTIONTEXT},         {"graytext", COLOR_GRAYTEXT},
    {"highlight", COLOR_HIGHLIGHT},             {"highlighttext", COLOR_HIGHLIGHTTEXT},
    {"inactiveborder", COLOR_INACTIVEBORDER},   {"inactivecaption", COLOR_INACTIVECAPTION},
    {"inactivecaptiontext", COLOR_INACTIVECAPTIONTEXT}, {"infobackground", COLOR_INFOBK},
    {"infotext", COLOR_INFOTEXT},               {"menu", COLOR_MENU},
    {"menutext", COLOR_MENUTEXT},               {"scrollbar", COLOR_SCROLLBAR},
    {"threeddarkshadow", COLOR_3DDKSHADOW},     {"threedface", COLOR_BTNFACE},
    {"threedhighlight", COLOR_BTNHIGHLIGHT},    {"threedlightshadow", COLOR_3DLIGHT},
    {"threedshadow", COLOR_BTNSHADOW},          {"window", COLOR_WINDOW},
    {"windowframe", COLOR_WINDOWFRAME},         {"windowtext", COLOR_WINDOWTEXT},
};

const char* const kDefaultStyleSheet[] = {
    "body {font-size: 10pt; color:black; font-family:Verdana}",
    "p {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}",
    "h1 {font-size: 14pt; color:black; font-family:Verdana; font-weight:bold}",
    "h2 {font-size: 13pt; color:#ff9900; font-family:Verdana; font-weight:bold}",
    "h3 {font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold}",
    "h4 {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}",
    "h5 {font-size: 9pt; color:#ff9900; font-family:Verdana; font-weight:bold}",
    "h6 {font-size: 65%; color:#626262; font-family:Verdana; font-weight:normal}",
    "pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}",
    "code {color:#990000; font-family:Arial}",
    "a:link {text-decoration:none; color:blue}",
    "a:hover {text-decoration:underline; color:blue}",
    "sub {font-size:65%; vertical-align:bottom}",
    "sup {font-size:65%; vertical-align:top}",
    "big {font-size:125%}",
    "small {font-size:75%}",
    ".cpp-comment {color:green; font-style:italic}",
};

} // namespace

CHtmlPainter::CHtmlPainter()
{
    InitTagTable();
    InitEntityTable();
    InitColorTable();
    LoadHandCursor();
    LoadDefaultStyleSheet();
    m_plainColor = GetSysColor(COLOR_BTNSHADOW);
    m_openCalls.shellExecute = ShellExecuteA;
    m_openCalls.winExec = WinExec;
}

CHtmlPainter::~CHtmlPainter()
{
    if (m_handCursor) DestroyCursor(m_handCursor);
}

void CHtmlPainter::InitTagTable()
{
    for (const TagRow& row : kTags)
        SetTagEntry(row.name, row.id, row.styleName ? row.styleName : row.name);
}

void CHtmlPainter::InitEntityTable()
{
    for (const auto& row : kEntities)
        SetEntityEntry(row[0], row[1]);
}

void CHtmlPainter::InitColorTable()
{
    for (const ColorRow& row : kColors)
        SetColorEntry(row.name, RGB((row.rgb >> 16) & 0xFF, (row.rgb >> 8) & 0xFF, row.rgb & 0xFF));
    // Taken once: a painter does not follow later changes of the system colours.
    for (const SystemColorRow& row : kSystemColors)
        SetColorEntry(row.name, GetSysColor(row.index));
}

void CHtmlPainter::LoadDefaultStyleSheet()
{
    CString sheet;
    for (const char* rule : kDefaultStyleSheet) {
        sheet += rule;
        sheet += "\r\n";
    }
    SetStyleSheet(sheet);
}

BOOL CHtmlPainter::LookupTag(const CString& name, HtmlTagEntry& entry) const
{
    auto found = m_tagTable.find(name);
    if (found == m_tagTable.end()) return FALSE;
    entry = found->second;
    return entry.id != HTML_TAG_UNKNOWN;
}

void CHtmlPainter::SetTagEntry(const char* name, int id, const char* styleName)
{
    ForgetPreparedLayout();
    HtmlTagEntry& entry = m_tagTable[name];
    entry.id = id;
    entry.styleName = styleName;
}

void CHtmlPainter::SetEntityEntry(const char* entity, const char* replacement)
{
    ForgetPreparedLayout();
    m_entityTable[entity] = replacement;
}

void CHtmlPainter::SetColorEntry(const char* name, COLORREF colour)
{
    ForgetPreparedLayout();
    m_colorTable[name] = colour;
}

void CHtmlPainter::SetStyleRuleEntry(const char* selector, const char* declarations)
{
    ForgetPreparedLayout();
    CString key(selector);
    m_styleTable[key.MakeLower()] = declarations;
}
