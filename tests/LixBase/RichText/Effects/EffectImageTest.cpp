#include <gtest/gtest.h>
#include "EffectPainter.h"
#include "EffectTestSupport.h"
#include <algorithm>
#include <cstdlib>
#include <vector>

using EffectTest::Rgb;

namespace {

const DWORD White = 0x00ffffff;
const DWORD Magenta = 0x00ff00ff;
const DWORD Red = 0x00ff0000;

// Pixel (x, y from the top) of a bottom-up 32-bit DIB section.
DWORD SectionPixel(HBITMAP section, int x, int y)
{
    DIBSECTION info = {};
    GetObject(section, sizeof(info), &info);
    const DWORD* bits = static_cast<const DWORD*>(info.dsBm.bmBits);
    return bits[(info.dsBm.bmHeight - 1 - y) * info.dsBm.bmWidth + x];
}

// 4 x 4: a red 2 x 2 square at (1, 1) on a magenta ground.
HBITMAP MakeSquareOnMagenta()
{
    std::vector<DWORD> pixels(16, Magenta);
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 2; ++x) pixels[y * 4 + x] = Red;
    return EffectTest::MakeBitmap(4, 4, pixels.data());
}

// 16 x 16 icon: a blue 8 x 8 square in the middle, the rest transparent.
HICON MakeSquareIcon()
{
    std::vector<DWORD> colour(256, 0);
    std::vector<BYTE> mask(16 * 2, 0xff);  // 1 = transparent, rows of 2 bytes
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x) colour[y * 16 + x] = 0x000000ff;
        mask[y * 2] = 0xf0;
        mask[y * 2 + 1] = 0x0f;
    }
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmColor = EffectTest::MakeBitmap(16, 16, colour.data());
    info.hbmMask = CreateBitmap(16, 16, 1, 1, mask.data());
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

bool IsGrey(DWORD pixel, int low, int high)
{
    int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    return r == g && g == b && r >= low && r <= high;
}

// Each channel within one of the expected value: weights like 128 / 255 meet rounding.
bool IsNear(DWORD expected, DWORD actual)
{
    for (int shift = 0; shift < 24; shift += 8) {
        int e = (expected >> shift) & 0xff, a = (actual >> shift) & 0xff;
        if (abs(e - a) > 1) return false;
    }
    return true;
}

} // namespace

TEST(ImageEffects, StyleFlagsOnOnePixel)
{
    struct Case { DWORD source; DWORD flags; BOOL transparentOn; DWORD expected; const char* what; };
    const COLORREF key = RGB(200, 100, 50);
    const Case cases[] = {
        { 0x00c86432, 0, FALSE, 0x00c86432, "no style" },
        { 0x00c86432, IMAGE_GREY, FALSE, 0x007c7c7c, "grey" },
        { 0x00c86432, IMAGE_GREY | IMAGE_DARKER, FALSE, 0x005d5d5d, "grey, then darker" },
        { 0x00c86432, IMAGE_DARKER, FALSE, 0x00964b25, "darker" },
        { 0x00c86432, IMAGE_LIGHTER, FALSE, 0x00fa7d3e, "lighter" },
        { 0x00c86432, IMAGE_ONE_COLOR, FALSE, 0x00010203, "one colour" },
        { 0x00c86432, IMAGE_INVERT, FALSE, 0x00379bcd, "invert" },
        { 0x00c86432, 0, TRUE, 0x00000000, "transparent" },
        { 0x00c86432, IMAGE_INVERT, TRUE, 0x00ffffff, "invert turns transparent white" },
        { 0x00c86432, IMAGE_ONE_COLOR | IMAGE_INVERT, TRUE, 0x00ffffff, "mask ground" },
        { 0x00000000, IMAGE_ONE_COLOR | IMAGE_INVERT, TRUE, 0x00fefdfc, "mask shape" },
        { 0x80c86432, 0, TRUE, 0x80c86432, "alpha never matches the key" },
        { 0x80c86432, IMAGE_GREY, FALSE, 0x807c7c7c, "alpha kept" },
    };
    for (const Case& c : cases) {
        CEffectPainter painter;
        HBITMAP source = EffectTest::MakeBitmap(1, 1, &c.source);
        HBITMAP result = painter.ApplyImageEffects(source, 1, 1, c.flags, c.transparentOn, key,
                                                   RGB(1, 2, 3));
        ASSERT_NE(nullptr, result) << c.what;
        EXPECT_EQ(c.expected, SectionPixel(result, 0, 0)) << c.what;
        EXPECT_EQ((c.source >> 24) != 0, painter.ImageHasAlpha() != 0) << c.what;
        DeleteObject(result);
        DeleteObject(source);
    }
    CEffectPainter painter;
    EXPECT_EQ(nullptr, painter.ApplyImageEffects(nullptr, 1, 1, 0, FALSE, 0, 0));
}

