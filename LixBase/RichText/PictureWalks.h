#pragma once
// GIFs, TIFFs and JPEGs handed to the decoder whole, once the walk over everything their decoder
// reads of them (GifFrames, TiffPages, JpegScans) has weighed it, in the form of every format's
// picture as it is drawn (CDrawnPicture).
#include <windows.h>
#include <vector>
#include "PictureHeader.h"

namespace PictureWalks {

// The picture `file` (`size` bytes, the whole file) as the decoder needs it to draw its one
// image, weighed against `limit`: FALSE when refused, else `drawn` holds a file of the same format.
BOOL Gif(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);
BOOL Tiff(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);
BOOL Jpeg(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);

} // namespace PictureWalks
