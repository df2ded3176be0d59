#pragma once
// An icon file (ICO or CUR) as its decoder needs it to draw: the one image it takes, as an icon
// file of that image alone, the image itself rebuilt as a PNG or a bitmap is. Each decoder takes
// one image: GDI+ the first of the directory (under Wine), the system's loader the one nearest the
// size asked for, as it looks an icon up in a directory (LookupIconIdFromDirectoryEx), the first
// of those it weighs alike. The others are left out, whatever they hold, and an image after all
// those a decoder may take is not even read.
#include <windows.h>
#include <vector>
#include "PictureHeader.h"

namespace IconImages {

// The picture `bytes` holds (the whole file, or as much of it as DrawnEnd says is drawn) turned,
// in those bytes, into the picture as the decoder needs it to draw its one image, weighed against
// `limit`: FALSE when refused. The image is the first, the one GDI+ draws.
BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit);

// The same with its image `index` alone.
BOOL DrawnImageInPlace(std::vector<BYTE>* bytes, int index, const PictureLimit& limit);

// Where the directory and the images any decoder may take end: the first image, and each the
// system's loader sees that it weighs unlike every one before, with all the images before it (the
// loader sees no image after one lying past the file's end). The file's first `size` bytes,
// `file`, tell it once they hold the directory and the head of each image, even when those images
// end past them; 0 while they do not.
size_t DrawnEnd(const BYTE* file, size_t size);

// The index of the image the system's loader takes for an icon of that size (0 and 0 without
// LR_DEFAULTSIZE: the first image's size) and those LR_ flags, from the first `size` bytes read
// of a file of `fileSize` (the loader sees no image past its end, nor any after); -1 for none.
int SystemChoice(const BYTE* file, size_t size, unsigned long long fileSize, int width, int height, UINT flags);

// The id of the icon image the system's loader takes from an icon group resource (`size` bytes)
// for an icon of that size and those LR_ flags, as SystemChoice; 0 for none.
int GroupChoice(const BYTE* group, size_t size, int width, int height, UINT flags);

// The image of an icon file of one image, as DrawnImageInPlace leaves it: its bytes and how many.
const BYTE* OnlyImage(const std::vector<BYTE>& drawn, DWORD* size);

} // namespace IconImages
