#pragma once
// A GIF's first frame weighed against a picture limit before it is decoded. The decoder reads
// every frame of the file as it loads it, not only the first one its header shows: under Wine a
// GIF whose screen and first frame are 16 x 16, followed by 60 frames of 4000 x 4000, held the
// loading thread 6.2 s. Every use draws the first frame alone, so the file is read no further than
// that frame, and the decoder is handed a GIF of it only.
#include <windows.h>
#include <vector>
#include "PictureHeader.h"

namespace GifFrames {

// The picture `bytes` holds (the whole file, or as much of it as DrawnEnd says its first frame
// takes) turned, in those bytes, into the picture as the decoder needs it to draw its one image,
// weighed against `limit`: FALSE when refused. That picture holds the screen, its colour table, the
// first frame with the control extension before it (its transparency), and the frame's data in
// full sub-blocks; later frames and every other extension are left out. The frame and the screen
// it widens are held to the limit, its data to what its pixels need, its sub-blocks to what that
// data needs in full ones and room, and its clear codes to what the decoder spends on them.
BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit);

// Where the first frame's data ends (past its terminator) in the file's first `size` bytes,
// `file`, or where it holds a sub-block more than DrawnInPlace takes: nothing past either is
// needed. 0 when both lie past them.
size_t DrawnEnd(const BYTE* file, size_t size);

// The most bytes a first frame of that many pixels takes in a file DrawnInPlace takes: from its image
// descriptor, with a colour table of its own, through its data and the lengths of as many
// sub-blocks as it takes, to the trailer after it.
unsigned long long MostFrameBytes(unsigned long long pixels);

} // namespace GifFrames