TEST(ImageBlend, ConstantAndPerPixelOpacity)
{
    CPixelBuffer source;
    EffectTest::MakeCanvas(source, 4, 1, 0);
    source.GetPixels()[1] = 0xffff0000;  // opaque red
    source.GetPixels()[2] = 0x800000ff;  // half blue
    source.GetPixels()[3] = 0x0000ff00;  // transparent green

    struct Case { int percent; DWORD expected[4]; };
    const Case constant[] = {
        { 50, { 0x7f7f7f, 0xff7f7f, 0x7f7fff, 0x7fff7f } },
        { 100, { 0x000000, 0xff0000, 0x0000ff, 0x00ff00 } },
        { 150, { 0x000000, 0xff0000, 0x0000ff, 0x00ff00 } },
        { 0, { White, White, White, White } },
        { -20, { White, White, White, White } },
    };
    for (const Case& c : constant) {
        CPixelBuffer dest;
        EffectTest::MakeCanvas(dest, 6, 3, White);
        CEffectPainter::AlphaBlend(dest.GetDC(), 1, 1, 4, 1, source.GetDC(), 0, 0, c.percent);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(c.expected[x], Rgb(dest, 1 + x, 1)) << c.percent;
        RECT blended = { 1, 1, 5, 2 };
        EXPECT_EQ(0, EffectTest::CountChangedOutside(dest, blended, White));
    }

    CPixelBuffer dest;
    EffectTest::MakeCanvas(dest, 4, 1, White);
    CEffectPainter::AlphaBlendPixels(dest.GetDC(), 0, 0, 4, 1, source.GetDC(), 0, 0);
    EXPECT_EQ(White, Rgb(dest, 0, 0));
    EXPECT_EQ(Red, Rgb(dest, 1, 0));
    EXPECT_TRUE(IsNear(0x7f7fff, Rgb(dest, 2, 0)));
    EXPECT_EQ(White, Rgb(dest, 3, 0));
}

TEST(ImageBlur, BoxSumMatchesTheDirectSums)
{
    const int width = 7, height = 4, kx = 3, ky = 5;
    const int gridWidth = width + kx - 1, gridHeight = height + ky - 1;
    std::vector<double> grid(gridWidth * gridHeight);
    srand(3);
    for (double& value : grid) value = rand() % 256;
    std::vector<double> sums(width * height);
    CEffectPainter::BoxSum(grid.data(), width, height, kx, ky, sums.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double expected = 0;
            for (int j = 0; j < ky; ++j)
                for (int i = 0; i < kx; ++i) expected += grid[(y + j) * gridWidth + x + i];
            ASSERT_DOUBLE_EQ(expected, sums[y * width + x]) << x << "," << y;
        }
}

TEST(ImageBlur, MaskFactorsCountWhiteAroundTheImage)
{
    std::vector<DWORD> mask(25, White);
    mask[12] = 0;  // one black pixel in the middle of 5 x 5
    std::vector<double> factors(25);
    CEffectPainter::BlurMask(5, 5, mask.data(), 3, 3, factors.data());
    EXPECT_DOUBLE_EQ(8.0 / 9, factors[12]);
    EXPECT_DOUBLE_EQ(8.0 / 9, factors[6]);
    EXPECT_DOUBLE_EQ(1.0, factors[0]);  // the ground outside counts as white

    std::vector<DWORD> black(4, 0);
    std::vector<double> corner(4);
    CEffectPainter::BlurMask(2, 2, black.data(), 3, 3, corner.data());
    EXPECT_DOUBLE_EQ(5.0 / 9, corner[0]);
}

