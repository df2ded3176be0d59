#include <gtest/gtest.h>
#include "EffectPainter.h"
#include "EffectTestSupport.h"
#include <set>

using EffectTest::Rgb;

namespace {

const DWORD Ground = 0x00204060;

// A random source that always answers the same value.
CEffectPainter::RandomSource Constant(int value)
{
    return [value]() { return value; };
}

} // namespace

TEST(EffectPixels, ArithmeticOnDibPixels)
{
    struct Case { DWORD result, expected; const char* what; };
    const Case cases[] = {
        { CEffectPainter::Lighten(0x00c86400, 0.25), 0x00fa7d00, "lighten 0.25" },
        { CEffectPainter::Lighten(0x00c86400, 1.0), 0x00ffc800, "lighten clamps at 255" },
        { CEffectPainter::Lighten(0x80c86400, 0.0), 0x80c86400, "lighten 0 leaves the pixel" },
        { CEffectPainter::Lighten(0x80c86400, 1.5), 0x80c86400, "lighten above 1 leaves it" },
        { CEffectPainter::Darken(0x00c86400, 0.75), 0x00964b00, "darken 0.75" },
        { CEffectPainter::Darken(0x80c86400, 0.0), 0x00000000, "darken 0 is black" },
        { CEffectPainter::Darken(0x80c86400, 1.0), 0x80c86400, "darken 1 leaves the pixel" },
        { CEffectPainter::Darken(0x80c86400, -0.5), 0x80c86400, "negative darken leaves it" },
        { CEffectPainter::ToGrey(0xffff0000), 0x004c4c4c, "grey of red" },
        { CEffectPainter::ToGrey(0x00c86432), 0x007c7c7c, "grey of (200, 100, 50)" },
        { CEffectPainter::Invert(0xff102030), 0x00efdfcf, "invert" },
        { CEffectPainter::Mix(0x00000000, 0.5, 0x00ffffff, 0.5), 0x007f7f7f, "half black" },
        { CEffectPainter::Mix(0x00ff0000, 1.0, 0x000000ff, 1.0), 0x00ff00ff, "sum" },
        { CEffectPainter::Mix(0x00ff0000, 2.0, 0x00000000, 0.0), 0x00ff0000, "clamped" },
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.result) << c.what;
}

TEST(EffectGradient, BandsFollowTheSixtyFourStepRule)
{
    CEffectPainter painter;
    CPixelBuffer canvas;
    EffectTest::MakeCanvas(canvas, 640, 2, Ground);
    RECT rect = { 0, 0, 640, 2 };
    painter.FillGradient(canvas.GetDC(), &rect, RGB(0, 0, 0), RGB(255, 255, 255), TRUE);
    EXPECT_EQ(0x000000u, Rgb(canvas, 0, 0));
    EXPECT_EQ(0x000000u, Rgb(canvas, 9, 1));
    EXPECT_EQ(0x030303u, Rgb(canvas, 10, 0));       // each band 10 pixels
    EXPECT_EQ(0x7f7f7fu, Rgb(canvas, 320, 0));      // band 32
    EXPECT_EQ(0xfbfbfbu, Rgb(canvas, 639, 1));      // the last band stops short of white

    // 32 pixels: 32 one-pixel bands, every second band empty.
    EffectTest::MakeCanvas(canvas, 40, 32, Ground);
    RECT tall = { 4, 0, 36, 32 };
    painter.FillGradient(canvas.GetDC(), &tall, RGB(0, 0, 0), RGB(0, 0, 255), FALSE);
    std::set<DWORD> colours;
    for (int y = 0; y < 32; ++y) colours.insert(Rgb(canvas, 4, y));
    EXPECT_EQ(32u, colours.size());
    EXPECT_EQ(0x00000bu, Rgb(canvas, 20, 1));  // band 3: the even bands are empty
    EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, tall, Ground));
}

