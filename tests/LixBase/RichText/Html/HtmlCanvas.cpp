#include "HtmlCanvas.h"

#include <vector>
#include "PngWriter.h"
#include "TestPaths.h"

HtmlCanvas::HtmlCanvas(int width, int height)
    : m_width(width), m_height(height), m_dc(CreateCompatibleDC(nullptr)), m_bits(nullptr)
{
    m_bitmap = CreateTopDownDib(width, height, &m_bits);
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    Clear();
}

HtmlCanvas::~HtmlCanvas()
{
    SelectObject(m_dc, m_oldBitmap);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

void HtmlCanvas::Clear(COLORREF colour)
{
    GdiFlush();
    DWORD pixel = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < m_width * m_height; ++i) m_bits[i] = pixel;
}

DWORD HtmlCanvas::Pixel(int x, int y) const
{
    GdiFlush();
    return m_bits[y * m_width + x] & 0xFFFFFF;
}

std::vector<DWORD> HtmlCanvas::Pixels() const
{
    GdiFlush();
    std::vector<DWORD> pixels(m_bits, m_bits + m_width * m_height);
    for (DWORD& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

RECT HtmlCanvas::InkBounds(COLORREF background) const
{
    DWORD ground = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
    RECT bounds = {m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (Pixel(x, y) == ground) continue;
            if (x < bounds.left) bounds.left = x;
            if (y < bounds.top) bounds.top = y;
            if (x + 1 > bounds.right) bounds.right = x + 1;
            if (y + 1 > bounds.bottom) bounds.bottom = y + 1;
        }
    }
    if (bounds.right == 0) SetRectEmpty(&bounds);
    return bounds;
}

BOOL HtmlCanvas::HasInk(const RECT& area, COLORREF background) const
{
    DWORD ground = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (x >= 0 && y >= 0 && x < m_width && y < m_height && Pixel(x, y) != ground)
                return TRUE;
    return FALSE;
}

CString HtmlCanvas::Save(const char* fileName) const
{
    GdiFlush();
    std::vector<DWORD> opaque(m_bits, m_bits + m_width * m_height);
    for (DWORD& pixel : opaque) pixel |= 0xFF000000;
    return PngWriter::SaveArgb(fileName, opaque.data(), m_width, m_height);
}

int BodyTextWidth(HDC dc, const char* text, int weight)
{
    LOGFONTA font = {};
    font.lfHeight = MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(font.lfFaceName, "verdana");
    HFONT handle = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(dc, handle);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    SelectObject(dc, old);
    DeleteObject(handle);
    return size.cx;
}

bool WriteBitmapFile(const CString& path, int width, int height, DWORD colour)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    std::vector<DWORD> pixels(width * height, colour);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size() * 4);
    CString bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes += CString(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes += CString(reinterpret_cast<const char*>(pixels.data()), static_cast<int>(pixels.size() * 4));
    return TestPaths::WriteFileBytes(path, bytes, bytes.GetLength());
}
