// The mark-up dialect: value grammars, entities, lexical rules, tag effects, the style stack,
// CSS declarations and style sheets.
#include <gtest/gtest.h>
#include "HtmlCanvas.h"
#include "HtmlPainter.h"

namespace {

class Dialect : public testing::Test
{
protected:
    // The style left in force after a text: the text is read as one body, so tags left open
    // at its end stay on the style stack and their style stays current.
    const HtmlTextStyle& StyleAfter(const char* text)
    {
        SIZE size;
        painter.PrepareText(canvas.Dc(), text, &size);
        return painter.GetCurrentStyle();
    }

    SIZE Measure(const char* text)
    {
        SIZE size;
        painter.PrepareText(canvas.Dc(), text, &size);
        return size;
    }

    HtmlCanvas canvas{200, 100};
    CHtmlPainter painter;
};

struct LengthCase
{
    const char* value;
    int base;
    BOOL fontSize;
    int expected;
};

TEST_F(Dialect, LengthGrammar)
{
    ASSERT_EQ(96, GetDeviceCaps(canvas.Dc(), LOGPIXELSY));
    const LengthCase cases[] = {
        {"3", 16, TRUE, 12},     {"+1", 16, TRUE, 8},     {"-3", 16, TRUE, 12},
        {"7", 16, TRUE, 36},     {"8", 16, TRUE, 8},      {"10pt", 16, TRUE, 13},
        {"10pt", 0, FALSE, 13},  {"10pt ", 0, FALSE, 10}, {"50%", 20, FALSE, 10},
        {"-50%", 20, FALSE, -10}, {"65%", 13, TRUE, 8},   {"", 7, FALSE, 7},
        {"word", 7, FALSE, 0},   {"0x10", 0, FALSE, 16},  {"010", 0, FALSE, 8},
        {"12px", 0, FALSE, 12},  {"1in", 0, FALSE, 96},   {"2pc", 0, FALSE, 32},
        {"1cm", 0, FALSE, 37},   {"10mm", 0, FALSE, 37},  {"3", 0, FALSE, 3},
        {"12abc", 0, FALSE, 12},
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(c.expected, painter.ParseLength(c.value, c.base, c.fontSize))
            << "value \"" << c.value << "\" base " << c.base;
    }
}

struct ColorCase
{
    const char* value;
    COLORREF expected;
};

TEST_F(Dialect, ColourGrammar)
{
    const COLORREF fallback = RGB(1, 2, 3);
    const ColorCase cases[] = {
        {"#ff0000", RGB(255, 0, 0)},    {"#00ff00", RGB(0, 255, 0)},
        {"#ff00", fallback},            {"#ff000000", fallback},
        {"0xFF0000", RGB(0, 0, 255)},   {"255", RGB(255, 0, 0)},
        {"0xFF", RGB(255, 0, 0)},       {"Red", RGB(255, 0, 0)},
        {"darkseagreen", RGB(0x8F, 0xBC, 0x8B)}, {"lightgrey", RGB(0xD3, 0xD3, 0xD3)},
        {"grey", fallback},             {"lightgray", fallback},
        {"buttonface", GetSysColor(COLOR_BTNFACE)}, {"infotext", GetSysColor(COLOR_INFOTEXT)},
        {"nosuchcolour", fallback},     {"", fallback},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(c.expected, painter.ParseColor(c.value, fallback)) << c.value;

    painter.EnableMarkupColors(FALSE);
    painter.SetPlainColor(RGB(9, 9, 9));
    EXPECT_EQ(RGB(9, 9, 9), painter.ParseColor("#ff0000", fallback));
    EXPECT_EQ(RGB(9, 9, 9), painter.ParseColor("", fallback));
}

TEST_F(Dialect, KeywordGrammars)
{
    EXPECT_EQ(400, CHtmlPainter::ParseFontWeight("normal", 1));
    EXPECT_EQ(900, CHtmlPainter::ParseFontWeight("bolder", 1));
    EXPECT_EQ(0, CHtmlPainter::ParseFontWeight("heavy", 1));
    EXPECT_EQ(600, CHtmlPainter::ParseFontWeight("600", 1));
    EXPECT_EQ(1, CHtmlPainter::ParseFontStyle("oblique", 0));
    EXPECT_EQ(5, CHtmlPainter::ParseTextAlign("justify", 5));
    EXPECT_EQ(HTML_VALIGN_MIDDLE, CHtmlPainter::ParseVerticalAlign("vcenter", 0));
    EXPECT_EQ(3, CHtmlPainter::ParseTextTransform("capitalize", 0));
    EXPECT_EQ(6, CHtmlPainter::ParseBorderStyle("double", 0));
    EXPECT_EQ(3, painter.ParseBorderWidth("thin", 4));
    EXPECT_EQ(5, painter.ParseBorderWidth("thick", 4));
    EXPECT_EQ(4, painter.ParseBorderWidth("medium", 4));
    EXPECT_EQ(15, painter.ParseFillEffect("metal", -1));
    EXPECT_EQ(-1, painter.ParseFillEffect("transparent", 3));
    EXPECT_EQ(9, painter.ParseFillEffect("9", -1));
    EXPECT_EQ(3, painter.ParseFillEffect("", 3));

    HtmlTextStyle style;
    CHtmlPainter::ParseTextDecoration("underline, overline", style);
    EXPECT_TRUE(style.underline && style.overline && !style.strikeOut);
    CHtmlPainter::ParseTextDecoration("", style);
    EXPECT_FALSE(style.underline || style.overline);
}

struct EntityCase
{
    const char* text;
    const char* prepared;
};

TEST_F(Dialect, EntitiesAndLineEnds)
{
    const EntityCase cases[] = {
        {"&lt;b&gt;", "<<b>"},   {"&amp;lt;", "<<"},          {"&amp;amp;", "&amp;"},
        {"&LT;x", "&LT;x"},      {"a&nbsp;b", "a b"},         {"&euro;&copy;", "\x80\xA9"},
        {"&quot;&trade;", "\"\x99"}, {"a\r\nb\tc", "a<br>b<t>c"},
    };
    for (const EntityCase& c : cases) {
        Measure(c.text);
        EXPECT_STREQ(c.prepared, painter.GetPreparedText()) << c.text;
    }
    painter.SetNewlinesAsBreaks(FALSE);
    Measure("a\r\nb\tc");
    EXPECT_STREQ("abc", painter.GetPreparedText());
}

struct LexCase
{
    const char* markup;
    const char* shown;
};

TEST_F(Dialect, LexicalRulesShowTheRightText)
{
    const LexCase cases[] = {
        {"a<<b", "a<b"},     {"ab<", "ab<"},       {"a<>b", "a>b"},
        {"a<b c", "ab c"},   {"&lt;x&gt;", "<x>"}, {"a<unknown x=1>b", "ab"},
    };
    for (const LexCase& c : cases) {
        EXPECT_EQ(BodyTextWidth(canvas.Dc(), c.shown) + 1, Measure(c.markup).cx) << c.markup;
    }
}

TEST_F(Dialect, TagsOnlyMeasureOneByOne)
{
    SIZE empty = Measure("");
    EXPECT_EQ(0, empty.cx);
    EXPECT_EQ(0, empty.cy);
    SIZE tags = Measure("<b></b>");
    EXPECT_EQ(1, tags.cx);
    EXPECT_EQ(1, tags.cy);
    EXPECT_STREQ("", painter.GetPreparedText());
}

TEST_F(Dialect, StyleTagsAndTheStack)
{
    EXPECT_EQ(800, StyleAfter("<b>x").fontWeight);
    EXPECT_EQ(900, StyleAfter("<b><b>x").fontWeight);
    EXPECT_EQ(800, StyleAfter("<B>x").fontWeight);
    EXPECT_EQ(800, StyleAfter("<b>x</i>y").fontWeight);  // no match: nothing popped
    EXPECT_TRUE(StyleAfter("<i>x").italic);
    EXPECT_FALSE(StyleAfter("<i><i>x").italic);
    EXPECT_FALSE(StyleAfter("<i>x</em>").italic);        // "em" closes "i"
    EXPECT_TRUE(StyleAfter("<s>x").strikeOut);
    EXPECT_FALSE(StyleAfter("<s>x</strike>").strikeOut);
    EXPECT_EQ(HTML_VALIGN_MIDDLE, StyleAfter("<vcenter>x").verticalAlign);
    EXPECT_EQ(HTML_VALIGN_BASELINE, StyleAfter("<vcenter>x</middle>").verticalAlign);
    EXPECT_EQ(HTML_ALIGN_JUSTIFY, StyleAfter("<justify>x").textAlign);
    EXPECT_EQ(400, StyleAfter("<b>x</b>").fontWeight);
    EXPECT_STREQ("", StyleAfter("<b>x</b>").styleName);
}

TEST_F(Dialect, FontAndSpanAttributes)
{
    EXPECT_EQ(12, StyleAfter("<font size=3>x").fontSize);
    EXPECT_EQ(8, StyleAfter("<font size=+1>x").fontSize);
    EXPECT_EQ(13, StyleAfter("<font size=10pt>x").fontSize);
    EXPECT_EQ(RGB(255, 0, 0), StyleAfter("<font color=#ff0000>x").textColor);
    EXPECT_EQ(RGB(0, 0, 255), StyleAfter("<FONT COLOR='0xFF0000'>x").textColor);
    EXPECT_STREQ("Courier New", StyleAfter("<font face=\"Courier New\">x").fontFace);
    EXPECT_EQ(TRANSPARENT, StyleAfter("<font bgcolor=transparent>x").backMode);
    EXPECT_EQ(TRANSPARENT, StyleAfter("<font bgcolor>x").backMode);
    const HtmlTextStyle& filled = StyleAfter("<font bgcolor=yellow>x");
    EXPECT_EQ(OPAQUE, filled.backMode);
    EXPECT_EQ(RGB(255, 255, 0), filled.backColor);

    const HtmlTextStyle& boldUpright = StyleAfter("<i><span style=b-i>x");
    EXPECT_EQ(700, boldUpright.fontWeight);
    EXPECT_FALSE(boldUpright.italic);
    const HtmlTextStyle& plainUnderlined = StyleAfter("<b><span style=-bu>x");
    EXPECT_EQ(400, plainUnderlined.fontWeight);
    EXPECT_TRUE(plainUnderlined.underline);
    const HtmlTextStyle& comment = StyleAfter("<span class=cpp-comment>x");
    EXPECT_EQ(RGB(0, 128, 0), comment.textColor);
    EXPECT_TRUE(comment.italic);
}

TEST_F(Dialect, DefaultSheetRulesAndLinks)
{
    const HtmlTextStyle& h1 = StyleAfter("<h1>x");
    EXPECT_EQ(18, h1.fontSize);
    EXPECT_EQ(700, h1.fontWeight);
    EXPECT_EQ(RGB(0xFF, 0x99, 0), StyleAfter("<h2>x").textColor);
    EXPECT_EQ(MulDiv(13, 65, 100), StyleAfter("<sub>x").fontSize);
    EXPECT_EQ(TRANSPARENT, StyleAfter("<p>x").backMode);  // "p" is in the sheet, not a tag
    EXPECT_EQ(OPAQUE, StyleAfter("<pre>x").backMode);
    EXPECT_STREQ("courier", StyleAfter("<pre>x").fontFace);

    const HtmlTextStyle& link = StyleAfter("<a href=\"http://x.test/\">x");
    EXPECT_EQ(HTML_LINK_HREF, link.linkKind);
    EXPECT_STREQ("http://x.test/", link.linkTarget);
    EXPECT_EQ(RGB(0, 0, 255), link.textColor);
    EXPECT_FALSE(link.underline);
    const HtmlTextStyle& message = StyleAfter("<a>x");
    EXPECT_EQ(HTML_LINK_MSG, message.linkKind);
    EXPECT_STREQ("", message.linkTarget);
}

TEST_F(Dialect, MarkupColoursOff)
{
    painter.EnableMarkupColors(FALSE);
    painter.SetPlainColor(RGB(7, 7, 7));
    EXPECT_EQ(RGB(7, 7, 7), StyleAfter("<font color=red>x").textColor);
    EXPECT_EQ(RGB(7, 7, 7), StyleAfter("<font bgcolor=red>x").backColor);
    EXPECT_EQ(TRANSPARENT, StyleAfter("<pre>x").backMode);
}

TEST_F(Dialect, CssDeclarations)
{
    HtmlTextStyle style;
    painter.ParseCssDeclarations("FONT-SIZE:10pt; Color:#00FF00; font-family:\"Courier New\"", style);
    EXPECT_EQ(13, style.fontSize);
    EXPECT_EQ(RGB(0, 255, 0), style.textColor);
    EXPECT_STREQ("courier new", style.fontFace);

    painter.ParseCssDeclarations("font-size: 10pt ; border-width: 2", style);
    EXPECT_EQ(10, style.fontSize);  // "pt " is no unit
    EXPECT_EQ(2, style.borderWidth);
    EXPECT_EQ(1, style.borderStyle);

    HtmlTextStyle dashed;
    painter.ParseCssDeclarations("border-style:dashed; margin:5; padding:3; text-align:right", dashed);
    EXPECT_EQ(2, dashed.borderStyle);
    EXPECT_EQ(1, dashed.borderWidth);
    EXPECT_EQ(5, dashed.margin);
    EXPECT_EQ(3, dashed.padding);
    EXPECT_EQ(HTML_ALIGN_RIGHT, dashed.textAlign);

    painter.ParseCssDeclarations("background-color:#123456; text-transform:uppercase", dashed);
    EXPECT_EQ(OPAQUE, dashed.backMode);
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), dashed.backColor);
    EXPECT_EQ(1, dashed.textTransform);
}