TEST(EffectFill, GradientFamiliesMeetTheirColoursAtTheEdgesAndMiddle)
{
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    struct Case { int effect; bool horizontal; DWORD start, middle, end; };
    const Case cases[] = {
        { EFFECT_HGRADIENT, true, 0xff0000, 0x7f007f, 0x0300fb },
        { EFFECT_VGRADIENT, false, 0xff0000, 0x7f007f, 0x0300fb },
        { EFFECT_HCGRADIENT, true, 0xff0000, 0x0000ff, 0xfb0003 },
        { EFFECT_VCGRADIENT, false, 0xff0000, 0x0000ff, 0xfb0003 },
        { EFFECT_3HGRADIENT, true, 0xff0000, 0x00ff00, 0x0003fb },
        { EFFECT_3VGRADIENT, false, 0xff0000, 0x00ff00, 0x0003fb },
    };
    for (const Case& c : cases) {
        CEffectPainter painter;
        CPixelBuffer canvas;
        EffectTest::MakeCanvas(canvas, 140, 140, Ground);
        RECT rect = { 6, 6, 134, 134 };  // 128 pixels: 2 per band, 1 per band in the halves
        painter.FillEffect(canvas.GetDC(), c.effect, &rect, red, green, blue, 5, 0);
        auto at = [&](int along) {
            return c.horizontal ? Rgb(canvas, along, 70) : Rgb(canvas, 70, along);
        };
        EXPECT_EQ(c.start, at(6)) << c.effect;
        EXPECT_EQ(c.middle, at(70)) << c.effect;
        EXPECT_EQ(c.end, at(133)) << c.effect;
        EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, rect, Ground)) << c.effect;
    }
}

TEST(EffectFill, UnknownIdsFillSolidWithTheFirstColour)
{
    for (int effect : { 0, -1, 16, 1000 }) {
        CEffectPainter painter;
        CPixelBuffer canvas;
        EffectTest::MakeCanvas(canvas, 10, 10, Ground);
        RECT rect = { 2, 3, 7, 9 };
        painter.FillEffect(canvas.GetDC(), effect, &rect, RGB(1, 2, 3), RGB(9, 9, 9),
                           RGB(8, 8, 8), 5, 0);
        EXPECT_EQ(0x010203u, Rgb(canvas, 2, 3)) << effect;
        EXPECT_EQ(0x010203u, Rgb(canvas, 6, 8)) << effect;
        EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, rect, Ground)) << effect;
    }
}

// Every effect on empty, one-pixel and five-pixel rectangles, including the textures'
// bevels and strokes that divide by the size: no crash, nothing drawn outside, nothing at all
// for an empty rectangle, and one flat colour when all three colours agree.
TEST(EffectFill, EveryEffectOnDegenerateAndSmallRectangles)
{
    const SIZE sizes[] = { { 0, 0 }, { 0, 5 }, { 5, 0 }, { 1, 1 }, { 1, 5 }, { 5, 1 },
                           { 2, 2 }, { 5, 5 }, { 6, 2 }, { -3, 4 } };
    const COLORREF flat = RGB(90, 160, 30);
    for (int effect = 0; effect <= EFFECT_LAST + 1; ++effect) {
        for (const SIZE& size : sizes) {
            for (int granularity : { 0, 5, 127, 255, 0x1ff }) {
                CEffectPainter painter;
                CPixelBuffer canvas;
                EffectTest::MakeCanvas(canvas, 12, 12, Ground);
                RECT rect = { 3, 4, 3 + size.cx, 4 + size.cy };
                painter.FillEffect(canvas.GetDC(), effect, &rect, flat, flat, flat, granularity,
                                   0);
                SCOPED_TRACE(testing::Message() << "effect " << effect << " size " << size.cx
                                                << "x" << size.cy << " granularity "
                                                << granularity);
                EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, rect, Ground));
                for (int y = rect.top; y < rect.bottom; ++y)
                    for (int x = rect.left; x < rect.right; ++x)
                        ASSERT_EQ(EffectTest::PixelOf(flat), Rgb(canvas, x, y));
            }
        }
    }
}

