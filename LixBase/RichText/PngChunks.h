#pragma once
// A PNG as its decoder needs it to draw: its header, palette and transparency, its image data and
// its end, rebuilt from the file's bytes with every other chunk left out. The decoder spends time
// on every chunk a file holds, drawn or not: under Wine GDI+ makes a reader of its own for each
// text or private chunk, some 1 to 2.5 ms apiece and more as they grow in number (16,565 empty
// ones held its thread 28 s); and it inflates all of the image data, past the last row too (a
// 64 x 64 picture whose data inflated to 1 GB held it 3.2 s). The colour chunks (gamma,
// chromaticities, sRGB, profiles) and the background, significant bits, resolution and texts
// change nothing it draws here, so none of them is kept, and no text is inflated.
#include <windows.h>
#include <vector>
#include "PictureHeader.h"

namespace PngChunks {

// The picture `file` (`size` bytes, the whole file) as the decoder needs it to draw its one
// image, weighed against `limit`: FALSE when refused, else `drawn` holds a file of the same format.
// Refused: a size past the limit; no image data, or image data inflating past twice what its rows
// take or taking more than that itself; a critical chunk the decoder does not know; a file that
// ends before its end chunk, where the decoder fails too.
BOOL Drawn(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn);

} // namespace PngChunks
