// The flow layout: wrapping, cutting long words, alignment and justification, tabs, rules and
// the agreement of drawing passes with the measuring pass.
#include <gtest/gtest.h>
#include "HtmlCanvas.h"
#include "HtmlPainter.h"

namespace {

class Layout : public testing::Test
{
protected:
    SIZE Prepare(const char* text, int maxWidth)
    {
        painter.SetMaxWidth(maxWidth);
        SIZE size;
        painter.PrepareText(canvas.Dc(), text, &size);
        return size;
    }

    void Draw(int left, int top, int width)
    {
        RECT rect = {left, top, left + width, top};
        painter.DrawPreparedText(canvas.Dc(), &rect);
    }

    HtmlCanvas canvas{400, 400};
    CHtmlPainter painter;
};

const char kLongWords[] =
    "Antidisestablishmentarianism and floccinaucinihilipilification, well-known "
    "words; short ones: a, an, the. Pneumonoultramicroscopicsilicovolcanoconiosis!";

TEST_F(Layout, NothingWrapsWithoutMaximumWidth)
{
    SIZE size = Prepare(kLongWords, 0);
    ASSERT_EQ(1u, painter.GetLineRecords().size());
    EXPECT_EQ(BodyTextWidth(canvas.Dc(), kLongWords) + 1, size.cx);
    EXPECT_EQ(painter.GetLineRecords()[0].lineWidth, size.cx - 1);
}

TEST_F(Layout, WrappedLinesStayInsideTheWidth)
{
    SIZE size = Prepare(kLongWords, 90);
    const auto& lines = painter.GetLineRecords();
    ASSERT_GT(lines.size(), 5u);
    EXPECT_LE(size.cx, 91);
    int height = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GT(lines[i].lineWidth, 0) << "line " << i;
        EXPECT_LE(lines[i].lineWidth, 90) << "line " << i;
        EXPECT_EQ(i + 1 < lines.size(), lines[i].softBreak != FALSE) << "line " << i;
        height += lines[i].lineHeight;
    }
    EXPECT_EQ(height + 1, size.cy);
}

TEST_F(Layout, HyphenStaysAtTheLineEnd)
{
    int well = BodyTextWidth(canvas.Dc(), "well-");
    Prepare("well-known", std::max(well, BodyTextWidth(canvas.Dc(), "known")) + 2);
    const auto& lines = painter.GetLineRecords();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(well, lines[0].lineWidth);
    EXPECT_EQ(BodyTextWidth(canvas.Dc(), "known"), lines[1].lineWidth);
}

TEST_F(Layout, WordWiderThanTheLineIsCutByCharacters)
{
    const char word[] = "abcdefghijklmnopqrstuvwxyz";
    Prepare(word, 30);
    const auto& lines = painter.GetLineRecords();
    ASSERT_GT(lines.size(), 3u);
    for (const HtmlLineRecord& line : lines) {
        EXPECT_GT(line.lineWidth, 0);
        EXPECT_LE(line.lineWidth, 30);
    }
    // A word that does not fit on a line already holding text moves whole.
    Prepare("ab abcdefghijklmnopqrstuvwxyz", 30);
    EXPECT_EQ(BodyTextWidth(canvas.Dc(), "ab"), painter.GetLineRecords()[0].lineWidth);

    // One character at the least, even where not one fits.
    Prepare("WWW", 3);
    EXPECT_EQ(3u, painter.GetLineRecords().size());
}

TEST_F(Layout, DrawingPassesMeetTheMeasuredLines)
{
    const char* const aligns[] = {"left", "center", "right", "justify"};
    const int widths[] = {0, 25, 60, 140};
    for (const char* align : aligns) {
        CString text;
        text.Format("<%s>%s<br>x<t>y <b>bold</b> end</%s>", align, kLongWords, align);
        for (int width : widths) {
            SIZE size = Prepare(text, width);
            int measured = static_cast<int>(painter.GetLineRecords().size());
            ASSERT_EQ(measured, painter.GetPassLineCount());
            // Owners draw into the reported size, capped at the wrapping width.
            int drawWidth = width != 0 ? width : size.cx;
            canvas.Clear();
            Draw(0, 0, drawWidth);
            EXPECT_EQ(measured, painter.GetPassLineCount()) << align << " " << width;
            RECT ink = canvas.InkBounds();
            EXPECT_LE(ink.right, size.cx + 2) << align << " " << width;  // glyph overhang
            EXPECT_LE(ink.bottom, size.cy + 1) << align << " " << width;
            // Narrower than measured: lines without records still end, and are drawn.
            Draw(0, 0, 12);
            EXPECT_GT(painter.GetPassLineCount(), 0);
        }
    }
}

TEST_F(Layout, CentredAndRightLongWordsEndInBothPasses)
{
    for (const char* align : {"center", "right"}) {
        CString text;
        text.Format("<%s>Pneumonoultramicroscopicsilicovolcanoconiosis</%s>", align, align);
        SIZE size = Prepare(text, 40);
        int measured = static_cast<int>(painter.GetLineRecords().size());
        ASSERT_GT(measured, 2);
        Draw(0, 0, 40);
        EXPECT_EQ(measured, painter.GetPassLineCount()) << align;
        RECT ink = canvas.InkBounds();
        EXPECT_GE(ink.left, 0);
        EXPECT_LE(ink.right, size.cx);
    }
}

