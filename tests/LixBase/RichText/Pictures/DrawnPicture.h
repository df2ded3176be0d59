#pragma once
// What the tests of the pictures handed to the decoder share: files built byte by byte, and the
// pixels GDI+ decodes from a file held in memory.
#include <windows.h>
#include <gdiplus.h>
#include <string>
#include <vector>
#include "PictureHeader.h"

namespace DrawnPicture {

using Bytes = std::string;

Bytes Little(unsigned long value, int count);
Bytes Big(unsigned long value, int count);

// A picture as GDI+ decodes it: its first frame or page, 32-bit ARGB, row after row.
struct Pixels
{
    Gdiplus::Status status = Gdiplus::GenericError;
    UINT width = 0, height = 0;
    UINT frames = 0;  // of its kind: time for a GIF, pages for a TIFF
    std::vector<Gdiplus::ARGB> argb;
};

Pixels Decoded(const Bytes& file);

// A picture of that size in colours and alpha of its own, as GDI+ encodes it in that format.
Bytes Encoded(int width, int height, const wchar_t* mimeType);

// What an extractor made of `file` under `limit`: whether it took it, and the file it gives.
struct Extracted
{
    BOOL taken;
    Bytes drawn;
};
typedef BOOL (*Extractor)(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);
Extracted Extract(Extractor extractor, const Bytes& file, const PictureLimit& limit = kSkinPictureLimit);

// That `file` is taken, and its drawn file decodes as one image of the same pixels as the first
// one of `sameAs` (the file itself when it decodes).
void ExpectDrawnAsFirstImage(Extractor extractor, const Bytes& file, const Bytes& sameAs);
inline void ExpectDrawnAsFirstImage(Extractor extractor, const Bytes& file) { ExpectDrawnAsFirstImage(extractor, file, file); }

} // namespace DrawnPicture
