#include "WindowPicture.h"

#include <objidl.h>
#include <gdiplus.h>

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
