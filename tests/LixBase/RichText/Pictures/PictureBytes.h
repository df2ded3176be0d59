#pragma once
// Picture files made byte by byte for the tests of the picture checks: PNGs of any layout and
// chunks, icon files, bitmap info headers; and the pixels a picture draws, as GDI+ decodes it or
// as an icon or a bitmap of the system's shows them.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>
#include "CString.h"

namespace PictureBytes {

using Bytes = std::string;

Bytes Little(unsigned long value, int count);
Bytes Big(unsigned long value, int count);

// A bitmap info header as a DIB, a bitmap file or an icon image begins with.
Bytes InfoHeader(long width, long height, int bitCount = 32, unsigned long compression = 0);

Bytes Deflated(const Bytes& raw);
Bytes PngChunk(const char* type, const Bytes& data);

// The shape of a PNG's pixels, as its header chunk gives it.
struct PngLayout
{
    int width, height, bitDepth, colourType;
    bool interlaced;

    int BitsPerPixel() const;
    Bytes Header() const;  // the data of its header chunk
};

// The rows of a picture of that layout, each after its filter byte (the seven passes' in turn
// when interlaced): of zero pixels, or of bytes varying across the picture.
Bytes ZeroRows(const PngLayout& layout);
Bytes PatternRows(const PngLayout& layout);

// A PNG of that layout whose image data is `deflated`, cut into chunks of at most `chunkSize`
// bytes, with `before` between its header and its data (a palette of one colour when it needs one
// and `before` gives none).
Bytes Png(const PngLayout& layout, const Bytes& deflated, size_t chunkSize, const Bytes& before = "");

// Texts and private chunks, `count` of each, as a PNG may carry beside what it draws.
Bytes Carried(int count);

// The types of a PNG's chunks, in turn.
std::vector<std::string> ChunkTypes(const std::vector<BYTE>& png);

// An icon's image of one colour: a bitmap of 32, 8 or 4 bits a pixel with its mask (a colour
// table of that colour alone but for black), or a PNG of its own side carrying `carried`.
Bytes IconDib(int side, int bits, DWORD argb);
Bytes IconPng(int side, DWORD argb, const Bytes& carried = "");

// An image of an icon file: its bytes, with the side and bits a pixel its directory claims.
struct IconImage
{
    int claimedSide;
    Bytes bytes;
    int claimedBits = 32;
};
Bytes IconFile(const std::vector<IconImage>& images);

// A temporary folder of picture files, removed with it.
class PictureFolder
{
public:
    explicit PictureFolder(const char* prefix);
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    CString Path(const char* name) const { return path + "\\" + name; }
    // The file of that name written with those bytes.
    CString Write(const char* name, const Bytes& bytes) const;

    const CString path;
};

Bytes ReadBytes(const CString& path);
std::wstring Wide(const CString& text);
// The picture of a file as GDI+ decodes it, or of a file's bytes held in memory.
std::unique_ptr<Gdiplus::Bitmap> DecodedFile(const CString& path);
std::unique_ptr<Gdiplus::Bitmap> DecodedBytes(const Bytes& file);
// A picture of that size in colours and alpha of its own, as GDI+ encodes it in that format.
Bytes Encoded(int width, int height, const wchar_t* mimeType);

// A picture's pixels as 0xAARRGGBB, row by row.
struct Pixels
{
    int width = 0, height = 0;
    std::vector<DWORD> argb;

    bool operator==(const Pixels& other) const
    {
        return width == other.width && height == other.height && argb == other.argb;
    }
    bool operator!=(const Pixels& other) const { return !(*this == other); }
};

// Its size and where it first differs from another's, for a failing test to tell.
void PrintTo(const Pixels& pixels, std::ostream* out);

Pixels PixelsOf(Gdiplus::Bitmap* bitmap);
// A bitmap's pixels at its own size, the alpha byte left as it is.
Pixels PixelsOf(HBITMAP bitmap);
// An icon drawn on black at its own size.
Pixels PixelsOf(HICON icon);

} // namespace PictureBytes