TEST_F(Layout, JustifiedLinesFillTheWidth)
{
    Prepare("<justify><a href=x>aaa bbb ccc ddd eee fff ggg hhh iii</a></justify>", 100);
    const auto& lines = painter.GetLineRecords();
    ASSERT_GE(lines.size(), 2u);
    Draw(10, 0, 100);
    // Per line: the right edge of its last piece.
    std::vector<int> rightEdge(lines.size(), 0), lineOf;
    int line = -1, lastTop = -1000;
    for (const HtmlHotArea& area : painter.GetHotAreas()) {
        if (area.rect.top != lastTop) {
            ++line;
            lastTop = area.rect.top;
        }
        ASSERT_LT(line, static_cast<int>(lines.size()));
        rightEdge[line] = std::max(rightEdge[line], static_cast<int>(area.rect.right));
    }
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(110, rightEdge[i]) << "line " << i;
    EXPECT_EQ(10 + lines.back().lineWidth, rightEdge.back());
}

TEST_F(Layout, AlignedLinesStartWhereTheirWidthSays)
{
    const struct { const char* tag; int expectedLeft; } cases[] = {
        {"left", 0}, {"center", -1}, {"right", -2}};
    for (const auto& c : cases) {
        CString text;
        text.Format("<%s><a href=x>word</a></%s>", c.tag, c.tag);
        Prepare(text, 0);
        int width = painter.GetLineRecords()[0].lineWidth;
        Draw(0, 0, 200);
        ASSERT_EQ(1u, painter.GetHotAreas().size());
        int expected = c.expectedLeft == 0 ? 0 : (c.expectedLeft == -1 ? (200 - width) / 2 : 200 - width);
        EXPECT_EQ(expected, painter.GetHotAreas()[0].rect.left) << c.tag;
    }
}

TEST_F(Layout, TabStops)
{
    Prepare("<t><a href=x>x</a>", 0);
    Draw(0, 0, 300);
    ASSERT_EQ(1u, painter.GetHotAreas().size());
    EXPECT_EQ(32, painter.GetHotAreas()[0].rect.left);

    // A ten-pixel rule, then two tabs: the next stop at 32, one more at 64.
    Prepare("<hr width=10 size=0><t=2><a href=x>x</a>", 0);
    Draw(0, 0, 300);
    ASSERT_EQ(1u, painter.GetHotAreas().size());
    EXPECT_EQ(64, painter.GetHotAreas()[0].rect.left);
}

TEST_F(Layout, PercentRuleOnACentredLine)
{
    Prepare("<center><hr width=50%></center>", 0);
    ASSERT_EQ(1u, painter.GetLineRecords().size());
    EXPECT_EQ(1, painter.GetLineRecords()[0].lineWidth);
    EXPECT_EQ(50, painter.GetLineRecords()[0].percentWidth);
    canvas.Clear();
    Draw(0, 0, 200);
    RECT ink = canvas.InkBounds();
    EXPECT_EQ(49, ink.left);
    EXPECT_NEAR(149, ink.right, 1);
}

TEST_F(Layout, TextTransforms)
{
    painter.SetStyleSheet("body {font-size:10pt; font-family:verdana}\n"
                          ".up {text-transform:uppercase} .cap {text-transform:capitalize}");
    EXPECT_EQ(BodyTextWidth(canvas.Dc(), "ABC DEF") + 1, Prepare("<span class=up>abc def</span>", 0).cx);
    EXPECT_EQ(BodyTextWidth(canvas.Dc(), "Abc Def") + 1, Prepare("<span class=cap>aBC dEF</span>", 0).cx);
}

TEST_F(Layout, LineHeightsFollowTheTallestItem)
{
    Prepare("small<font size=7>BIG</font><br>small", 0);
    const auto& lines = painter.GetLineRecords();
    ASSERT_EQ(2u, lines.size());
    EXPECT_GT(lines[0].lineHeight, lines[1].lineHeight + 15);
    EXPECT_GT(lines[0].lineDescent, 0);
}


TEST_F(Layout, ResourceStrings)
{
    EXPECT_EQ(BodyTextWidth(canvas.Dc(), "resource text") + 1, Prepare("<string idres=101>", 0).cx);
    EXPECT_EQ(BodyTextWidth(canvas.Dc(), "a") + 1, Prepare("a<string idres=0><string iddll=999>", 0).cx);
    Prepare("<a href=x><string idres=101></a>", 0);
    Draw(0, 0, 200);
    ASSERT_EQ(1u, painter.GetHotAreas().size());
    EXPECT_EQ(BodyTextWidth(canvas.Dc(), "resource text"), painter.GetHotAreas()[0].rect.right);
}


TEST_F(Layout, VerticalAlignmentOfSmallTextOnATallLine)
{
    Prepare("<font size=7>BIG</font><top><a href=t>t</a></top><vcenter><a href=m>m</a></vcenter>"
            "<bottom><a href=b>b</a></bottom><a href=l>l</a>", 0);
    const HtmlLineRecord& line = painter.GetLineRecords().at(0);
    Draw(0, 0, 300);
    const auto& areas = painter.GetHotAreas();
    ASSERT_EQ(4u, areas.size());
    int top = areas[0].rect.top, middle = areas[1].rect.top, bottom = areas[2].rect.top,
        baseline = areas[3].rect.top;
    EXPECT_EQ(0, top);
    EXPECT_GT(middle, top);
    EXPECT_GT(baseline, middle);
    EXPECT_GT(bottom, baseline);
    // Baseline text stands on the line's baseline, bottom text on its bottom edge.
    EXPECT_EQ(line.lineDescent, bottom - baseline);
}

} // namespace
