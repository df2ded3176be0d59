#pragma once
// Small helpers of the effect tests: 32-bit canvases, colour reading and PNG output.
#include <windows.h>
#include "PixelBuffer.h"

namespace EffectTest {

// The colour part 0x00RRGGBB of a canvas pixel.
inline DWORD Rgb(const CPixelBuffer& canvas, int x, int y)
{
    return canvas.GetPixel(x, y) & 0x00ffffff;
}

// A DIB pixel value for a GDI colour.
inline DWORD PixelOf(COLORREF colour)
{
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// A canvas filled with one pixel value.
void MakeCanvas(CPixelBuffer& canvas, int width, int height, DWORD pixel);

// A 32-bit DIB section of the given pixels (top row first); the caller deletes it.
HBITMAP MakeBitmap(int width, int height, const DWORD* pixels);

// Number of canvas pixels outside the rectangle whose value differs from the pixel.
int CountChangedOutside(const CPixelBuffer& canvas, const RECT& rect, DWORD pixel);

// Saves the canvas as an opaque PNG under the test output folder.
void SavePng(const char* fileName, const CPixelBuffer& canvas);

} // namespace EffectTest
