// Edit text: caret placement, click to caret, scroll zones, scrolling and the line mark.
#include "LayerImageFixture.h"

using namespace Gdiplus;

namespace {

const ARGB kCaretRed = 0xFFFF0000;

// An edit look without scroll zones, so that nothing scrolls unless a test asks for it.
struct Note
{
    CString text;
    CLayerImage image;
    Note(const char* initial, int width = 240, int height = 120)
        : text(initial), image(width, height, TRUE)
    {
        image.InitEditStyle(text, "Tahoma", 20, 0, 0, 0, 0, 255, 0, 0, 0);
        image.SetEditScrollSizes(0, 0);
        image.SetCaretPen(TRUE, 255, 255, 0, 0);
    }
    // Bounds of the caret line (its own colour over the white halo).
    PixelBox Caret(int caret)
    {
        image.SetEditText(text, caret);
        image.Render();
        return MatchingBounds(image.GetBitmap(), [](ARGB v) { return v == kCaretRed; });
    }
    int ClickAt(int x, int y)
    {
        image.SetClickPoint(x, y);
        image.Render();
        return image.GetEditCaret();
    }
};

} // namespace

TEST_F(LayerImageTest, CaretStandsBeforeItsCharacter)
{
    Note note("abc\ndef");
    PixelBox first = note.Caret(0), third = note.Caret(2), secondLine = note.Caret(5);
    ASSERT_FALSE(first.IsEmpty()) << "a caret at the start is still drawn";
    EXPECT_EQ(1, first.Width());
    EXPECT_GT(third.left, first.left + 10);
    EXPECT_GT(secondLine.top, first.bottom - 2) << "index 5 is on the second line";
    EXPECT_GT(secondLine.left, first.left) << "after the d";
    EXPECT_LT(secondLine.left, third.left);
    SavePicture("layerimage-edit-caret.png", note.image);

    Note empty("");
    EXPECT_FALSE(empty.Caret(0).IsEmpty());
    EXPECT_TRUE(note.Caret(-1).IsEmpty()) << "no caret index, no caret";
    note.image.SetCaretPen(FALSE, 255, 255, 0, 0);
    EXPECT_TRUE(note.Caret(2).IsEmpty());
}

TEST_F(LayerImageTest, ClickPutsTheCaretOnTheHitCharacter)
{
    Note note("abc\ndef");
    PixelBox e = note.Caret(5);
    int lineHeight = e.top; // the first line ends where the second line's caret starts
    ASSERT_GT(lineHeight, 10);
    // The caret sits one pixel before its character's box; the click is moved 5 pixels right.
    EXPECT_EQ(5, note.ClickAt(e.left - 2, e.top + 5));
    EXPECT_EQ(1, note.ClickAt(note.Caret(1).left - 2, 5));
    EXPECT_EQ(3, note.ClickAt(200, 5)) << "right of a line: its end";
    EXPECT_EQ(7, note.ClickAt(10, 110)) << "below the text: the end";
    EXPECT_EQ(7, note.ClickAt(-1, -1)) << "no click leaves the caret";
}

TEST_F(LayerImageTest, ClickCountsALeadingLineBreakAsALine)
{
    Note note("\nabc\ndef");
    PixelBox b = note.Caret(2);
    ASSERT_GT(b.top, 10) << "abc is on the second line";
    EXPECT_EQ(2, note.ClickAt(b.left - 2, b.top + 5)) << "the click lands on b, not on the next line";
    EXPECT_EQ(0, note.ClickAt(100, 3)) << "the empty first line";
}

TEST_F(LayerImageTest, FontWithoutHeightDoesNotDivideByZero)
{
    Note note("abc\ndef");
    note.image.SetEditFontSize(0);
    EXPECT_EQ(3, note.ClickAt(50, 50)) << "every click stays on the first line";
    note.image.SetEditFont("No Such Family");
    note.image.SetEditFontSize(20);
    EXPECT_EQ(3, note.ClickAt(50, 50));
    PixelBox caret = note.Caret(4);
    EXPECT_EQ(1, caret.left) << "without a measure the caret goes to (1, 2)";
    EXPECT_LE(caret.top, 3);
}

TEST_F(LayerImageTest, ScrollZonesAppearWhenTheTextOverflows)
{
    Note shortText("one", 120, 80);
    shortText.image.SetEditScrollSizes(6, 6);
    shortText.image.Render();
    EXPECT_FALSE(shortText.image.HasVScrollBar());
    EXPECT_FALSE(shortText.image.HasHScrollBar());

    Note tall("1\n2\n3\n4\n5\n6\n7\n8", 120, 80);
    tall.image.SetEditScrollSizes(6, 6);
    tall.image.SetEditScrollColor(255, 0, 0, 255);
    tall.image.Render();
    EXPECT_TRUE(tall.image.HasVScrollBar());
    EXPECT_FALSE(tall.image.HasHScrollBar());
    PixelBox zone = MatchingBounds(tall.image.GetBitmap(), [](ARGB v) { return v == 0xFF0000FF; });
    EXPECT_EQ(114, zone.left);
    EXPECT_EQ(120, zone.right);
    EXPECT_EQ(0, zone.top);
    EXPECT_EQ(80, zone.bottom) << "zone and corner reach the bottom";
}

