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

class CFileWindow;

namespace PngChunks {

// The picture `bytes` holds (the whole file) turned, in those bytes, into the picture as the
// decoder needs it to draw its one image, weighed against `limit`: FALSE when refused. Refused: a
// size past the limit; no image data, image data inflating past twice what its rows take, or
// taking more than a sound encoder makes of them; more than 4,096 chunks left out; a critical chunk the decoder does not know; a
// file that ends before its end chunk, where the decoder fails too.
BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit);

// The same of the PNG of `size` bytes at `bytes + from`, drawn at `bytes + to` (no later): how
// many bytes it takes there; 0 when refused.
size_t DrawnAt(BYTE* bytes, size_t from, size_t size, size_t to, const PictureLimit& limit);

// The PNG `file` walked from its start, each chunk its drawn picture may take put after `kept`:
// the header, every critical chunk, the transparency, the image data's first run of chunks that
// carry data, the end. Every other chunk is passed over unread and counted, as libraries cap how
// many they keep: FALSE when more than 4,096 are, or the file is cut short.
BOOL SkimInto(CFileWindow* file, std::vector<BYTE>* kept);

// The most bytes of a sound PNG whose first `count` bytes (its signature and header chunk) are
// `start`, beside the chunks it carries with what it draws; 0 for no PNG.
unsigned long long MostSoundBytes(const BYTE* start, size_t count);

} // namespace PngChunks
