// Tables: the tag searches, grid sizes, spans, padding, spacing, borders, stretching,
// alignment, nesting, and tables whose closing tags are missing. Cells are sized by their
// width and height attributes, so the geometry does not depend on fonts.
#include <gtest/gtest.h>
#include "HtmlCanvas.h"
#include "HtmlPainter.h"
#include <vector>

namespace {

class Tables : public testing::Test
{
protected:
    SIZE Prepare(const char* text)
    {
        SIZE size;
        painter.PrepareText(canvas.Dc(), text, &size);
        return size;
    }

    void Draw(int width)
    {
        RECT rect = {0, 0, width, 0};
        canvas.Clear();
        painter.DrawPreparedText(canvas.Dc(), &rect);
    }

    const HtmlTableLayout& Table(size_t index)
    {
        return painter.GetTableLayouts().at(index);
    }

    HtmlCanvas canvas{300, 200};
    CHtmlPainter painter;
};

TEST_F(Tables, SearchesMoveForwardOrEndAtTheText)
{
    struct Case
    {
        const char* text;
        int start;
        void (*find)(const CString&, int&);
        int expected;  // -1: the end of the text
    };
    const Case cases[] = {
        {"abc<table>", 3, CHtmlPainter::FindTableEnd, -1},
        {"<table>", 0, CHtmlPainter::FindTableEnd, -1},
        {"<table><table></table></table>x", 0, CHtmlPainter::FindTableEnd, 22},
        {"<table></table><table></table>", 0, CHtmlPainter::FindTableEnd, 7},
        {"<tr><td>a", 0, CHtmlPainter::FindRowEnd, -1},
        {"<tr><td>a</tr>", 0, CHtmlPainter::FindRowEnd, 9},
        {"<tr><table><tr></tr></table></tr>", 0, CHtmlPainter::FindRowEnd, 28},
        {"<td>a", 0, CHtmlPainter::FindCellEnd, -1},
        {"<td><table><td>x</td></table>b</td>", 0, CHtmlPainter::FindCellEnd, 30},
        {"<td><table><td>x</td>", 0, CHtmlPainter::FindCellEnd, -1},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        int position = c.start;
        c.find(text, position);
        EXPECT_EQ(c.expected < 0 ? text.GetLength() : c.expected, position) << c.text;
    }
    CString literal("<<table>");
    int position = 0;
    EXPECT_FALSE(CHtmlPainter::FindTagStart(literal, position, "table"));
    EXPECT_EQ(literal.GetLength(), position);
}

TEST_F(Tables, UnterminatedTablesEndAtTheEndOfTheText)
{
    const char* const texts[] = {
        "abc<table>", "abc<table", "<table><tr>", "<table><tr><td>x",
        "<table><tr><td>a<tr><td>b", "<table><tr><td><table><tr><td>deep", "x</table>y<table><tr",
    };
    for (const char* text : texts) {
        SIZE size = Prepare(text);
        EXPECT_GT(size.cx, 0) << text;
        Draw(200);
        Draw(5);
    }
}

TEST_F(Tables, OneCellWithPaddingAndBorder)
{
    SIZE plain = Prepare("<table><tr><td width=50 height=16></td></tr></table>");
    EXPECT_EQ(54 + 1, plain.cx);
    EXPECT_EQ(20 + 1, plain.cy);
    EXPECT_EQ(54, Table(0).cells[0][0].cellWidth);
    EXPECT_EQ(20, Table(0).cells[0][0].cellHeight);

    SIZE bordered = Prepare("<table border=1><tr><td width=50 height=16></td></tr></table>");
    EXPECT_EQ(56, Table(0).cells[0][0].cellWidth);
    EXPECT_EQ(22, Table(0).cells[0][0].cellHeight);
    EXPECT_EQ(58 + 1, bordered.cx);
    EXPECT_EQ(24 + 1, bordered.cy);
}

TEST_F(Tables, OpenColumnsStretchToTheDrawingWidth)
{
    Prepare("<table border=1><tr><td height=16></td></tr></table>");
    Draw(100);
    EXPECT_EQ(98, Table(0).columnWidths[0]);
    // A frame's right and bottom lines stand on the rectangle's right and bottom coordinates.
    RECT ink = canvas.InkBounds();
    EXPECT_EQ(0, ink.left);
    EXPECT_EQ(100 + 1, ink.right);
    EXPECT_EQ(0, ink.top);
    EXPECT_EQ(24 + 1, ink.bottom);
}

TEST_F(Tables, FixedColumnsKeepTheirWidthAndFollowTheAlignment)
{
    const struct { const char* align; int left; } cases[] = {
        {"left", 0}, {"center", (200 - 62) / 2}, {"right", 200 - 62}};
    for (const auto& c : cases) {
        CString text;
        text.Format("<table border=1 align=%s cellpadding=0><tr><td width=58 height=10></td></tr></table>",
                    c.align);
        Prepare(text);
        Draw(200);
        RECT ink = canvas.InkBounds();
        EXPECT_EQ(c.left, ink.left) << c.align;
        EXPECT_EQ(c.left + 62 + 1, ink.right) << c.align;  // 58 + 2 cell border + 2 table border
        EXPECT_TRUE(Table(0).columnFixed[0]);
    }
}

TEST_F(Tables, SpacingSeparatesCells)
{
    Prepare("<table cellspacing=4 cellpadding=0><tr><td width=10 height=5></td>"
            "<td width=20><a href=x>x</a></td></tr></table>");
    ASSERT_EQ(2, Table(0).Columns());
    EXPECT_EQ(10, Table(0).columnWidths[0]);
    EXPECT_EQ(20, Table(0).columnWidths[1]);
    Draw(200);
    ASSERT_EQ(1u, painter.GetHotAreas().size());
    EXPECT_EQ(4 + (4 + 10 + 1), painter.GetHotAreas()[0].rect.left);
}

TEST_F(Tables, SpansSpreadTheirNeed)
{
    Prepare("<table cellpadding=0><tr><td width=10></td><td width=10></td></tr>"
            "<tr><td colspan=2 width=25></td></tr></table>");
    EXPECT_EQ(12, Table(0).columnWidths[0]);
    EXPECT_EQ(13, Table(0).columnWidths[1]);
    EXPECT_EQ(-1, Table(0).cells[1][1].colSpan);

    Prepare("<table cellpadding=0><tr><td rowspan=2 height=25></td><td height=10></td></tr>"
            "<tr><td height=10></td></tr></table>");
    ASSERT_EQ(2, Table(0).Columns());
    EXPECT_EQ(13, Table(0).rowHeights[0]);
    EXPECT_EQ(12, Table(0).rowHeights[1]);
    EXPECT_EQ(-1, Table(0).cells[1][0].rowSpan);   // covered by the spanning cell
    EXPECT_EQ(1, Table(0).cells[1][1].colSpan);    // the second row's cell moved past it
}

TEST_F(Tables, SpansPastTheGridAreCutAndTheGridIsBounded)
{
    Prepare("<table><tr><td colspan=3 width=30></td></tr><tr><td rowspan=9></td><td></td></tr></table>");
    ASSERT_EQ(3, Table(0).Columns());
    EXPECT_EQ(3, Table(0).cells[0][0].colSpan);
    EXPECT_EQ(1, Table(0).cells[1][0].rowSpan);  // cut at the last row

    Prepare("<table><tr><td colspan=99999999></td><td>x</td></tr>"
            "<tr><td rowspan=2000000000 colspan=70000></td></tr></table>");
    const HtmlTableLayout& layout = Table(0);
    EXPECT_LE(static_cast<long long>(layout.Columns()) * layout.Rows(), 1 << 14);
    EXPECT_EQ(2, layout.Rows());
    Draw(300);
}

TEST_F(Tables, BorderKinds)
{
    SIZE doubled = Prepare("<table border=3 borderstyle=double cellpadding=0>"
                           "<tr><td width=10 height=10></td></tr></table>");
    // A double border counts 1-pixel lines three times on each side; the cell inherits 1.
    EXPECT_EQ(10 + 2 + 6 + 1, doubled.cx);

    SIZE thick = Prepare("<table border=3 cellpadding=0><tr><td width=10 height=10></td></tr></table>");
    EXPECT_EQ(10 + 2 + 6 + 1, thick.cx);
    SIZE cellBorder = Prepare("<table cellpadding=0><tr><td border=3 width=10 height=10></td></tr></table>");
    EXPECT_EQ(10 + 2 + 1, cellBorder.cx);
    SIZE dashed = Prepare("<table border=3 borderstyle=dashed cellpadding=0>"
                          "<tr><td width=10 height=10></td></tr></table>");
    EXPECT_EQ(10 + 2 + 2 + 1, dashed.cx);
}

TEST_F(Tables, NestedTablesAddToTheirCell)
{
    SIZE size = Prepare("<table cellpadding=0><tr><td>"
                        "<table cellpadding=1><tr><td width=30 height=12></td></tr></table>"
                        "</td></tr></table>");
    ASSERT_EQ(2u, painter.GetTableLayouts().size());
    EXPECT_EQ(32, Table(1).columnWidths[0]);
    EXPECT_EQ(32, Table(0).cells[0][0].contentWidth);
    EXPECT_EQ(14, Table(0).cells[0][0].contentHeight);
    EXPECT_EQ(32 + 1, size.cx);
    Draw(200);
    EXPECT_EQ(200, Table(0).columnWidths[0]);
}

TEST_F(Tables, TextAroundTablesAndUpperCaseTags)
{
    Prepare("above<table><tr><td width=10 height=10></td></tr></table>below");
    EXPECT_EQ(1u, painter.GetTableLayouts().size());
    EXPECT_EQ(2u, painter.GetLineRecords().size());  // "</table>" is an ignored tag of "below"

    Prepare("<TABLE><TR><TD>x</TD></TR></TABLE>");
    EXPECT_TRUE(painter.GetTableLayouts().empty());
}

TEST_F(Tables, BackgroundFillsTheTable)
{
    Prepare("<table bgcolor=#0000ff cellpadding=0 cellspacing=0><tr><td width=40 height=20></td></tr></table>");
    Draw(40);
    EXPECT_EQ(0x0000FFu, canvas.Pixel(20, 10));
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(20, 30));
    // "transparent" turns the fill off again.
    Prepare("<table bgcolor=#0000ff bgeffect=transparent><tr><td width=40 height=20></td></tr></table>");
    Draw(40);
    EXPECT_FALSE(canvas.HasInk({0, 0, 40, 20}));
}