TEST(EffectTexture, HugeWidthsAndHeightsNeverDivideByZero)
{
    CEffectPainter painter;
    const RECT shapes[] = { { 0, 0, 40000, 1 }, { 0, 0, 1, 40000 }, { 0, 0, 40000, 2 } };
    for (int effect = EFFECT_NOISE; effect <= EFFECT_LAST; ++effect)
        for (const RECT& rect : shapes) {
            painter.FillTexture(&rect, effect, 5, 0, RGB(255, 0, 0), RGB(0, 255, 0),
                                RGB(0, 0, 255));
            EXPECT_FALSE(painter.GetPaletteBitmap().IsEmpty()) << effect;
        }
}

TEST(EffectTexture, PaletteRunsFromTheThirdColourThroughTheSecondToTheFirst)
{
    CEffectPainter painter;
    RECT rect = { 0, 0, 4, 4 };
    painter.FillTexture(&rect, EFFECT_NOISE, 0, 0, RGB(255, 0, 0), RGB(0, 255, 0),
                        RGB(0, 0, 255));
    CPaletteBitmap& bitmap = painter.GetPaletteBitmap();
    EXPECT_EQ(RGB(0, 0, 255), bitmap.GetPaletteEntry(0));
    EXPECT_EQ(RGB(0, 127, 127), bitmap.GetPaletteEntry(64));
    EXPECT_EQ(RGB(1, 253, 0), bitmap.GetPaletteEntry(128));  // written twice, ends near c2
    EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPaletteEntry(255));

    painter.FillTexture(&rect, EFFECT_VBUMP, 0, 100, RGB(255, 0, 0), RGB(0, 255, 0),
                        RGB(0, 0, 255));
    for (int i = 0; i < 256; ++i) ASSERT_EQ(RGB(255, 0, 0), bitmap.GetPaletteEntry(i)) << i;
}

TEST(EffectTexture, IndicesOfTheShadesAndBumps)
{
    CEffectPainter painter;
    CPaletteBitmap& bitmap = painter.GetPaletteBitmap();
    const COLORREF c1 = RGB(255, 255, 255), c2 = RGB(128, 128, 128), c3 = RGB(0, 0, 0);

    // Granularity 0 with a zero random: no noise at all.
    painter.SetRandomSource(Constant(0));
    RECT wide = { 0, 0, 100, 10 };
    painter.FillTexture(&wide, EFFECT_VBUMP, 0, 0, c1, c2, c3);
    EXPECT_EQ(0, bitmap.GetPixel(0, 5));  // t = 128 wraps to entry 0
    EXPECT_EQ(247, bitmap.GetPixel(1, 5));
    EXPECT_EQ(bitmap.GetPixel(1, 0), bitmap.GetPixel(1, 9));  // one value per column

    painter.FillTexture(&wide, EFFECT_VSHADE, 0, 0, c1, c2, c3);
    EXPECT_EQ(255, bitmap.GetPixel(0, 0));
    EXPECT_EQ(2, bitmap.GetPixel(99, 0));

    RECT tall = { 0, 0, 10, 100 };
    painter.FillTexture(&tall, EFFECT_HSHADE, 0, 0, c1, c2, c3);
    EXPECT_EQ(252, bitmap.GetPixel(3, 0));  // top: c1 side
    EXPECT_EQ(0, bitmap.GetPixel(3, 99));   // bottom: c3 side

    painter.FillTexture(&wide, EFFECT_DIAGSHADE, 0, 0, c1, c2, c3);
    EXPECT_GT(bitmap.GetPixel(0, 0), bitmap.GetPixel(99, 9));

    // Granularity 20: the random value that makes the noise term 0 (32767 / 40 = 819).
    painter.SetRandomSource(Constant(20 * 819));
    RECT square = { 0, 0, 37, 23 };
    painter.FillTexture(&square, EFFECT_SOFTBUMP, 20, 0, c1, c2, c3);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            ASSERT_GE(bitmap.GetPixel(x, y), 20);
            ASSERT_LE(bitmap.GetPixel(x, y), 235);
        }
}

