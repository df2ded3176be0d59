#pragma once
// A bitmap (a BMP file, a bitmap resource, an icon file's image) as its decoder needs it to draw:
// its headers and colour table, and the pixel bits its size takes, rebuilt from the file's bytes
// with whatever else lies around them left out. The decoders read the bits where the headers say
// and as many as the size takes, without knowing where the file ends: bits cut short would be read
// past it. Run-length encoded bits are held to what their rows can take, as each code costs the
// decoder a step; bits held as a JPEG or a PNG are another picture, not weighed here, and refused.
#include <windows.h>
#include <vector>
#include "PictureHeader.h"

namespace BitmapBits {

// The picture `file` (`size` bytes, the whole file) as the decoder needs it to draw its one
// image, weighed against `limit`: FALSE when refused, else `drawn` holds a file of the same format.
BOOL Drawn(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);

// An icon's image held as a DIB (without a file header, its height counting a mask of one bit a
// pixel after its colours) as the decoder needs it, the same way.
BOOL DrawnIconDib(const BYTE* dib, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);

// A bitmap resource, a DIB without a file header, as the decoder needs it, as a bitmap file.
BOOL DrawnFileOfDib(const BYTE* dib, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);

} // namespace BitmapBits
