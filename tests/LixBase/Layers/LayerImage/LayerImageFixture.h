#pragma once
// Shared ground of the layer picture tests: GDI+ running, a temporary folder for the small
// images each test makes, and readers of the rendered pixels.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include <gtest/gtest.h>
#include "CString.h"
#include "LayerImage.h"

// Bounds of the pixels that match, right and bottom exclusive; empty when none matches.
struct PixelBox
{
    int left, top, right, bottom;
    bool IsEmpty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class LayerImageTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Saves a PNG whose pixel (x, y) is pixel(x, y) as 0xAARRGGBB; returns its path.
    CString MakeImage(const char* name, int width, int height,
                      const std::function<Gdiplus::ARGB(int, int)>& pixel);
    CString MakeSolidImage(const char* name, int width, int height, Gdiplus::ARGB color);

    CString m_folder;
};

// Unpremultiplied 0xAARRGGBB of one pixel of the rendered picture.
Gdiplus::ARGB PixelAt(const CLayerImage& image, int x, int y);
int AlphaAt(const CLayerImage& image, int x, int y);

PixelBox MatchingBounds(Gdiplus::Bitmap* bitmap, const std::function<bool(Gdiplus::ARGB)>& match);
// Bounds of the pixels whose alpha is above the threshold.
PixelBox OpaqueBounds(const CLayerImage& image, int alphaAbove = 0);

// Writes the rendered picture as a PNG under the test output folder.
void SavePicture(const char* fileName, const CLayerImage& image);

// Channel of an ARGB value: 24 alpha, 16 red, 8 green, 0 blue.
inline int Channel(Gdiplus::ARGB value, int shift)
{
    return (int)((value >> shift) & 0xFF);
}