TEST(ImageShadow, HardAndBlurredShadowsDarkenByTheMask)
{
    CEffectPainter painter;
    std::vector<DWORD> black(21 * 21, 0);
    HBITMAP mask = EffectTest::MakeBitmap(21, 21, black.data());

    CPixelBuffer hard;
    EffectTest::MakeCanvas(hard, 25, 25, White);
    painter.DrawShadow(hard.GetDC(), 2, 2, 21, 21, mask, FALSE, 0, 0);
    EXPECT_EQ(0u, Rgb(hard, 2, 2));
    EXPECT_EQ(0u, Rgb(hard, 22, 22));
    RECT area = { 2, 2, 23, 23 };
    EXPECT_EQ(0, EffectTest::CountChangedOutside(hard, area, White));

    CPixelBuffer soft;
    EffectTest::MakeCanvas(soft, 25, 25, White);
    painter.DrawShadow(soft.GetDC(), 2, 2, 21, 21, mask, TRUE, 5, 5);
    EXPECT_EQ(0u, Rgb(soft, 12, 12));
    EXPECT_TRUE(IsGrey(Rgb(soft, 2, 2), 240, 250));  // 24 of 25 white around the corner
    for (int x = 2; x < 12; ++x)
        EXPECT_GE(Rgb(soft, x, 12) & 0xff, Rgb(soft, x + 1, 12) & 0xff) << x;
    EXPECT_EQ(0, EffectTest::CountChangedOutside(soft, area, White));

    // Even blur sizes count as the next odd size.
    CPixelBuffer even;
    EffectTest::MakeCanvas(even, 25, 25, White);
    painter.DrawShadow(even.GetDC(), 2, 2, 21, 21, mask, TRUE, 4, 4);
    for (int i = 0; i < soft.GetCount(); ++i)
        ASSERT_EQ(soft.GetPixels()[i], even.GetPixels()[i]) << i;

    // A blur as large as the rectangle leaves no shape to blur.
    CPixelBuffer none;
    EffectTest::MakeCanvas(none, 25, 25, White);
    painter.DrawShadow(none.GetDC(), 2, 2, 21, 21, mask, TRUE, 21, 3);
    EXPECT_EQ(0, EffectTest::CountChangedOutside(none, RECT(), White));
    DeleteObject(mask);
}

TEST(ImageDraw, TransparentColourOffsetAndShadow)
{
    CEffectPainter painter;
    HBITMAP square = MakeSquareOnMagenta();
    const COLORREF key = RGB(255, 0, 255), grey = RGB(128, 128, 128);

    CPixelBuffer plain;
    EffectTest::MakeCanvas(plain, 20, 20, White);
    painter.DrawBitmap(plain.GetDC(), 5, 5, 4, 4, square, TRUE, key, 0, FALSE, 0, 0, 0, 0, 0);
    EXPECT_EQ(Red, Rgb(plain, 6, 6));
    EXPECT_EQ(Red, Rgb(plain, 7, 7));
    EXPECT_EQ(White, Rgb(plain, 5, 5));
    EXPECT_EQ(White, Rgb(plain, 8, 8));
    EXPECT_FALSE(painter.ImageHasAlpha());

    // Offset without a shadow flag moves the image itself.
    CPixelBuffer moved;
    EffectTest::MakeCanvas(moved, 20, 20, White);
    painter.DrawBitmap(moved.GetDC(), 5, 5, 4, 4, square, TRUE, key, 0, TRUE, 3, 2, 0, 0, grey);
    EXPECT_EQ(White, Rgb(moved, 6, 6));
    EXPECT_EQ(Red, Rgb(moved, 9, 8));
    RECT movedArea = { 9, 8, 11, 10 };
    EXPECT_EQ(0, EffectTest::CountChangedOutside(moved, movedArea, White));

    // With the shadow flag the image stays and a grey shadow falls offset.
    CPixelBuffer shadowed;
    EffectTest::MakeCanvas(shadowed, 20, 20, White);
    painter.DrawBitmap(shadowed.GetDC(), 5, 5, 4, 4, square, TRUE, key, IMAGE_SHADOW, TRUE, 3,
                       2, 0, 0, grey);
    EXPECT_EQ(Red, Rgb(shadowed, 6, 6));
    EXPECT_EQ(Red, Rgb(shadowed, 7, 7));
    EXPECT_TRUE(IsGrey(Rgb(shadowed, 10, 9), 126, 129));
    EXPECT_EQ(White, Rgb(shadowed, 11, 9));

    CPixelBuffer blurred;
    EffectTest::MakeCanvas(blurred, 30, 30, White);
    painter.DrawBitmap(blurred.GetDC(), 5, 5, 12, 12, square, TRUE, key, IMAGE_BLUR_SHADOW, TRUE,
                       4, 4, 3, 3, RGB(0, 0, 0));
    EXPECT_EQ(Red, Rgb(blurred, 10, 10));
    EXPECT_TRUE(IsGrey(Rgb(blurred, 14, 14), 0, 63));
    int halfTones = 0;
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 25; ++x) halfTones += IsGrey(Rgb(blurred, x, y), 1, 254);
    EXPECT_GT(halfTones, 8);

    // Stretched to twice the size, with the grey style.
    CPixelBuffer big;
    EffectTest::MakeCanvas(big, 20, 20, White);
    painter.DrawBitmap(big.GetDC(), 5, 5, 8, 8, square, TRUE, key, IMAGE_GREY, FALSE, 0, 0, 0, 0,
                       0);
    EXPECT_EQ(0x4c4c4cu, Rgb(big, 7, 7));
    EXPECT_EQ(0x4c4c4cu, Rgb(big, 10, 10));
    EXPECT_EQ(White, Rgb(big, 6, 6));
    EXPECT_EQ(White, Rgb(big, 11, 11));

    // Inverting turns the transparent ground white, over any target.
    CPixelBuffer dark;
    EffectTest::MakeCanvas(dark, 20, 20, 0);
    painter.DrawBitmap(dark.GetDC(), 5, 5, 4, 4, square, TRUE, key, IMAGE_INVERT, FALSE, 0, 0, 0,
                       0, 0);
    EXPECT_EQ(White, Rgb(dark, 5, 5));
    EXPECT_EQ(0x00ffffu, Rgb(dark, 6, 6));
    DeleteObject(square);
}

