#pragma once
// CPixelBuffer: a temporary 32-bit bottom-up DIB section of a given size, selected into its
// own memory DC, for per-pixel work: copy a rectangle of a device context in, change the
// 0xAARRGGBB pixels, copy the result out. Everything it made is released when it goes.
#include <windows.h>

class CPixelBuffer
{
public:
    CPixelBuffer();
    ~CPixelBuffer();
    CPixelBuffer(const CPixelBuffer&) = delete;
    CPixelBuffer& operator=(const CPixelBuffer&) = delete;

    // FALSE for an empty size or when the section or DC cannot be made.
    BOOL Create(int width, int height);
    // Hands the section to the caller (who deletes it) and releases the rest.
    HBITMAP Detach();

    HDC GetDC() const { return m_dc; }
    HBITMAP GetBitmap() const { return m_section; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetCount() const { return m_width * m_height; }
    // Rows bottom-up: pixel (x, y from the top) is at (height - 1 - y) * width + x.
    DWORD* GetPixels() const { return m_pixels; }
    DWORD GetPixel(int x, int y) const { return m_pixels[(m_height - 1 - y) * m_width + x]; }

    void Fill(DWORD pixel);
    // Copies the buffer's size from (x, y) of the source.
    void CopyFrom(HDC source, int x, int y);
    // Copies a whole bitmap into the buffer, stretched when the sizes differ.
    void CopyFromBitmap(HBITMAP bitmap);
    // Copies the whole buffer to (x, y) of the target.
    void CopyTo(HDC dest, int x, int y) const;

private:
    void Release();

    HDC m_dc;
    HBITMAP m_section;
    HGDIOBJ m_oldBitmap;
    DWORD* m_pixels;
    int m_width;
    int m_height;
};
