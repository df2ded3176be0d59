#pragma once
// A GIF's frames weighed against a picture limit before it is decoded. The decoder reads every
// frame of the file as it loads it, not only the first one its header shows: under Wine a GIF
// whose screen and first frame are 16 x 16, followed by 60 frames of 4000 x 4000, held the
// loading thread 6.2 s. Every use draws the first frame alone, so the decoder is handed a GIF of
// that frame only.
#include <windows.h>
#include <vector>
#include "PictureHeader.h"

namespace GifFrames {

// The picture `file` (`size` bytes, the whole file) as the decoder needs it to draw its one
// image, weighed against `limit`: FALSE when refused, else `drawn` holds a file of the same format.
// That file holds the screen, its colour table, the first frame with the control extension before
// it (its transparency), and the frame's data in full sub-blocks; later frames and every other
// extension are left out. The frame and the screen it widens are held to the limit, its data to
// what its pixels need, and its clear codes to what the decoder spends on them.
BOOL Drawn(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);

} // namespace GifFrames