TEST(EffectTexture, HardBumpHasBevelledEdgesWidestInTheMiddleRow)
{
    CEffectPainter painter;
    painter.SetRandomSource(Constant(0));
    RECT rect = { 0, 0, 120, 41 };
    painter.FillTexture(&rect, EFFECT_HARDBUMP, 0, 0, RGB(255, 255, 255), RGB(128, 128, 128),
                        RGB(0, 0, 0));
    CPaletteBitmap& bitmap = painter.GetPaletteBitmap();
    // Bevel 16 columns wide: the left edge is bright, the right edge dark.
    const int middle = 20;
    EXPECT_EQ(255, bitmap.GetPixel(0, middle));
    EXPECT_EQ((BYTE)(0 + (10 * 128) / 16), bitmap.GetPixel(110, middle));
    EXPECT_EQ(bitmap.GetPixel(60, 0), bitmap.GetPixel(2, 0));  // the bevel narrows upwards
    EXPECT_NE(bitmap.GetPixel(60, middle), bitmap.GetPixel(2, middle));
}

TEST(EffectTexture, InjectedRandomSourceMakesTheNoiseRepeatable)
{
    auto run = [](unsigned seed) {
        CEffectPainter painter;
        unsigned state = seed;
        painter.SetRandomSource([&state]() {
            state = state * 1103515245u + 12345u;
            return (int)((state >> 16) & 0x7fff);
        });
        RECT rect = { 0, 0, 31, 17 };
        painter.FillTexture(&rect, EFFECT_METAL, 30, 0, RGB(200, 200, 210), RGB(120, 120, 130),
                            RGB(40, 40, 50));
        CPaletteBitmap& bitmap = painter.GetPaletteBitmap();
        return std::string((const char*)bitmap.GetBits(), bitmap.GetStride() * 17);
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(EffectLines, DoubleLinesGetATwinBelowOrRight)
{
    CEffectPainter painter;
    CPixelBuffer canvas;
    EffectTest::MakeCanvas(canvas, 110, 110, Ground);
    painter.DrawLine(canvas.GetDC(), 0, 10, 100, 10, RGB(255, 0, 0), LINE_DOUBLE, 1);
    EXPECT_EQ(0xff0000u, Rgb(canvas, 50, 10));
    EXPECT_EQ(0xff0000u, Rgb(canvas, 50, 12));
    EXPECT_EQ(Ground, Rgb(canvas, 50, 11));

    painter.DrawLine(canvas.GetDC(), 50, 30, 50, 90, RGB(0, 0, 255), LINE_DOUBLE, 2);
    EXPECT_EQ(0x0000ffu, Rgb(canvas, 50, 60));
    EXPECT_EQ(0x0000ffu, Rgb(canvas, 54, 60));
    EXPECT_EQ(Ground, Rgb(canvas, 52, 60));

    CPixelBuffer untouched;
    EffectTest::MakeCanvas(untouched, 20, 20, Ground);
    for (int style : { LINE_NONE, LINE_SOLID, LINE_DOUBLE })
        for (int width : { 0, -1 })
            painter.DrawLine(untouched.GetDC(), 0, 5, 19, 5, RGB(1, 1, 1), style, width);
    painter.DrawLine(untouched.GetDC(), 0, 5, 19, 5, RGB(1, 1, 1), LINE_NONE, 3);
    EXPECT_EQ(0, EffectTest::CountChangedOutside(untouched, RECT(), Ground));
}

TEST(EffectLines, FramesAreLightTopLeftAndDarkBottomRight)
{
    const COLORREF light = RGB(255, 255, 255), dark = RGB(0, 0, 0);
    CEffectPainter painter;
    CPixelBuffer canvas;
    EffectTest::MakeCanvas(canvas, 40, 40, Ground);
    RECT rect = { 5, 5, 35, 35 };
    painter.DrawBorder(canvas.GetDC(), &rect, light, dark, LINE_DOUBLE, 1);
    EXPECT_EQ(0xffffffu, Rgb(canvas, 5, 20));   // left
    EXPECT_EQ(0xffffffu, Rgb(canvas, 20, 5));   // top
    EXPECT_EQ(0x000000u, Rgb(canvas, 35, 20));  // right
    EXPECT_EQ(0x000000u, Rgb(canvas, 20, 35));  // bottom
    EXPECT_EQ(0xffffffu, Rgb(canvas, 7, 20));   // inner twins
    EXPECT_EQ(0x000000u, Rgb(canvas, 33, 20));
    EXPECT_EQ(Ground, Rgb(canvas, 6, 20));

    CPixelBuffer plain;
    EffectTest::MakeCanvas(plain, 40, 40, Ground);
    painter.DrawFrame(plain.GetDC(), 5, 5, 35, 35, light, light, LINE_SOLID, 4);
    EXPECT_EQ(0xffffffu, Rgb(plain, 7, 20));  // a wide pen centred half a width inside
    EXPECT_EQ(0xffffffu, Rgb(plain, 33, 20));
    painter.DrawFrame(plain.GetDC(), 5, 5, 35, 35, dark, dark, LINE_NONE, 4);
    EXPECT_EQ(0xffffffu, Rgb(plain, 7, 20));
}

TEST(EffectTile, TilesColumnByColumnAndCutsTheLastOnes)
{
    const DWORD tile[] = { 0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006 };
    CPixelBuffer source;
    EffectTest::MakeCanvas(source, 3, 2, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) source.GetPixels()[(1 - y) * 3 + x] = tile[y * 3 + x];
    CPixelBuffer canvas;
    EffectTest::MakeCanvas(canvas, 12, 10, Ground);
    CEffectPainter painter;
    painter.TileBlt(canvas.GetDC(), 1, 2, 7, 5, source.GetDC(), 0, 0, 3, 2);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(tile[(y % 2) * 3 + x % 3], Rgb(canvas, 1 + x, 2 + y)) << x << "," << y;
    RECT drawn = { 1, 2, 8, 7 };
    EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, drawn, Ground));
    painter.TileBlt(canvas.GetDC(), 0, 0, 12, 10, source.GetDC(), 0, 0, 0, 2);  // no endless loop
}

