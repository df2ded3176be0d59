#include "LayerBuffer.h"
#include "LixMessages.h"
#include <algorithm>
#include <cstring>

CLayerBuffer::CLayerBuffer()
    : m_push(&::UpdateLayeredWindow)
{
}

CLayerBuffer::~CLayerBuffer()
{
    Free();
}

BOOL CLayerBuffer::Create(HWND window, int width, int height)
{
    if (m_ready)
        return TRUE;
    if (width <= 0 || height <= 0)
        return FALSE;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC windowDC = ::GetDC(window);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(window, windowDC);
    if (!dib || !bits) {
        if (dib)
            ::DeleteObject(dib);
        return FALSE;
    }
    m_dib = dib;
    m_pixels = static_cast<DWORD*>(bits);
    m_width = width;
    m_height = height;

    m_screenDC = ::GetDC(nullptr);
    m_memoryDC = ::CreateCompatibleDC(m_screenDC);
    if (!m_memoryDC) {
        Free();
        return FALSE;
    }
    m_previousBitmap = ::SelectObject(m_memoryDC, m_dib);

    // A premultiplied bitmap over the DIB's own bits: the top row is the last one in memory,
    // hence the negative stride.
    const int stride = width * 4;
    m_target = new Gdiplus::Bitmap(width, height, -stride, PixelFormat32bppPARGB,
                                   reinterpret_cast<BYTE*>(Row(0)));
    m_graphics = Gdiplus::Graphics::FromImage(m_target);
    m_ready = TRUE;
    return TRUE;
}

void CLayerBuffer::Free()
{
    delete m_graphics;
    m_graphics = nullptr;
    delete m_target;
    m_target = nullptr;
    if (m_memoryDC) {
        ::SelectObject(m_memoryDC, m_previousBitmap);
        ::DeleteDC(m_memoryDC);
        m_memoryDC = nullptr;
    }
    m_previousBitmap = nullptr;
    if (m_screenDC) {
        ::ReleaseDC(nullptr, m_screenDC);
        m_screenDC = nullptr;
    }
    if (m_dib) {
        ::DeleteObject(m_dib);
        m_dib = nullptr;
    }
    m_pixels = nullptr;
    m_ready = FALSE;
}

DWORD* CLayerBuffer::Row(int y) const
{
    return m_pixels + static_cast<size_t>(m_height - 1 - y) * m_width;
}

DWORD CLayerBuffer::GetPixel(int x, int y) const
{
    if (!m_pixels || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return Row(y)[x];
}

void CLayerBuffer::CopyTopDown(DWORD* out) const
{
    for (int y = 0; y < m_height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * m_width, Row(y), m_width * sizeof(DWORD));
}

void CLayerBuffer::ClearAll()
{
    if (m_pixels)
        std::memset(m_pixels, 0, static_cast<size_t>(m_width) * m_height * sizeof(DWORD));
}

void CLayerBuffer::ClearRect(const Gdiplus::Rect& rect)
{
    if (!m_pixels)
        return;
    const int left = std::max(rect.X, 0);
    const int top = std::max(rect.Y, 0);
    const int right = std::min(rect.X + rect.Width, m_width);
    const int bottom = std::min(rect.Y + rect.Height, m_height);
    if (left >= right)
        return;
    for (int y = top; y < bottom; ++y)
        std::memset(Row(y) + left, 0, static_cast<size_t>(right - left) * sizeof(DWORD));
}

void CLayerBuffer::SetPushFunction(LayerPushFunction push)
{
    m_push = push ? std::move(push) : LayerPushFunction(&::UpdateLayeredWindow);
}

BOOL CLayerBuffer::Push(HWND window, POINT position, int alpha)
{
    if (!m_ready)
        return FALSE;
    m_graphics->Flush(Gdiplus::FlushIntentionSync);
    SIZE size = {m_width, m_height};
    POINT source = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(alpha), AC_SRC_ALPHA};
    const BOOL pushed = m_push(window, m_screenDC, &position, &size, m_memoryDC, &source, 0, &blend, ULW_ALPHA);
    const BOOL first = pushed && !m_pushed;
    m_pushed = m_pushed || pushed;
    // Wine maps a layered window on the screen with its first picture, above whatever lies there:
    // a box open meanwhile hears of it and rises again (CLixModal).
    if (first) ::SendMessageA(window, WMU_LAYER_FIRST_PICTURE, 0, 0);
    return pushed;
}