TEST(ImageDraw, OwnAlphaWinsOverTheTransparentColour)
{
    const DWORD pixels[] = { 0xffff0000, 0x00000000, 0x80000000 };
    HBITMAP image = EffectTest::MakeBitmap(3, 1, pixels);
    CEffectPainter painter;
    CPixelBuffer canvas;
    EffectTest::MakeCanvas(canvas, 3, 1, White);
    painter.DrawBitmap(canvas.GetDC(), 0, 0, 3, 1, image, TRUE, RGB(255, 0, 0), 0, FALSE, 0, 0,
                       0, 0, 0);
    EXPECT_TRUE(painter.ImageHasAlpha());
    EXPECT_EQ(Red, Rgb(canvas, 0, 0));
    EXPECT_EQ(White, Rgb(canvas, 1, 0));
    EXPECT_TRUE(IsNear(0x7f7f7f, Rgb(canvas, 2, 0)));
    DeleteObject(image);
}

TEST(ImageDraw, StripCellsByIndex)
{
    const DWORD cells[] = { 0xff0000, 0xff0000, 0x00ff00, 0x00ff00, 0x0000ff, 0x0000ff };
    HBITMAP strip = EffectTest::MakeBitmap(6, 1, cells);
    CEffectPainter painter;
    struct Case { int index, cellWidth, cellHeight; DWORD expected; };
    const Case cases[] = {
        { 0, 2, 1, 0xff0000 }, { 1, 2, 1, 0x00ff00 }, { 2, 2, 1, 0x0000ff },
        { 3, 2, 1, White }, { -1, 2, 1, White }, { 0, 0, 1, White }, { 0, 2, 0, White },
        { 0, 7, 1, White }, { 0, 2, 2, White },
    };
    for (const Case& c : cases) {
        CPixelBuffer canvas;
        EffectTest::MakeCanvas(canvas, 4, 3, White);
        painter.DrawImageStrip(canvas.GetDC(), 1, 1, 2, 1, strip, c.index, c.cellWidth,
                               c.cellHeight, FALSE, 0, 0, FALSE, 0, 0, 0, 0, 0);
        EXPECT_EQ(c.expected, Rgb(canvas, 1, 1)) << c.index << " " << c.cellWidth;
        EXPECT_EQ(c.expected, Rgb(canvas, 2, 1)) << c.index << " " << c.cellWidth;
    }
    DeleteObject(strip);
}

