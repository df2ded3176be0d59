#include "PngWriter.h"
#include "TestPaths.h"

#include <gdiplus.h>

namespace {

bool FindPngEncoder(CLSID& clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (size == 0) return false;
    auto* codecs = static_cast<Gdiplus::ImageCodecInfo*>(malloc(size));
    Gdiplus::GetImageEncoders(count, size, codecs);
    bool found = false;
    for (UINT i = 0; i < count && !found; ++i) {
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            clsid = codecs[i].Clsid;
            found = true;
        }
    }
    free(codecs);
    return found;
}

} // namespace

namespace PngWriter {

CString SaveArgb(const char* fileName, const DWORD* pixels, int width, int height)
{
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return CString();
    CString path = TestPaths::OutputFolder() + "\\" + fileName;
    bool ok = false;
    {
        Gdiplus::Bitmap bitmap(width, height, width * 4, PixelFormat32bppPARGB,
                               reinterpret_cast<BYTE*>(const_cast<DWORD*>(pixels)));
        CLSID png;
        wchar_t widePath[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH);
        ok = FindPngEncoder(png) && bitmap.Save(widePath, &png, nullptr) == Gdiplus::Ok;
    }
    Gdiplus::GdiplusShutdown(token);
    return ok ? path : CString();
}

CString SaveBitmap(const char* fileName, HBITMAP bitmap)
{
    DIBSECTION dib = {};
    if (GetObjectA(bitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 32)
        return CString();
    int width = dib.dsBm.bmWidth;
    int height = dib.dsBm.bmHeight;
    const auto* bits = static_cast<const DWORD*>(dib.dsBm.bmBits);
    if (dib.dsBmih.biHeight > 0) {
        // Bottom-up section: flip into a top-down copy.
        DWORD* flipped = new DWORD[static_cast<size_t>(width) * height];
        for (int y = 0; y < height; ++y)
            memcpy(flipped + static_cast<size_t>(y) * width,
                   bits + static_cast<size_t>(height - 1 - y) * width, width * 4);
        CString path = SaveArgb(fileName, flipped, width, height);
        delete[] flipped;
        return path;
    }
    return SaveArgb(fileName, bits, width, height);
}

} // namespace PngWriter
