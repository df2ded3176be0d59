#pragma once
// A TIFF's pages, strips and tiles weighed against a picture limit before it is decoded: the
// first directory gives the size a reader of headers sees, but the decoder reads every directory
// as it loads the file, and reads and expands every strip or tile of the page it decodes, each
// into a buffer of its whole size, and each again for every row that crosses more than one. Every
// use draws the first page alone, so only that page is read of the file, where it lies, and the
// decoder is handed a TIFF of it only.
#include <windows.h>
#include <vector>
#include "PictureHeader.h"

class CFileWindow;

namespace TiffPages {

// The picture `bytes` holds (the whole file, or what SkimInto kept of it) turned, in those bytes,
// into the picture as the decoder needs it to draw its one image, weighed against `limit`: FALSE
// when refused. That picture is the file with a directory of its first page put after it, which
// its header then names: the first directory's entries that shape its pixels (none naming another
// directory) and no next directory, so that the decoder reads that page alone, its values and
// strips or tiles where they lie. The page is held to the limit, whole tiles counted; its samples,
// bits and compression to what the decoder reads (JPEG-compressed pages refused); its strips or
// tiles to those its pixels need, each of them within the file, their data to what those pixels
// need, and those its rows expand again to what that costs the decoder.
BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit);

// The TIFF `file`'s first page, weighed as DrawnInPlace weighs it, read where it lies and put
// after `kept` as a TIFF of that page alone: a header, its strips or tiles, the values of the
// entries that shape its pixels, and a directory of those entries naming where they now are, and
// no next directory. Nothing else of the file is read: neither the pages before it nor those after
// it, however many or broken. What lies between its strips or tiles, read through or passed over
// by a read of its own, is held to what their data may take. FALSE when refused, or cut short.
BOOL SkimInto(CFileWindow* file, std::vector<BYTE>* kept, const PictureLimit& limit);

// The most bytes the first page's strips or tiles take in a file DrawnInPlace takes, as its
// directory in the file's first `count` bytes, `start`, gives its size and layout; 0 when they do
// not hold that directory and its values, or it is past the limit.
unsigned long long MostPageBytes(const BYTE* start, size_t count, const PictureLimit& limit);

} // namespace TiffPages