TEST_F(LayerImageTest, ScrollPercentsAndWheelOffsetMoveTheText)
{
    Note tall("top\n2\n3\n4\n5\n6\n7\nend", 120, 80);
    tall.image.SetEditScrollSizes(0, 6);
    tall.image.Render();
    PixelBox atTop = OpaqueBounds(tall.image, 128);
    tall.image.SetScrollPercents(-1, 100);
    EXPECT_FALSE(tall.image.IsValid()) << "a zone is shown, so the percents redraw";
    tall.image.Render();
    PixelBox atBottom = OpaqueBounds(tall.image, 128);
    EXPECT_LT(atBottom.top, atTop.top + 1);
    EXPECT_GE(atBottom.bottom, 70) << "the last line meets the bottom";

    tall.image.SetScrollPercents(-1, 0);
    tall.image.SetScrollLineOffset(-1000);
    tall.image.Render();
    EXPECT_EQ(0, tall.image.GetScrollLineOffset()) << "the top line stays at the top";
    tall.image.SetScrollLineOffset(1000);
    tall.image.Render();
    int bottomMost = tall.image.GetScrollLineOffset();
    EXPECT_GT(bottomMost, 0);
    EXPECT_LT(bottomMost, 1000);
    tall.image.SetScrollPercents(-1, 50);
    EXPECT_EQ(0, tall.image.GetScrollLineOffset()) << "new percents drop the wheel offset";
}

TEST_F(LayerImageTest, LineMarkFillsWithoutCaretAndFramesWithIt)
{
    Note note("abc\ndef");
    note.image.SetLineMark(TRUE, 255, 0, 200, 0);
    auto marked = [](ARGB v) { return v == 0xFF00C800; };
    note.Caret(5);
    PixelBox framed = MatchingBounds(note.image.GetBitmap(), marked);
    EXPECT_EQ(0, framed.left);
    EXPECT_EQ(240, framed.right);
    EXPECT_NE(0xFF00C800u, PixelAt(note.image, 120, (framed.top + framed.bottom) / 2))
        << "a frame is hollow";
    note.image.SetCaretPen(FALSE, 0, 0, 0, 0);
    note.Caret(5);
    EXPECT_EQ(0xFF00C800u, PixelAt(note.image, 200, (framed.top + framed.bottom) / 2))
        << "without caret the line is filled";
}

TEST_F(LayerImageTest, EditMarginsWithoutRoomSwitchTheTextOff)
{
    Note note("abc");
    note.image.SetEditMargins(120, 0, 120, 0);
    note.image.Render();
    EXPECT_TRUE(OpaqueBounds(note.image).IsEmpty());
    note.image.SetEditMargins(10, 10, 10, 10);
    note.image.Render();
    EXPECT_TRUE(OpaqueBounds(note.image).IsEmpty()) << "only InitEditStyle switches it on again";
}

// The horizontal zone's height is bounded by the box's height, the vertical zone's width by
// its width: a wide box has room for a wide zone, a high box for a high one.
TEST_F(LayerImageTest, ScrollZoneSizesAreBoundedByTheirOwnDimension)
{
    struct Case
    {
        const char* text;
        int width, height, hZone, vZone;
        PixelBox zone;  // only the edge the zone's size sets is checked
    };
    const Case cases[] = {
        {"1\n2\n3\n4\n5\n6", 200, 40, 0, 150, {200 - 150, 0, 200, 40}},
        {"a long line that cannot fit", 40, 200, 150, 0, {0, 200 - 150, 40, 200}},
    };
    for (const Case& c : cases) {
        Note note(c.text, c.width, c.height);
        note.image.SetEditScrollSizes(c.hZone, c.vZone);
        note.image.SetEditScrollColor(255, 0, 0, 255);
        note.image.Render();
        PixelBox zone = MatchingBounds(note.image.GetBitmap(), [](ARGB v) { return v == 0xFF0000FF; });
        if (c.vZone > 0) {
            EXPECT_TRUE(note.image.HasVScrollBar()) << c.text;
            EXPECT_EQ(c.zone.left, zone.left) << c.text;
        } else {
            EXPECT_TRUE(note.image.HasHScrollBar()) << c.text;
            EXPECT_EQ(c.zone.top, zone.top) << c.text;
        }
    }
}
