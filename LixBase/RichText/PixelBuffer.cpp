#include "PixelBuffer.h"
#include "EffectPainter.h"

CPixelBuffer::CPixelBuffer()
    : m_dc(nullptr), m_section(nullptr), m_oldBitmap(nullptr), m_pixels(nullptr), m_width(0),
      m_height(0)
{
}

CPixelBuffer::~CPixelBuffer()
{
    Release();
}

BOOL CPixelBuffer::Create(int width, int height)
{
    Release();
    if (width <= 0 || height <= 0) return FALSE;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_section) return FALSE;
    m_dc = CreateCompatibleDC(nullptr);
    if (!m_dc) {
        Release();
        return FALSE;
    }
    m_oldBitmap = SelectObject(m_dc, m_section);
    m_pixels = static_cast<DWORD*>(bits);
    m_width = width;
    m_height = height;
    return TRUE;
}

void CPixelBuffer::Release()
{
    if (m_dc) {
        SelectObject(m_dc, m_oldBitmap);
        DeleteDC(m_dc);
    }
    if (m_section) DeleteObject(m_section);
    m_dc = nullptr;
    m_section = nullptr;
    m_oldBitmap = nullptr;
    m_pixels = nullptr;
    m_width = m_height = 0;
}

HBITMAP CPixelBuffer::Detach()
{
    HBITMAP section = m_section;
    m_section = nullptr;
    Release();
    return section;
}

void CPixelBuffer::Fill(DWORD pixel)
{
    for (int i = 0; i < GetCount(); ++i) m_pixels[i] = pixel;
}

void CPixelBuffer::CopyFrom(HDC source, int x, int y)
{
    if (!m_dc) return;
    BitBlt(m_dc, 0, 0, m_width, m_height, source, x, y, SRCCOPY);
    GdiFlush();
}

void CPixelBuffer::CopyFromBitmap(HBITMAP bitmap)
{
    if (!m_dc || !bitmap) return;
    CSize size;
    CEffectPainter::GetBitmapSize(bitmap, size);
    HDC sourceDC = CreateCompatibleDC(m_dc);
    if (!sourceDC) return;
    HGDIOBJ old = SelectObject(sourceDC, bitmap);
    if (size.cx == m_width && size.cy == m_height) {
        BitBlt(m_dc, 0, 0, m_width, m_height, sourceDC, 0, 0, SRCCOPY);
    } else if (size.cx > 0 && size.cy > 0) {
        int oldMode = SetStretchBltMode(m_dc, COLORONCOLOR);
        StretchBlt(m_dc, 0, 0, m_width, m_height, sourceDC, 0, 0, size.cx, size.cy, SRCCOPY);
        SetStretchBltMode(m_dc, oldMode);
    }
    SelectObject(sourceDC, old);
    DeleteDC(sourceDC);
    GdiFlush();
}

void CPixelBuffer::CopyTo(HDC dest, int x, int y) const
{
    if (!m_dc) return;
    GdiFlush();
    BitBlt(dest, x, y, m_width, m_height, m_dc, 0, 0, SRCCOPY);
}