// Frames, lines and tiles on empty, one-pixel and five-pixel rectangles: nothing crashes and
// nothing lands farther from the rectangle than the pens reach (a double frame's inner twin
// crosses over on a rectangle smaller than its inset).
TEST(EffectLines, FramesLinesAndTilesOnDegenerateRectangles)
{
    CPixelBuffer tile;
    EffectTest::MakeCanvas(tile, 2, 2, 0x00ff0000);
    const int sizes[] = { 0, 1, 5 };
    for (int w : sizes)
        for (int h : sizes)
            for (int style = LINE_NONE; style <= LINE_DOUBLE; ++style)
                for (int width : { 1, 3 }) {
                    SCOPED_TRACE(testing::Message() << w << "x" << h << " style " << style
                                                    << " width " << width);
                    CEffectPainter painter;
                    CPixelBuffer canvas;
                    EffectTest::MakeCanvas(canvas, 40, 40, Ground);
                    RECT rect = { 20, 20, 20 + w, 20 + h };
                    painter.DrawBorder(canvas.GetDC(), &rect, RGB(255, 255, 255), RGB(0, 0, 0),
                                       style, width);
                    painter.DrawLine(canvas.GetDC(), rect.left, rect.top, rect.right,
                                     rect.bottom, RGB(9, 9, 9), style, width);
                    painter.TileBlt(canvas.GetDC(), rect.left, rect.top, w, h, tile.GetDC(), 0, 0,
                                    2, 2);
                    RECT reach = rect;
                    InflateRect(&reach, 3 * width + 1, 3 * width + 1);
                    EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, reach, Ground));
                }
}

