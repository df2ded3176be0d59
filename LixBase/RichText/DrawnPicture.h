#pragma once
// A picture as its decoder draws it: the one image a use shows (a GIF's first frame, a TIFF's
// first page, the icon image the decoder takes), rebuilt in memory from the file's bytes with
// nothing else the file holds, and decoded from there. A decoder spends time on every element it
// walks, drawn or not (thousands of empty chunks held GDI+ under Wine for half a minute), and
// opens the file again after any check: handed only what is drawn, it takes about the time a
// sound picture of those pixels takes, and a file changed since cannot reach it.
//
// The file is read once, front to back, as far as its check needs (CPictureFile); its format's
// extractor (PngChunks, BitmapBits, IconImages, GifFrames, JpegScans, TiffPages) then weighs the
// bytes read and turns them, where they lie, into the picture drawn, or refuses them; the decoder
// reads the drawn bytes where they are.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include <memory>
#include <vector>
#include "CString.h"
#include "PictureHeader.h"

class CPictureFile;

class CDrawnPicture
{
public:
    // The picture of a file as GDI+ draws it (an icon file's first image); empty when the file
    // is no picture, is past the limit, or holds what the check refuses.
    static CDrawnPicture OfFile(const CString& path, const PictureLimit& limit);
    // The same of a file read for that limit, whose bytes it takes.
    static CDrawnPicture OfRead(CPictureFile* file, const PictureLimit& limit);
    // A bitmap file (BMP) as the system's loader draws it; empty for any other.
    static CDrawnPicture OfBitmapFile(const CString& path, const PictureLimit& limit);
    // An icon file's image the system's loader takes for an icon of that size and those LR_
    // flags; empty for any other file.
    static CDrawnPicture OfIconFile(const CString& path, const PictureLimit& limit, int width, int height, UINT flags);
    // An icon's image resource (`iconImage`), a PNG or a DIB with its mask, or a bitmap resource,
    // a DIB, as the system's loader draws it.
    static CDrawnPicture OfResource(const void* data, DWORD size, BOOL iconImage, const PictureLimit& limit);

    BOOL IsEmpty() const { return m_bytes->empty(); }
    CPictureHeader::Format GetFormat() const { return m_format; }
    // A file of its format: a bitmap resource's as a BMP file, an icon's image as itself.
    const std::vector<BYTE>& GetBytes() const { return *m_bytes; }

    // Decoded by GDI+ from the drawn bytes, which it reads where they are; nullptr when it cannot be.
    std::unique_ptr<Gdiplus::Bitmap> Decode() const;
    // An icon image as an icon of that size (0: its own) and those LR_ flags, as the system's
    // loader makes it; nullptr for any other picture.
    HICON NewIcon(int width, int height, UINT flags) const;
    // A bitmap as the system's loader makes it of a file at its own size: a DIB section with
    // LR_CREATEDIBSECTION, else a bitmap of the screen's kind (of one bit for a black and white
    // one); nullptr for any other picture.
    HBITMAP NewBitmap(UINT flags) const;

private:
    // Turns a file's bytes, in their memory, into the picture drawn; FALSE when refused.
    typedef std::function<BOOL(std::vector<BYTE>* bytes, const PictureLimit& limit)> Draw;

    CDrawnPicture() = default;
    CDrawnPicture(CPictureHeader::Format format, std::vector<BYTE>* bytes, BOOL iconImage);

    // The file's picture as `draw` turns it into what is drawn (its format's extractor, without one).
    static CDrawnPicture OfRead(CPictureFile* file, const PictureLimit& limit, const Draw& draw);

    // The icon image of an icon file of one image, or of an icon's image resource.
    const BYTE* IconImage(DWORD* size) const;

    CPictureHeader::Format m_format = CPictureHeader::Unknown;
    // Shared with the streams a decoder reads them from, which may outlive the picture.
    std::shared_ptr<const std::vector<BYTE>> m_bytes = std::make_shared<const std::vector<BYTE>>();
    // An icon's image by itself, not in an icon file.
    BOOL m_iconImage = FALSE;
};
