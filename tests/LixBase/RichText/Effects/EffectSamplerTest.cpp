// Renders every fill, line style, frame, image style, blend and shadow side by side into one
// PNG under the build tree, for a reviewer to look at.
#include <gtest/gtest.h>
#include "EffectPainter.h"
#include "EffectTestSupport.h"
#include <vector>

namespace {

const char* const FillNames[] = {
    "solid", "hgradient", "vgradient", "hcgradient", "vcgradient", "3hgradient", "3vgradient",
    "noise", "diagshade", "hshade", "vshade", "hbump", "vbump", "softbump", "hardbump", "metal",
};

void Label(HDC dc, int x, int y, const char* text)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x, y, text, (int)strlen(text));
}

void DrawFills(CEffectPainter& painter, HDC dc)
{
    for (int effect = 0; effect <= EFFECT_LAST; ++effect) {
        const int x = 10 + (effect % 4) * 130, y = 10 + (effect / 4) * 80;
        RECT rect = { x, y, x + 120, y + 56 };
        painter.FillEffect(dc, effect, &rect, RGB(250, 210, 80), RGB(200, 60, 40),
                           RGB(40, 60, 160), 12, 0);
        Label(dc, x, y + 58, FillNames[effect]);
    }
}

void DrawLinesAndFrames(CEffectPainter& painter, HDC dc)
{
    for (int style = LINE_SOLID; style <= LINE_DOUBLE; ++style) {
        const int y = 340 + (style - 1) * 16;
        painter.DrawLine(dc, 10, y, 250, y, RGB(30, 30, 120), style, 1);
        const int x = 262 + (style - 1) * 42;
        painter.DrawFrame(dc, x, 340, x + 36, 420, RGB(255, 255, 255), RGB(60, 60, 60), style, 1);
    }
}

HBITMAP MakeBall(int size)
{
    std::vector<DWORD> pixels(size * size, 0x00ff00ff);
    const int r = size / 2 - 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = x - size / 2, dy = y - size / 2;
            if (dx * dx + dy * dy <= r * r)
                pixels[y * size + x] = 0x00206040 + ((x * 200 / size) << 16) + (y * 150 / size);
        }
    return EffectTest::MakeBitmap(size, size, pixels.data());
}

void DrawImages(CEffectPainter& painter, HDC dc)
{
    HBITMAP ball = MakeBall(40);
    const COLORREF key = RGB(255, 0, 255);
    struct Style { DWORD flags; const char* name; };
    const Style styles[] = {
        { 0, "plain" }, { IMAGE_GREY, "grey" }, { IMAGE_DARKER, "darker" },
        { IMAGE_LIGHTER, "lighter" }, { IMAGE_ONE_COLOR, "one colour" },
        { IMAGE_INVERT, "invert" }, { IMAGE_SHADOW, "shadow" }, { IMAGE_BLUR_SHADOW, "blur" },
    };
    for (int i = 0; i < 8; ++i) {
        const int x = 10 + i * 64, y = 440;
        painter.DrawBitmap(dc, x, y, 40, 40, ball, TRUE, key, styles[i].flags, TRUE, 6, 6, 7, 7,
                           styles[i].flags & IMAGE_ONE_COLOR ? RGB(200, 30, 30)
                                                             : RGB(100, 100, 100));
        Label(dc, x, y + 50, styles[i].name);
    }
    DeleteObject(ball);
}

void DrawBlends(HDC dc)
{
    CPixelBuffer overlay;
    EffectTest::MakeCanvas(overlay, 100, 40, 0x00000080);
    for (int i = 0; i < 4; ++i) {
        const int percent = 25 * (i + 1);
        CEffectPainter::AlphaBlend(dc, 10 + i * 110, 520, 100, 40, overlay.GetDC(), 0, 0,
                                   percent);
        char text[16];
        wsprintfA(text, "%d%%", percent);
        Label(dc, 10 + i * 110, 562, text);
    }
}

// Whether two pixels differ by at most the tolerance in each channel.
bool Near(DWORD a, DWORD b, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        int difference = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (difference > tolerance || difference < -tolerance) return false;
    }
    return true;
}

const DWORD kBackground = 0x00e8e8e0;

