#pragma once
// What a picture says of itself in its first bytes: its format and its size in pixels, read
// without decoding a pixel. Decoding costs time and memory in proportion to the pixels (GDI+
// under Wine decodes a whole file as it loads it, before anyone can ask its size), all on the
// thread that asks: a picture is checked here against the limit of its use first, and one past
// it is not decoded at all (CDrawnPicture). The formats are those GDI+ and the system's image
// loader read: PNG, JPEG, GIF, BMP, ICO and CUR, TIFF, and the metafiles EMF and WMF, which hold
// no pixels until they are drawn and give their size once loaded. Anything else is no picture.
#include <windows.h>
#include "CString.h"

// The largest picture one use decodes.
struct PictureLimit
{
    int mostSide;
    long long mostPixels;
};

// Skin pictures, icon files, mark-up pictures and the about box's: decoded on the user-interface
// thread and kept as ARGB, four bytes a pixel. Such a picture covers at most its widget, and a
// widget at most a screen: the shipped ones are at most 250 x 420 (0.1 million pixels), a
// 2560 x 1600 screen whole is 4 million. The limit, 4096 pixels a side and 4 million pixels
// (16 MB of ARGB), lets every such picture through and stops the ones made to hold the thread.
const PictureLimit kSkinPictureLimit = { 4096, 4096LL * 1024 };
// The slide show's photographs, decoded on a worker and scaled down to the widget: cameras
// make up to some 60 million pixels; 64 million (256 MB decoded) at most, 16384 pixels a side.
const PictureLimit kPhotoLimit = { 16384, 64LL * 1024 * 1024 };

class CPictureHeader
{
public:
    enum Format { Unknown, Png, Jpeg, Gif, Bmp, Icon, Tiff, Metafile };

    // No picture.
    CPictureHeader() = default;

    // The header of a picture file; Unknown when the file cannot be read or is no picture.
    static CPictureHeader OfFile(const CString& path);
    // The header of a file whose first `count` bytes are `start`, read from them alone. When it
    // lies past them, Unknown, and `wanted` says how far the file is to be read for it (else 0).
    static CPictureHeader OfFileStart(const BYTE* start, size_t count, unsigned long long* wanted);
    // The format a file's first `count` bytes sign it as, whatever its header holds.
    static Format FormatOf(const BYTE* start, size_t count);
    // The header of a bitmap or icon resource: a DIB or a PNG, without a file header. An icon's
    // DIB counts its mask in its height.
    static CPictureHeader OfResource(const void* data, DWORD size);

    Format GetFormat() const { return m_format; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The pixels of its images: an icon file's distinct images together, or its width by height.
    long long GetPixels() const { return m_pixels; }

    // Whether the picture's size is within the limit: a picture of a known size within it (an
    // icon file's images together), or a metafile, whose size the caller checks once it is loaded.
    BOOL IsWithin(const PictureLimit& limit) const;
    static BOOL SizeIsWithin(int width, int height, const PictureLimit& limit);

    // A picture file opened for reading while others may change it.
    static HANDLE OpenToRead(const CString& path);
    // Reads at most `size` bytes at the offset; how many it read.
    static DWORD ReadFileAt(HANDLE file, unsigned long long offset, void* buffer, DWORD size);

private:
    CPictureHeader(Format format, long long width, long long height);

    Format m_format = Unknown;
    int m_width = 0;
    int m_height = 0;
    long long m_pixels = 0;

    friend class CPictureHeaderReader;
};
