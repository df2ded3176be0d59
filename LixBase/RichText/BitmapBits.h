#pragma once
// A bitmap (a BMP file, a bitmap resource, an icon file's image) as its decoder needs it to draw:
// its headers and colour table, and the pixel bits its size takes, rebuilt from the file's bytes
// with whatever else lies around them left out. The decoders read the bits where the headers say
// and as many as the size takes, without knowing where the file ends: bits cut short would be read
// past it; what follows them is not even read. Run-length encoded bits are held to what their rows can take, as each code costs the
// decoder a step; bits held as a JPEG or a PNG are another picture, not weighed here, and refused.
#include <windows.h>
#include <vector>
#include "PictureHeader.h"

namespace BitmapBits {

// The picture `bytes` holds (the whole file, or as much of it as DrawnEnd says is drawn) turned,
// in those bytes, into the picture as the decoder needs it to draw its one image, weighed against
// `limit`: FALSE when refused.
BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit);

// Where a bitmap file's bits end (its headers and colour table before them), as its first `size`
// bytes, `file`, tell it: its headers do, even when they end past them, but for run-length encoded
// bits of no given size, which end with the code ending the bitmap; 0 while they do not tell.
size_t DrawnEnd(const BYTE* file, size_t size);

// An icon's image held as a DIB (without a file header, its height counting a mask of one bit a
// pixel after its colours), of `size` bytes at `bytes + from`, drawn the same way at `bytes + to`
// (no later): how many bytes it takes there; 0 when refused.
size_t IconDibAt(BYTE* bytes, size_t from, size_t size, size_t to, const PictureLimit& limit);

// A bitmap resource, a DIB without a file header, as the decoder needs it, as a bitmap file.
BOOL DrawnFileOfDib(const BYTE* dib, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);

// The most bytes of a sound bitmap file whose first `count` bytes (its headers) are `start`,
// beside what it carries with what it draws; 0 for none the decoder draws within the limit.
unsigned long long MostSoundBytes(const BYTE* start, size_t count, const PictureLimit& limit);

} // namespace BitmapBits