TEST(ImageIcon, SizesStretchAndDrawThroughTheMask)
{
    HICON icon = MakeSquareIcon();
    ASSERT_NE(nullptr, icon);
    CSize size;
    CEffectPainter::GetIconSize(icon, size);
    EXPECT_EQ(CSize(16, 16), size);
    CEffectPainter::GetIconSize(nullptr, size);
    EXPECT_EQ(CSize(0, 0), size);

    HICON big = CEffectPainter::StretchIcon(icon, 32, 32);
    ASSERT_NE(nullptr, big);
    CEffectPainter::GetIconSize(big, size);
    EXPECT_EQ(CSize(32, 32), size);
    DestroyIcon(big);
    EXPECT_EQ(nullptr, CEffectPainter::StretchIcon(icon, 0, 32));

    CEffectPainter painter;
    struct Case { int size; DWORD flags; DWORD shape; };
    const Case cases[] = {
        { 16, 0, 0x0000ff }, { 32, 0, 0x0000ff }, { 16, IMAGE_ONE_COLOR, 0x00ff00 },
        { 16, IMAGE_INVERT, 0xffff00 },
    };
    for (const Case& c : cases) {
        CPixelBuffer canvas;
        EffectTest::MakeCanvas(canvas, 40, 40, White);
        painter.DrawIcon(canvas.GetDC(), 2, 2, c.size, c.size, icon, c.flags, FALSE, 0, 0, 0, 0,
                         RGB(0, 255, 0));
        int middle = 2 + c.size / 2;
        EXPECT_EQ(c.shape, Rgb(canvas, middle, middle)) << c.size << " " << c.flags;
        EXPECT_EQ(White, Rgb(canvas, 3, 3)) << c.size << " " << c.flags;
        RECT area = { 2, 2, 2 + c.size, 2 + c.size };
        EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, area, White));
    }

    CPixelBuffer shadowed;
    EffectTest::MakeCanvas(shadowed, 40, 40, White);
    painter.DrawIcon(shadowed.GetDC(), 2, 2, 16, 16, icon, IMAGE_SHADOW, TRUE, 4, 4, 0, 0,
                     RGB(128, 128, 128));
    EXPECT_EQ(0x0000ffu, Rgb(shadowed, 10, 10));
    EXPECT_TRUE(IsGrey(Rgb(shadowed, 16, 16), 126, 129));
    EXPECT_EQ(White, Rgb(shadowed, 8, 8 + 8));
    DestroyIcon(icon);
}

// The image operations on empty, one-pixel and five-pixel rectangles: no crash, nothing
// drawn outside the rectangle (and its shadow offset), nothing at all when empty.
TEST(ImageDraw, DegenerateSizesDrawSafely)
{
    HBITMAP square = MakeSquareOnMagenta();
    HICON icon = MakeSquareIcon();
    std::vector<DWORD> black(25, 0);
    HBITMAP mask = EffectTest::MakeBitmap(5, 5, black.data());
    const int sizes[][2] = { { 0, 0 }, { 0, 5 }, { 5, 0 }, { 1, 1 }, { 1, 5 }, { 5, 1 },
                             { 5, 5 }, { -2, 3 } };
    for (const auto& s : sizes) {
        const int w = s[0], h = s[1];
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        CEffectPainter painter;
        CPixelBuffer canvas, source;
        EffectTest::MakeCanvas(canvas, 16, 16, White);
        EffectTest::MakeCanvas(source, 16, 16, 0x80000000);
        HDC dc = canvas.GetDC();
        painter.DrawBitmap(dc, 4, 4, w, h, square, TRUE, RGB(255, 0, 255),
                           IMAGE_BLUR_SHADOW | IMAGE_GREY, TRUE, 1, 1, 3, 3, 0);
        painter.DrawBitmap(dc, 4, 4, w, h, square, FALSE, 0, IMAGE_SHADOW, TRUE, 1, 1, 0, 0, 0);
        painter.DrawIcon(dc, 4, 4, w, h, icon, IMAGE_BLUR_SHADOW, TRUE, 1, 1, 3, 3, 0);
        painter.DrawIcon(dc, 4, 4, w, h, icon, IMAGE_ONE_COLOR, FALSE, 0, 0, 0, 0, 0);
        painter.DrawImageStrip(dc, 4, 4, w, h, square, 3, 2, 2, TRUE, RGB(255, 0, 255), 0,
                               FALSE, 0, 0, 0, 0, 0);
        painter.DrawShadow(dc, 4, 4, w, h, mask, TRUE, 3, 3);
        painter.DrawShadow(dc, 4, 4, w, h, mask, FALSE, 0, 0);
        CEffectPainter::AlphaBlend(dc, 4, 4, w, h, source.GetDC(), 0, 0, 50);
        CEffectPainter::AlphaBlendPixels(dc, 4, 4, w, h, source.GetDC(), 0, 0);
        HBITMAP styled = painter.ApplyImageEffects(square, w, h, IMAGE_GREY, FALSE, 0, 0);
        EXPECT_EQ(w > 0 && h > 0, styled != nullptr);
        if (styled) DeleteObject(styled);
        RECT reach = { 4, 4, 4 + std::max(w, 0) + 1, 4 + std::max(h, 0) + 1 };
        if (w <= 0 || h <= 0) SetRectEmpty(&reach);
        EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, reach, White));
    }
    DeleteObject(mask);
    DeleteObject(square);
    DestroyIcon(icon);
}
