#pragma once
// A white 32-bit drawing surface for painter tests: a top-down DIB section in a memory DC,
// with the bounds of whatever was drawn on it and a PNG copy for review.
#include <windows.h>
#include "CString.h"
#include "TopDownDib.h"
#include <vector>

class HtmlCanvas
{
public:
    HtmlCanvas(int width, int height);
    ~HtmlCanvas();
    HtmlCanvas(const HtmlCanvas&) = delete;
    HtmlCanvas& operator=(const HtmlCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void Clear(COLORREF colour = RGB(255, 255, 255));
    // 0x00RRGGBB of a pixel (the alpha byte GDI leaves is ignored).
    DWORD Pixel(int x, int y) const;
    // Every pixel so, top row first.
    std::vector<DWORD> Pixels() const;
    // Bounding box of the pixels that differ from the background; empty when none does.
    RECT InkBounds(COLORREF background = RGB(255, 255, 255)) const;
    BOOL HasInk(const RECT& area, COLORREF background = RGB(255, 255, 255)) const;
    // Writes the surface, made opaque, under the test-output folder.
    CString Save(const char* fileName) const;

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap;
    DWORD* m_bits;
};

// Width of a text in a font of the painter's base style (the "body" rule: 10pt Verdana).
int BodyTextWidth(HDC dc, const char* text, int weight = FW_NORMAL);

// Writes a bottom-up 32-bit bitmap file of one colour (0x00RRGGBB).
bool WriteBitmapFile(const CString& path, int width, int height, DWORD colour);
