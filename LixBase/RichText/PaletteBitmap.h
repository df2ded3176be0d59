#pragma once
// CPaletteBitmap: a bottom-up device-independent bitmap with 1, 4 or 8 bits per pixel whose
// pixels are palette indices. The textures of the effect painter compute one index per pixel
// and let the palette do the colour work, so a texture costs one byte per pixel and one blit.
#include <windows.h>

class CPaletteBitmap
{
public:
    CPaletteBitmap();
    virtual ~CPaletteBitmap();
    CPaletteBitmap(const CPaletteBitmap&) = delete;
    CPaletteBitmap& operator=(const CPaletteBitmap&) = delete;

    // Frees any earlier content, then allocates header, palette and rows in one block.
    // Returns the block, or NULL when the size is empty or the block cannot be allocated.
    BYTE* Create(int width, int height, int bitsPerPixel);
    void Free();

    BYTE* GetBits() const;
    int GetStride() const { return m_stride; }
    int GetPaletteSize() const { return m_paletteEntries * (int)sizeof(RGBQUAD); }
    int GetTotalSize() const;
    int GetPaletteEntries() const { return m_paletteEntries; }
    int GetWidth() const { return m_header.biWidth; }
    int GetHeight() const { return m_header.biHeight; }
    BOOL IsEmpty() const { return m_block == nullptr; }

    void SetPaletteEntry(int index, int red, int green, int blue);
    // The entry as a GDI colour 0x00BBGGRR; 0 for an index outside the palette.
    COLORREF GetPaletteEntry(int index) const;
    // Pulls every entry towards the colour by percent (0..100, more counts as 100).
    void BlendPalette(COLORREF colour, int percent);

    void FillBits(BYTE value);
    // y counts from the top of the picture; coordinates outside the picture are ignored.
    void SetPixel(int x, int y, BYTE index);
    // The index at (x, y) counted from the top; 0 outside the picture.
    BYTE GetPixel(int x, int y) const;

    // Copies the whole picture to (x, y) of the target; the section and memory DC made at
    // the first call are kept for later calls until the next Create or Free.
    void Draw(HDC dc, int x, int y);

private:
    RGBQUAD* GetPalette() const;
    BOOL MakeSection(HDC dc);

    BYTE* m_block;
    BITMAPINFOHEADER m_header;
    int m_stride;
    WORD m_paletteEntries;
    HBITMAP m_section;
    HDC m_memoryDC;
    void* m_sectionBits;
};
