// CLayerImage: the HTML text, which the painter draws into a device context with GDI and
// which is turned into ARGB with a second, white mask pass.
#include "LayerImage.h"
#include "LayerImageSupport.h"
#include <memory>
#include <vector>
#include "HtmlPainter.h"

using namespace Gdiplus;
using namespace LayerImageSupport;

CHtmlPainter* CLayerImage::NewHtmlPainter()
{
    return new CHtmlPainter;
}

CHtmlPainter& CLayerImage::HtmlPainter()
{
    if (!m_htmlPainter)
        m_htmlPainter.reset(NewHtmlPainter());
    return *m_htmlPainter;
}

void CLayerImage::HtmlPainterDeleter::operator()(CHtmlPainter* painter) const
{
    delete painter;
}

void CLayerImage::BuildHtmlCache()
{
    delete m_htmlCache;
    m_htmlCache = RenderHtmlBitmap(TRUE);
}

void CLayerImage::DrawHtml(Graphics& graphics)
{
    Bitmap* text = m_keepBitmap ? m_htmlCache : RenderHtmlBitmap(FALSE);
    if (text) {
        int w = (int)text->GetWidth(), h = (int)text->GetHeight();
        const Margins& m = m_htmlMargins;
        int x, y;
        switch (m_htmlHPosition) {
        case 1: x = m.left; break;
        case 2: x = m_width - m.right - w; break;
        default: x = m.left + (m_width - m.right - m.left - w) / 2; break;
        }
        int room = m_height - m.bottom - m.top - h;
        switch (m_htmlVPosition) {
        case 1: y = m.top; break;
        case 2: y = m_height - m.bottom - h; break;
        case 3: y = m.top + room / 4; break;
        case 4: y = m.top + 3 * room / 4; break;
        default: y = m.top + room / 2; break;
        }
        ImageAttributes attributes;
        SetToneMatrix(attributes, m_htmlTone.alphaFactor, m_htmlTone.lumScale, m_htmlTone.lumAdd);
        graphics.DrawImage(text, Rect(x, y, w, h), 0, 0, w, h, UnitPixel, &attributes);
    }
    if (!m_keepBitmap)
        delete text;
}

// The pixels of a device bitmap of that size, 32 bits each, top row first; empty when they
// cannot be read. Read straight from GDI: going through GDI+ bitmaps made from the handles cost
// a row of a list about 3 ms.
static std::vector<DWORD> ReadDevicePixels(HDC dc, HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    if (GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) != height)
        pixels.clear();
    return pixels;
}

// Alpha of a text pixel: the brightness of the white mask pass, so anti-aliased edges fade.
// The device bitmaps are deviceWidth x deviceHeight; the result is width x height of their top
// left corner.
static Bitmap* CombineColorAndMask(HDC dc, HBITMAP colorBitmap, HBITMAP maskBitmap, int deviceWidth,
                                   int deviceHeight, int width, int height)
{
    Bitmap* result = NewArgbBitmap(width, height);
    const std::vector<DWORD> color = ReadDevicePixels(dc, colorBitmap, deviceWidth, deviceHeight);
    const std::vector<DWORD> mask = ReadDevicePixels(dc, maskBitmap, deviceWidth, deviceHeight);
    if (!result || color.empty() || mask.empty())
        return result;
    // The last column lies one pixel past the clipped text and may lie past the device
    // bitmaps: read there as unpainted.
    const int readable = width <= deviceWidth ? width : deviceWidth;
    Rect all(0, 0, width, height);
    BitmapData resultData;
    if (result->LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &resultData) != Ok)
        return result;
    for (int y = 0; y < height; y++) {
        const DWORD* colorRow = color.data() + static_cast<size_t>(y) * deviceWidth;
        const DWORD* maskRow = mask.data() + static_cast<size_t>(y) * deviceWidth;
        DWORD* row = (DWORD*)((BYTE*)resultData.Scan0 + y * resultData.Stride);
        for (int x = 0; x < width; x++) {
            DWORD maskPixel = x < readable ? maskRow[x] : 0;
            int m = (int)(((maskPixel >> 16) & 0xFF) + ((maskPixel >> 8) & 0xFF) + (maskPixel & 0xFF)) / 3;
            row[x] = m > 0 ? ((DWORD)m << 24) | (colorRow[x] & 0xFFFFFF) : 0;
        }
    }
    result->UnlockBits(&resultData);
    return result;
}

// The painter draws with GDI, which knows no alpha: the text is drawn once in its colours and
// once in plain white on black, and the white becomes the alpha of the coloured pixels.
Bitmap* CLayerImage::RenderHtmlBitmap(BOOL forCache)
{
    const Margins& m = m_htmlMargins;
    HWND desktop = GetDesktopWindow();
    HDC screen = GetDC(desktop);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP colorBitmap = CreateCompatibleBitmap(screen, m_width, m_height);
    HBITMAP maskBitmap = CreateCompatibleBitmap(screen, m_width, m_height);
    Bitmap* result = nullptr;
    if (memory && colorBitmap && maskBitmap) {
        HGDIOBJ old = SelectObject(memory, maskBitmap);
        PatBlt(memory, 0, 0, m_width, m_height, BLACKNESS);
        SelectObject(memory, colorBitmap);
        PatBlt(memory, 0, 0, m_width, m_height, BLACKNESS);
        CHtmlPainter& painter = HtmlPainter();
        painter.SetMaxWidth(m_width - m.left - m.right);
        SIZE needed = {0, 0};
        painter.PrepareText(memory, m_htmlText, &needed);
        int roomX = m_width - m.right - m.left, roomY = m_height - m.bottom - m.top;
        int sx = forCache ? needed.cx : needed.cx + 1;
        sx = sx < roomX ? sx : roomX;
        int sy = needed.cy < roomY ? needed.cy : roomY;
        RECT area = {0, 0, sx, sy};
        painter.EnableMarkupColors(TRUE);
        painter.DrawPreparedText(memory, &area);
        SelectObject(memory, maskBitmap);
        painter.SetPlainColor(RGB(255, 255, 255));
        painter.EnableMarkupColors(FALSE);
        painter.DrawPreparedText(memory, &area);
        SelectObject(memory, old);
        if (sx >= 0 && sy > 0)
            result = CombineColorAndMask(memory, colorBitmap, maskBitmap, m_width, m_height, sx + 1, sy);
    }
    if (memory)
        DeleteDC(memory);
    ReleaseDC(desktop, screen);
    if (colorBitmap)
        DeleteObject(colorBitmap);
    if (maskBitmap)
        DeleteObject(maskBitmap);
    return result;
}
