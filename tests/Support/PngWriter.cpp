#include "PngWriter.h"
#include "TestPaths.h"

#include <gdiplus.h>
#include <vector>

namespace PngWriter {

CLSID EncoderOf(const wchar_t* mimeType)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (size == 0 || Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return CLSID_NULL;
    for (UINT n = 0; n < count; ++n)
        if (wcscmp(codecs[n].MimeType, mimeType) == 0) return codecs[n].Clsid;
    return CLSID_NULL;
}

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
        const CLSID png = EncoderOf(L"image/png");
        wchar_t widePath[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH);
        ok = png != CLSID_NULL && bitmap.Save(widePath, &png, nullptr) == Gdiplus::Ok;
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
