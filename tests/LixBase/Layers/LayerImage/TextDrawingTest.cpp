// Tab stops and vertical text drawn by our own layout.
#include "LayerImageFixture.h"
#include "TextDrawing.h"

using namespace Gdiplus;

namespace {

struct Canvas
{
    Bitmap bitmap;
    Graphics graphics;
    Font font;
    StringFormat format;
    SolidBrush brush;
    Canvas(int width, int height, INT flags)
        : bitmap(width, height, PixelFormat32bppARGB), graphics(&bitmap),
          font(L"Tahoma", 14, FontStyleRegular, UnitPixel), format(flags), brush(Color(255, 0, 0, 0))
    {
        graphics.Clear(Color(0, 0, 0, 0));
    }
    PixelBox Drawn(const wchar_t* text, const RectF& box)
    {
        graphics.Clear(Color(0, 0, 0, 0));
        CTextDrawing::DrawString(graphics, text, (int)wcslen(text), font, box, format, brush);
        return MatchingBounds(&bitmap, [](ARGB v) { return Channel(v, 24) > 60; });
    }
};

} // namespace

TEST_F(LayerImageTest, TabsJumpToTheirStops)
{
    Canvas canvas(200, 40, 0);
    REAL stops[4] = {30, 30, 30, 30};
    canvas.format.SetTabStops(0, 4, stops);
    struct Case
    {
        const wchar_t* text;
        int index;
        int stop;
    };
    const Case cases[] = {{L"\tX", 1, 30}, {L"ab\tX", 3, 30}, {L"\t\tX", 2, 60}, {L"abcdefghi\tX", 10, 90}};
    for (const Case& c : cases) {
        PixelBox x = canvas.Drawn(c.text + c.index, RectF(0, 0, 0, 0));
        PixelBox whole = canvas.Drawn(c.text, RectF(0, 0, 0, 0));
        EXPECT_NEAR(c.stop + x.left, whole.right - x.Width(), 1) << "X lands on its stop";
        RectF box;
        ASSERT_TRUE(CTextDrawing::MeasureCharacter(canvas.graphics, c.text, (int)wcslen(c.text), c.index,
                                                   canvas.font, PointF(0, 0), canvas.format, &box));
        EXPECT_NEAR(c.stop, box.X, 3);
        std::vector<RectF> all;
        CTextDrawing::MeasureCharacters(canvas.graphics, c.text, (int)wcslen(c.text), canvas.font,
                                        PointF(0, 0), canvas.format, &all);
        ASSERT_EQ(wcslen(c.text), all.size());
        EXPECT_EQ(box.X, all[c.index].X);
        EXPECT_GE(all[c.index - 1].X + all[c.index - 1].Width, c.stop - 1) << "the tab reaches its stop";
    }
    RectF lines;
    CTextDrawing::MeasureString(canvas.graphics, L"a\tb\nc", 5, canvas.font, RectF(0, 0, 0, 0),
                                canvas.format, &lines);
    EXPECT_NEAR(2 * canvas.font.GetHeight(&canvas.graphics), lines.Height, 0.01);
    EXPECT_GT(lines.Width, 30);
}

TEST_F(LayerImageTest, VerticalTextTurnsClockwiseInItsBox)
{
    Canvas canvas(40, 200, StringFormatFlagsDirectionVertical | StringFormatFlagsDirectionRightToLeft);
    canvas.format.SetAlignment(StringAlignmentNear);
    canvas.format.SetLineAlignment(StringAlignmentCenter);
    PixelBox text = canvas.Drawn(L"Turned text", RectF(0, 0, 40, 200));
    EXPECT_GT(text.Height(), 3 * text.Width());
    EXPECT_LT(text.top, 6) << "reading starts at the top";
    EXPECT_NEAR(20, (text.left + text.right) / 2, 3);
    RectF measured;
    CTextDrawing::MeasureString(canvas.graphics, L"Turned text", 11, canvas.font, RectF(0, 0, 40, 200),
                                canvas.format, &measured);
    EXPECT_GT(measured.Height, 3 * measured.Width);
    EXPECT_NEAR(text.Height(), measured.Height, 8);
}
