#pragma once
// The image buffer behind a layered window: a bottom-up 32-bit DIB section selected into a
// memory DC, a GDI+ graphics that draws premultiplied ARGB straight into its bits (what
// UpdateLayeredWindow with AC_SRC_ALPHA expects), and the push to the screen.
#include <windows.h>
#include <gdiplus.h>
#include <functional>

// Same arguments as UpdateLayeredWindow, so that tests can count and inspect the pushes.
using LayerPushFunction = std::function<BOOL(HWND window, HDC screenDC, POINT* position, SIZE* size,
                                             HDC sourceDC, POINT* sourcePoint, COLORREF key,
                                             BLENDFUNCTION* blend, DWORD flags)>;

class CLayerBuffer
{
public:
    CLayerBuffer();
    ~CLayerBuffer();

    // Builds the buffers for width x height on the window's DC; does nothing when ready.
    BOOL Create(HWND window, int width, int height);
    void Free();
    BOOL IsReady() const { return m_ready; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    Gdiplus::Graphics* GetGraphics() const { return m_graphics; }
    HDC GetMemoryDC() const { return m_memoryDC; }
    // Pixel (x, y) counted from the top-left corner, premultiplied 0xAARRGGBB; 0 outside.
    DWORD GetPixel(int x, int y) const;
    // The rows top first, width x height values (for saving a rendering).
    void CopyTopDown(DWORD* out) const;

    void ClearAll();
    // Makes the part of the rectangle inside the buffer fully transparent.
    void ClearRect(const Gdiplus::Rect& rect);

    void SetPushFunction(LayerPushFunction push);
    // Pushes the whole picture to the window at the screen position with the constant alpha.
    BOOL Push(HWND window, POINT position, int alpha);
    // Whether a picture ever reached the window, through any buffer size.
    BOOL HasPushed() const { return m_pushed; }

private:
    DWORD* Row(int y) const;

    BOOL m_ready = FALSE;
    int m_width = 0;
    int m_height = 0;
    HBITMAP m_dib = nullptr;
    DWORD* m_pixels = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    HDC m_screenDC = nullptr;
    HDC m_memoryDC = nullptr;
    Gdiplus::Bitmap* m_target = nullptr;
    Gdiplus::Graphics* m_graphics = nullptr;
    LayerPushFunction m_push;
    BOOL m_pushed = FALSE;

    CLayerBuffer(const CLayerBuffer&) = delete;
    CLayerBuffer& operator=(const CLayerBuffer&) = delete;
};