TEST_F(Dialect, StyleSheets)
{
    painter.SetStyleSheet("h1, h2 {color:red}\nx {color:blue} x {font-weight:bold}\n"
                          "ok {font-size:20} broken {color:blue");
    HtmlTextStyle style;
    painter.ApplyStyleRule("h1", style);
    painter.ApplyStyleRule("h2", style);
    EXPECT_EQ(RGB(0, 0, 0), style.textColor);  // a selector list stores only "h1,"
    painter.ApplyStyleRule("h1,", style);
    EXPECT_EQ(RGB(255, 0, 0), style.textColor);

    HtmlTextStyle x;
    painter.ApplyStyleRule("X", x);
    EXPECT_EQ(RGB(0, 0, 0), x.textColor);  // the later rule replaced the earlier one
    EXPECT_EQ(700, x.fontWeight);

    HtmlTextStyle ok;
    painter.ApplyStyleRule("ok", ok);
    EXPECT_EQ(20, ok.fontSize);
    painter.ApplyStyleRule("broken", ok);
    EXPECT_EQ(RGB(0, 0, 0), ok.textColor);

    painter.SetStyleSheet(nullptr);
    EXPECT_EQ(18, StyleAfter("<h1>x").fontSize);
}

TEST_F(Dialect, BreakCounts)
{
    SIZE one = Measure("a<br>b");
    SIZE three = Measure("a<br = 3>b");
    int lineHeight = painter.GetLineRecords()[0].lineHeight;
    EXPECT_EQ(one.cy + 2 * lineHeight, three.cy);
    EXPECT_EQ(one.cy, Measure("a<br 2>b").cy);  // no "=": the count is read from " 2" minus one character
    EXPECT_EQ(one.cy, Measure("a</br>b").cy);
    EXPECT_EQ(one.cy, Measure("a\nb").cy);
}

} // namespace
