#include "EffectTestSupport.h"
#include "PngWriter.h"
#include <vector>

namespace EffectTest {

void MakeCanvas(CPixelBuffer& canvas, int width, int height, DWORD pixel)
{
    canvas.Create(width, height);
    canvas.Fill(pixel);
}

HBITMAP MakeBitmap(int width, int height, const DWORD* pixels)
{
    CPixelBuffer buffer;
    if (!buffer.Create(width, height)) return nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            buffer.GetPixels()[(height - 1 - y) * width + x] = pixels[y * width + x];
    return buffer.Detach();
}

int CountChangedOutside(const CPixelBuffer& canvas, const RECT& rect, DWORD pixel)
{
    int changed = 0;
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x) {
            POINT p = { x, y };
            if (!PtInRect(&rect, p) && canvas.GetPixel(x, y) != pixel) ++changed;
        }
    return changed;
}

void SavePng(const char* fileName, const CPixelBuffer& canvas)
{
    std::vector<DWORD> rows(canvas.GetCount());
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x)
            rows[y * canvas.GetWidth() + x] = canvas.GetPixel(x, y) | 0xff000000;
    PngWriter::SaveArgb(fileName, rows.data(), canvas.GetWidth(), canvas.GetHeight());
}

} // namespace EffectTest
