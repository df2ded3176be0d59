#include "WindowPicture.h"

#include <objidl.h>
#include <gdiplus.h>
#include "PngWriter.h"
#include "TopDownDib.h"

std::vector<DWORD> OpaquePrintedWindow(HWND window, int width, int height)
{
    Gdiplus::Bitmap picture(width, height, PixelFormat32bppRGB);
    {
        Gdiplus::Graphics graphics(&picture);
        HDC dc = graphics.GetHDC();
        ::PrintWindow(window, dc, 0);
        graphics.ReleaseHDC(dc);
    }
    std::vector<DWORD> pixels(width * height);
    Gdiplus::BitmapData data = {};
    data.Width = width;
    data.Height = height;
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = pixels.data();
    Gdiplus::Rect all(0, 0, width, height);
    picture.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppARGB, &data);
    picture.UnlockBits(&data);
    for (DWORD& p : pixels) p |= 0xFF000000;
    return pixels;
}

CString SaveScreenPicture(HWND window, const char* fileName)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT bounds;
    ::GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    DWORD* pixels = nullptr;
    HBITMAP picture = CreateTopDownDib(width, height, &pixels);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, picture);
    ::BitBlt(dc, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
    ::GdiFlush();
    for (int i = 0; i < width * height; ++i) pixels[i] |= 0xFF000000;  // GDI leaves alpha 0
    const CString path = PngWriter::SaveArgb(fileName, pixels, width, height);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(picture);
    return path;
}