void ExpectFills(const CPixelBuffer& canvas)
{
    for (int effect = 0; effect <= EFFECT_LAST; ++effect) {
        SCOPED_TRACE(FillNames[effect]);
        const int x = 10 + (effect % 4) * 130, y = 10 + (effect / 4) * 80;
        EXPECT_NE(kBackground, EffectTest::Rgb(canvas, x + 60, y + 28));  // drawn
        EXPECT_EQ(kBackground, EffectTest::Rgb(canvas, x + 125, y + 28));  // nothing past it
    }
    EXPECT_EQ(EffectTest::PixelOf(RGB(250, 210, 80)), EffectTest::Rgb(canvas, 70, 38));  // solid
}

void ExpectLinesAndFrames(const CPixelBuffer& canvas)
{
    EXPECT_EQ(EffectTest::PixelOf(RGB(30, 30, 120)), EffectTest::Rgb(canvas, 130, 340));  // solid line
    EXPECT_EQ(kBackground, EffectTest::Rgb(canvas, 130, 348));                            // between lines
    EXPECT_EQ(0x00ffffff, EffectTest::Rgb(canvas, 262, 380));  // the solid frame: light left side
    const DWORD dark = EffectTest::PixelOf(RGB(60, 60, 60));
    EXPECT_TRUE(EffectTest::Rgb(canvas, 297, 380) == dark || EffectTest::Rgb(canvas, 298, 380) == dark);
    EXPECT_EQ(kBackground, EffectTest::Rgb(canvas, 280, 380));  // a frame is not filled
}

// The ball's own pixel at (x, y), as MakeBall paints it.
DWORD BallPixel(int x, int y, int size = 40)
{
    return 0x00206040 + ((x * 200 / size) << 16) + (y * 150 / size);
}

void ExpectImages(const CPixelBuffer& canvas)
{
    // Unshadowed pictures move by the shadow's offset (6, 6); shadowed ones stay and cast it.
    const int y = 440 + 6 + 20;
    EXPECT_EQ(BallPixel(20, 20), EffectTest::Rgb(canvas, 10 + 6 + 20, y));  // plain
    EXPECT_EQ(kBackground, EffectTest::Rgb(canvas, 10 + 6 + 1, 440 + 6 + 1));  // the key colour shows through
    DWORD grey = EffectTest::Rgb(canvas, 74 + 6 + 20, y);
    EXPECT_TRUE((grey & 0xff) == ((grey >> 8) & 0xff) && (grey & 0xff) == (grey >> 16)) << std::hex << grey;
    EXPECT_EQ(~BallPixel(20, 20) & 0x00ffffff, EffectTest::Rgb(canvas, 10 + 5 * 64 + 6 + 20, y));  // invert
    // Below the ball, where only its shadow falls, the background darkens.
    for (int i : {6, 7}) {
        DWORD shadow = EffectTest::Rgb(canvas, 10 + i * 64 + 26, 440 + 40);
        EXPECT_LT(shadow & 0xff, kBackground & 0xff) << i;
        EXPECT_EQ(BallPixel(20, 20), EffectTest::Rgb(canvas, 10 + i * 64 + 20, 440 + 20)) << i;
    }
}

void ExpectBlends(const CPixelBuffer& canvas)
{
    for (int i = 0; i < 4; ++i) {
        const int percent = 25 * (i + 1);
        DWORD expected = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            int under = (kBackground >> shift) & 0xff, over = (0x00000080 >> shift) & 0xff;
            expected |= static_cast<DWORD>(under + (over - under) * percent / 100) << shift;
        }
        EXPECT_TRUE(Near(expected, EffectTest::Rgb(canvas, 60 + i * 110, 540), 2)) << percent;
    }
}

} // namespace

TEST(EffectSampler, DrawsEveryEffectWhereItBelongs)
{
    CPixelBuffer canvas;
    EffectTest::MakeCanvas(canvas, 530, 590, kBackground);
    CEffectPainter painter;
    DrawFills(painter, canvas.GetDC());
    DrawLinesAndFrames(painter, canvas.GetDC());
    DrawImages(painter, canvas.GetDC());
    DrawBlends(canvas.GetDC());
    EffectTest::SavePng("effects-sampler.png", canvas);
    ExpectFills(canvas);
    ExpectLinesAndFrames(canvas);
    ExpectImages(canvas);
    ExpectBlends(canvas);
}