// The colours met along a row of pixels, each run of one colour once.
std::vector<DWORD> ColourRuns(const HtmlCanvas& canvas, int y, int width)
{
    std::vector<DWORD> runs;
    for (int x = 0; x < width; ++x)
        if (runs.empty() || runs.back() != canvas.Pixel(x, y)) runs.push_back(canvas.Pixel(x, y));
    return runs;
}

// The table stands out: light on its top and left, dark on its bottom and right; its cells sink
// in, with the same colours the other way round.
TEST_F(Tables, TableAndCellBordersTakeTheLightAndDarkSidesInTurn)
{
    const DWORD light = 0xFF0000, dark = 0x0000FF, white = 0xFFFFFF;
    SIZE size = Prepare("<table border=2 bordercolorlight=#ff0000 bordercolordark=#0000ff cellpadding=0 "
                        "cellspacing=3><tr><td width=40 height=20></td></tr></table>");
    Draw(size.cx);
    std::vector<DWORD> across = ColourRuns(canvas, size.cy / 2, size.cx);
    // The measured size keeps one more pixel past the frame.
    EXPECT_EQ((std::vector<DWORD>{light, white, dark, white, light, white, dark, white}), across);
    std::vector<DWORD> down;
    for (int y = 0; y < size.cy; ++y)
        if (down.empty() || down.back() != canvas.Pixel(size.cx / 2, y)) down.push_back(canvas.Pixel(size.cx / 2, y));
    EXPECT_EQ((std::vector<DWORD>{light, white, dark, white, light, white, dark, white}), down);
}

TEST_F(Tables, PlainColourForBordersAndFills)
{
    painter.EnableMarkupColors(FALSE);
    painter.SetPlainColor(RGB(10, 20, 30));
    Prepare("<table border=1 bordercolor=red bgcolor=blue cellpadding=0 cellspacing=0>"
            "<tr><td width=40 height=20></td></tr></table>");
    Draw(42);
    EXPECT_EQ(0x0A141Eu, canvas.Pixel(0, 10));   // the table's frame
    EXPECT_EQ(0x0A141Eu, canvas.Pixel(20, 10));  // the fill
}

} // namespace
