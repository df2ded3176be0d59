// Mark-up a skin, a translation or a pack could send on purpose or by mistake: absurd numbers,
// NULL values and tables nested without end. Nothing of it may crash, overflow into negative
// or tiny sizes, or paint outside the size it measured.
#include <gtest/gtest.h>
#include <string>
#include "HtmlCanvas.h"
#include "HtmlExtent.h"
#include "HtmlPainter.h"

namespace {

class Hostile : public testing::Test
{
protected:
    SIZE Prepare(const char* text)
    {
        SIZE size;
        painter.PrepareText(canvas.Dc(), text, &size);
        return size;
    }

    HtmlCanvas canvas{200, 200};
    CHtmlPainter painter;
};

std::string Nested(int levels, const char* inside)
{
    std::string open, close;
    for (int level = 0; level < levels; ++level) {
        open += "<table><tr><td>";
        close += "</td></tr></table>";
    }
    return open + inside + close;
}

} // namespace

TEST_F(Hostile, LengthsSaturate)
{
    const int most = HtmlExtent::kMax;
    struct Case
    {
        const char* value;
        int base;
        int expected;
    };
    const Case cases[] = {
        {"3000000000in", 0, most}, {"2147483647", 0, most},    {"4294967295", 0, most},
        {"0xFFFFFFFF", 0, most},   {"99999999999%", 1000, most}, {"-99999999999%", 1000, -most},
        {"2000000em", 0, most},    {"50000000cm", 0, most},    {"1000000", 0, most},
        {"999999", 0, 999999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, painter.ParseLength(c.value, c.base)) << c.value;
    // Ids and handles are whole numbers, not lengths.
    EXPECT_EQ(0x7FFF1234, CHtmlPainter::ParseIdentifier("0x7FFF1234", 0));
    EXPECT_EQ(5, CHtmlPainter::ParseIdentifier(nullptr, 5));
}

TEST_F(Hostile, NullIsTheEmptyValueOfEveryParser)
{
    EXPECT_EQ(painter.ParseLength("", 7), painter.ParseLength(nullptr, 7));
    EXPECT_EQ(painter.ParseColor("", 0x123456), painter.ParseColor(nullptr, 0x123456));
    EXPECT_EQ(CHtmlPainter::ParseFontWeight("", 300), CHtmlPainter::ParseFontWeight(nullptr, 300));
    EXPECT_EQ(CHtmlPainter::ParseFontStyle("", 1), CHtmlPainter::ParseFontStyle(nullptr, 1));
    EXPECT_EQ(CHtmlPainter::ParseTextAlign("", 2), CHtmlPainter::ParseTextAlign(nullptr, 2));
    EXPECT_EQ(CHtmlPainter::ParseVerticalAlign("", 1),
              CHtmlPainter::ParseVerticalAlign(nullptr, 1));
    EXPECT_EQ(CHtmlPainter::ParseTextTransform("", 3),
              CHtmlPainter::ParseTextTransform(nullptr, 3));
    EXPECT_EQ(CHtmlPainter::ParseBorderStyle("", 2), CHtmlPainter::ParseBorderStyle(nullptr, 2));
    EXPECT_EQ(painter.ParseBorderWidth("", 4), painter.ParseBorderWidth(nullptr, 4));
    EXPECT_EQ(painter.ParseFillEffect("", 9), painter.ParseFillEffect(nullptr, 9));
    HtmlTextStyle fromEmpty, fromNull;
    fromEmpty.underline = fromNull.underline = TRUE;
    CHtmlPainter::ParseTextDecoration("", fromEmpty);
    CHtmlPainter::ParseTextDecoration(nullptr, fromNull);
    EXPECT_EQ(fromEmpty.underline, fromNull.underline);
}

// Whatever the numbers, the measured size is positive and bounded, and the drawing does not
// reach below it.
TEST_F(Hostile, HugeSizesMeasureWhatTheyDraw)
{
    const char* texts[] = {
        "<hr size=2147483647>",
        "<hr width=2000000000>",
        "<hr width=2000000000><hr width=2000000000>",
        "x<t 1000><t 1000><t 1000><t 1000><t 1000><t 1000><t 1000><t 1000>y",
        "<table border=2147483647><tr><td>x</td></tr></table>",
        "<table cellspacing=2147483647><tr><td>x</td><td>y</td></tr></table>",
        "<table><tr><td width=2147483647 height=2147483647>x</td></tr></table><hr>",
        "<table><tr><td height=2147483647>a</td></tr><tr><td height=2147483647>b</td></tr>"
        "</table>",
        "x<br 1000><br 1000><br 1000><br 1000><br 1000><br 1000>y",
    };
    for (const char* text : texts) {
        SIZE size = Prepare(text);
        EXPECT_GT(size.cx, 0) << text;
        EXPECT_GT(size.cy, 0) << text;
        EXPECT_LE(size.cx, HtmlExtent::kMax + 1) << text;
        EXPECT_LE(size.cy, HtmlExtent::kMax + 1) << text;
        canvas.Clear();
        RECT rect = {0, 0, canvas.Width(), size.cy};
        painter.DrawPreparedText(canvas.Dc(), &rect);
        RECT ink = canvas.InkBounds();
        if (!IsRectEmpty(&ink)) {
            EXPECT_LE(ink.bottom, size.cy) << text;
        }
    }
}

TEST_F(Hostile, FontsStopAtTheirBound)
{
    const char* texts[] = {
        "<font size=1000000>x</font>",
        "<font size=-1000000>x</font>",
        "<font size=1000000in>x</font>",
    };
    for (const char* text : texts) {
        SIZE size = Prepare(text);
        EXPECT_GT(size.cy, HtmlExtent::kMaxFontHeight / 2) << text;  // still a big font
        EXPECT_LE(size.cy, 2 * HtmlExtent::kMaxFontHeight) << text;
        RECT rect = {0, 0, canvas.Width(), size.cy};
        painter.DrawPreparedText(canvas.Dc(), &rect);
    }
}

TEST_F(Hostile, TablesDeeperThanTheBoundReadAsText)
{
    const int bound = CHtmlPainter::kMaxTableDepth;
    std::string deeper = Nested(bound + 8, "deep");
    SIZE size = Prepare(deeper.c_str());
    EXPECT_EQ(static_cast<size_t>(bound), painter.GetTableLayouts().size());
    RECT rect = {0, 0, size.cx, size.cy};
    painter.DrawPreparedText(canvas.Dc(), &rect);
    EXPECT_EQ(static_cast<size_t>(bound), painter.GetTableLayouts().size());
    RECT ink = canvas.InkBounds();
    EXPECT_FALSE(IsRectEmpty(&ink)) << "the innermost text still shows";

    // Thousands of levels neither recurse that deep nor lay out more tables.
    std::string abyss = Nested(5000, "x");
    Prepare(abyss.c_str());
    EXPECT_EQ(static_cast<size_t>(bound), painter.GetTableLayouts().size());

    // Within the bound every level is a table.
    std::string within = Nested(bound, "x");
    Prepare(within.c_str());
    EXPECT_EQ(static_cast<size_t>(bound), painter.GetTableLayouts().size());
}
