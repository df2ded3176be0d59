#include <gtest/gtest.h>
#include "PaletteBitmap.h"
#include "EffectTestSupport.h"

using EffectTest::Rgb;

TEST(PaletteBitmap, CreateComputesStrideImageAndPalette)
{
    struct Case { int width, height, bits, stride, entries; };
    const Case cases[] = {
        { 10, 5, 8, 12, 256 }, { 10, 5, 24, 32, 0 }, { 10, 5, 1, 4, 2 }, { 10, 5, 4, 8, 16 },
        { 1, 1, 8, 4, 256 },
    };
    for (const Case& c : cases) {
        CPaletteBitmap bitmap;
        ASSERT_NE(nullptr, bitmap.Create(c.width, c.height, c.bits)) << c.bits;
        EXPECT_EQ(c.stride, bitmap.GetStride()) << c.bits;
        EXPECT_EQ(c.entries, bitmap.GetPaletteEntries()) << c.bits;
        EXPECT_EQ(c.entries * 4, bitmap.GetPaletteSize());
        EXPECT_EQ(40 + c.entries * 4 + c.stride * c.height, bitmap.GetTotalSize());
        const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(
            bitmap.GetBits() - bitmap.GetPaletteSize() - sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(40u, header->biSize);
        EXPECT_EQ(c.height, header->biHeight);  // bottom-up rows
        EXPECT_EQ((DWORD)(c.stride * c.height), header->biSizeImage);
    }
}

TEST(PaletteBitmap, EmptyOrAbsurdSizesGiveNoBlockAndEveryCallIsHarmless)
{
    const int sizes[][2] = { { 0, 5 }, { 5, 0 }, { -3, 4 }, { 100000, 100000 } };
    for (const auto& size : sizes) {
        CPaletteBitmap bitmap;
        EXPECT_EQ(nullptr, bitmap.Create(size[0], size[1], 8));
        EXPECT_TRUE(bitmap.IsEmpty());
        EXPECT_EQ(nullptr, bitmap.GetBits());
        bitmap.SetPaletteEntry(0, 1, 2, 3);
        bitmap.BlendPalette(RGB(1, 2, 3), 50);
        bitmap.FillBits(7);
        bitmap.SetPixel(0, 0, 1);
        CPixelBuffer canvas;
        EffectTest::MakeCanvas(canvas, 4, 4, 0x00123456);
        bitmap.Draw(canvas.GetDC(), 0, 0);
        EXPECT_EQ(0, EffectTest::CountChangedOutside(canvas, RECT(), 0x00123456));
    }
}

TEST(PaletteBitmap, SetPixelCountsFromTheTopAndIgnoresOutsideCoordinates)
{
    CPaletteBitmap bitmap;
    ASSERT_NE(nullptr, bitmap.Create(10, 5, 8));
    bitmap.SetPixel(0, 0, 9);
    EXPECT_EQ(9, bitmap.GetBits()[4 * bitmap.GetStride()]);  // last row in memory
    bitmap.SetPixel(3, 4, 8);
    EXPECT_EQ(8, bitmap.GetBits()[3]);
    bitmap.SetPixel(0, 5, 1);
    bitmap.SetPixel(10, 0, 1);
    bitmap.SetPixel(-1, 0, 1);
    bitmap.SetPixel(0, -1, 1);
    int nonZero = 0;
    for (int i = 0; i < bitmap.GetStride() * 5; ++i) nonZero += bitmap.GetBits()[i] != 0;
    EXPECT_EQ(2, nonZero);
}

TEST(PaletteBitmap, PaletteEntriesAndBlend)
{
    CPaletteBitmap bitmap;
    ASSERT_NE(nullptr, bitmap.Create(4, 4, 1));
    bitmap.SetPaletteEntry(0, 10, 20, 30);
    bitmap.SetPaletteEntry(1, 200, 100, 0);
    bitmap.SetPaletteEntry(2, 1, 1, 1);  // beyond the two entries: ignored
    EXPECT_EQ(RGB(10, 20, 30), bitmap.GetPaletteEntry(0));
    EXPECT_EQ(0u, bitmap.GetPaletteEntry(2));

    bitmap.BlendPalette(RGB(100, 100, 100), 50);
    EXPECT_EQ(RGB(55, 60, 65), bitmap.GetPaletteEntry(0));
    EXPECT_EQ(RGB(150, 100, 50), bitmap.GetPaletteEntry(1));
    bitmap.BlendPalette(RGB(200, 200, 200), -30);  // below 0 changes nothing
    EXPECT_EQ(RGB(55, 60, 65), bitmap.GetPaletteEntry(0));
    bitmap.BlendPalette(RGB(7, 8, 9), 250);  // more than 100 counts as 100
    EXPECT_EQ(RGB(7, 8, 9), bitmap.GetPaletteEntry(0));
    EXPECT_EQ(RGB(7, 8, 9), bitmap.GetPaletteEntry(1));
}

TEST(PaletteBitmap, DrawCopiesThePictureUprightAndFollowsLaterPaletteChanges)
{
    CPaletteBitmap bitmap;
    ASSERT_NE(nullptr, bitmap.Create(3, 2, 8));
    bitmap.SetPaletteEntry(0, 255, 0, 0);
    bitmap.SetPaletteEntry(1, 0, 0, 255);
    bitmap.FillBits(0);
    bitmap.SetPixel(2, 0, 1);  // top right blue

    CPixelBuffer canvas;
    EffectTest::MakeCanvas(canvas, 6, 4, 0);
    bitmap.Draw(canvas.GetDC(), 1, 1);
    EXPECT_EQ(0x0000ffu, Rgb(canvas, 3, 1));
    EXPECT_EQ(0xff0000u, Rgb(canvas, 1, 1));
    EXPECT_EQ(0xff0000u, Rgb(canvas, 3, 2));
    EXPECT_EQ(0u, Rgb(canvas, 4, 1));
    EXPECT_EQ(0u, Rgb(canvas, 1, 3));

    // The kept section shows the new rows and palette at the next draw.
    bitmap.SetPaletteEntry(0, 0, 255, 0);
    bitmap.SetPixel(0, 1, 1);
    bitmap.Draw(canvas.GetDC(), 1, 1);
    EXPECT_EQ(0x00ff00u, Rgb(canvas, 1, 1));
    EXPECT_EQ(0x0000ffu, Rgb(canvas, 1, 2));
}