// A texture reaching far past the canvas is built only where it shows, and what shows is the
// same as the same part of the texture built whole.
TEST(EffectTexture, OnlyThePartInsideTheClipIsBuilt)
{
    const int effects[] = {EFFECT_DIAGSHADE, EFFECT_HSHADE, EFFECT_VSHADE, EFFECT_HBUMP,
                           EFFECT_VBUMP, EFFECT_SOFTBUMP, EFFECT_HARDBUMP, EFFECT_METAL};
    const RECT texture = {-30, -20, 110, 90};  // 140 x 110 over an 80 x 60 canvas
    for (int effect : effects) {
        CEffectPainter clipped, whole;
        clipped.SetRandomSource(Constant(0));
        whole.SetRandomSource(Constant(0));
        CPixelBuffer small, large;
        EffectTest::MakeCanvas(small, 80, 60, Ground);
        EffectTest::MakeCanvas(large, 140, 110, Ground);
        clipped.FillEffect(small.GetDC(), effect, &texture, RGB(250, 0, 0), RGB(0, 200, 0),
                           RGB(0, 0, 150), 10, 0);
        EXPECT_EQ(80, clipped.GetPaletteBitmap().GetWidth()) << effect;
        EXPECT_EQ(60, clipped.GetPaletteBitmap().GetHeight()) << effect;
        RECT all = {0, 0, 140, 110};
        whole.FillEffect(large.GetDC(), effect, &all, RGB(250, 0, 0), RGB(0, 200, 0),
                         RGB(0, 0, 150), 10, 0);
        int differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                if (EffectTest::Rgb(small, x, y) != EffectTest::Rgb(large, x + 30, y + 20))
                    ++differing;
        EXPECT_EQ(0, differing) << "effect " << effect;
    }

    // Far outside the clip nothing is built at all, and a huge texture costs one canvas.
    CEffectPainter painter;
    CPixelBuffer canvas;
    EffectTest::MakeCanvas(canvas, 100, 50, Ground);
    RECT outside = {200, 0, 300, 50};
    painter.FillEffect(canvas.GetDC(), EFFECT_NOISE, &outside, RGB(255, 0, 0), 0, 0, 5, 0);
    EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, outside, Ground));
    RECT huge = {0, 0, 20000, 20000};
    painter.FillEffect(canvas.GetDC(), EFFECT_METAL, &huge, RGB(255, 0, 0), 0, 0, 5, 0);
    EXPECT_EQ(100, painter.GetPaletteBitmap().GetWidth());
    EXPECT_EQ(50, painter.GetPaletteBitmap().GetHeight());
}

// Tiles outside the clip are skipped, and the tiles that show sit where they always did.
TEST(EffectTexture, TilingSkipsWhatDoesNotShow)
{
    CEffectPainter painter;
    CPixelBuffer tile, small, large;
    const DWORD pixels[] = {0x00ff0000, 0x0000ff00, 0x000000ff,
                            0x00ffff00, 0x0000ffff, 0x00ff00ff};
    HBITMAP bitmap = EffectTest::MakeBitmap(3, 2, pixels);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, bitmap);
    EffectTest::MakeCanvas(small, 20, 10, Ground);
    EffectTest::MakeCanvas(large, 40, 30, Ground);
    painter.TileBlt(small.GetDC(), -7, -5, 100000, 100000, source, 0, 0, 3, 2);
    painter.TileBlt(large.GetDC(), 0, 0, 40, 30, source, 0, 0, 3, 2);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(EffectTest::Rgb(large, x + 7, y + 5), EffectTest::Rgb(small, x, y))
                << x << "," << y;
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}
