#include "PaletteBitmap.h"
#include <cstdlib>
#include <cstring>

namespace {

WORD PaletteEntriesFor(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

} // namespace

CPaletteBitmap::CPaletteBitmap()
    : m_block(nullptr), m_header(), m_stride(0), m_paletteEntries(0), m_section(nullptr),
      m_memoryDC(nullptr), m_sectionBits(nullptr)
{
}

CPaletteBitmap::~CPaletteBitmap()
{
    Free();
}

BYTE* CPaletteBitmap::Create(int width, int height, int bitsPerPixel)
{
    Free();
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0 || bitsPerPixel > 32) return nullptr;
    // 64-bit arithmetic so that an absurd size fails the allocation instead of wrapping.
    long long stride = (((long long)width * bitsPerPixel + 31) / 32) * 4;
    long long imageSize = stride * height;
    WORD entries = PaletteEntriesFor(bitsPerPixel);
    long long total = (long long)sizeof(BITMAPINFOHEADER) + entries * (long long)sizeof(RGBQUAD)
                      + imageSize;
    if (total > 0x7fffffffLL) return nullptr;
    m_block = static_cast<BYTE*>(calloc(1, (size_t)total));
    if (!m_block) return nullptr;

    m_stride = (int)stride;
    m_paletteEntries = entries;
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = width;
    m_header.biHeight = height;
    m_header.biPlanes = 1;
    m_header.biBitCount = (WORD)bitsPerPixel;
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = (DWORD)imageSize;
    memcpy(m_block, &m_header, sizeof(m_header));
    return m_block;
}

void CPaletteBitmap::Free()
{
    if (m_memoryDC) DeleteDC(m_memoryDC);
    if (m_section) DeleteObject(m_section);
    free(m_block);
    m_block = nullptr;
    m_header = BITMAPINFOHEADER();
    m_stride = 0;
    m_paletteEntries = 0;
    m_section = nullptr;
    m_memoryDC = nullptr;
    m_sectionBits = nullptr;
}

RGBQUAD* CPaletteBitmap::GetPalette() const
{
    return m_block ? reinterpret_cast<RGBQUAD*>(m_block + sizeof(BITMAPINFOHEADER)) : nullptr;
}

BYTE* CPaletteBitmap::GetBits() const
{
    return m_block ? m_block + sizeof(BITMAPINFOHEADER) + GetPaletteSize() : nullptr;
}

int CPaletteBitmap::GetTotalSize() const
{
    return (int)sizeof(BITMAPINFOHEADER) + GetPaletteSize() + (int)m_header.biSizeImage;
}

void CPaletteBitmap::SetPaletteEntry(int index, int red, int green, int blue)
{
    if (!m_block || m_paletteEntries == 0 || index < 0 || index >= m_paletteEntries) return;
    RGBQUAD& entry = GetPalette()[index];
    entry.rgbRed = (BYTE)red;
    entry.rgbGreen = (BYTE)green;
    entry.rgbBlue = (BYTE)blue;
    entry.rgbReserved = 0;
}

COLORREF CPaletteBitmap::GetPaletteEntry(int index) const
{
    if (!m_block || index < 0 || index >= m_paletteEntries) return 0;
    const RGBQUAD& entry = GetPalette()[index];
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

void CPaletteBitmap::BlendPalette(COLORREF colour, int percent)
{
    if (!m_block) return;
    const int p = percent > 100 ? 100 : (percent < 0 ? 0 : percent);
    RGBQUAD* palette = GetPalette();
    for (int i = 0; i < m_paletteEntries; ++i) {
        RGBQUAD& e = palette[i];
        e.rgbRed = (BYTE)((GetRValue(colour) * p + e.rgbRed * (100 - p)) / 100);
        e.rgbGreen = (BYTE)((GetGValue(colour) * p + e.rgbGreen * (100 - p)) / 100);
        e.rgbBlue = (BYTE)((GetBValue(colour) * p + e.rgbBlue * (100 - p)) / 100);
    }
}

void CPaletteBitmap::FillBits(BYTE value)
{
    if (m_block) memset(GetBits(), value, m_header.biSizeImage);
}

void CPaletteBitmap::SetPixel(int x, int y, BYTE index)
{
    if (!m_block || m_paletteEntries == 0 || x < 0 || y < 0) return;
    if (x >= m_header.biWidth || y >= m_header.biHeight) return;
    // Only byte-per-pixel images address a pixel by its byte; the textures use 8 bits.
    if (m_header.biBitCount != 8) return;
    GetBits()[(m_header.biHeight - 1 - y) * m_stride + x] = index;
}

BYTE CPaletteBitmap::GetPixel(int x, int y) const
{
    if (!m_block || m_header.biBitCount != 8 || x < 0 || y < 0) return 0;
    if (x >= m_header.biWidth || y >= m_header.biHeight) return 0;
    return GetBits()[(m_header.biHeight - 1 - y) * m_stride + x];
}

BOOL CPaletteBitmap::MakeSection(HDC dc)
{
    m_section = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(m_block), DIB_RGB_COLORS,
                                 &m_sectionBits, nullptr, 0);
    if (!m_section) return FALSE;
    m_memoryDC = CreateCompatibleDC(dc);
    if (m_memoryDC) return TRUE;
    DeleteObject(m_section);
    m_section = nullptr;
    m_sectionBits = nullptr;
    return FALSE;
}

void CPaletteBitmap::Draw(HDC dc, int x, int y)
{
    if (!m_block) return;
    if (!m_section && !MakeSection(dc)) return;
    memcpy(m_sectionBits, GetBits(), m_header.biSizeImage);
    GdiFlush();
    HGDIOBJ old = SelectObject(m_memoryDC, m_section);
    // The palette may have been blended since the section was made from it.
    if (m_paletteEntries) SetDIBColorTable(m_memoryDC, 0, m_paletteEntries, GetPalette());
    BitBlt(dc, x, y, m_header.biWidth, m_header.biHeight, m_memoryDC, 0, 0, SRCCOPY);
    SelectObject(m_memoryDC, old);
}
