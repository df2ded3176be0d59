#pragma once
// A PNG's chunks weighed against the size its header gives, before the picture is decoded. The
// decoder reads every chunk to the picture's end, by small reads of each chunk's header and
// checksum, inflates all of its image data, past the last row too (to find the stream's end),
// and inflates each compressed text and colour profile, on the thread that loads the picture.
// Under Wine a 64 x 64 picture whose data inflated to 1 GB held that thread 3.2 s, one followed
// by 200,000 empty chunks 2.6 s, one carrying a chunk of 100 MB 1.6 s, one whose text of 1 MB
// inflated to 992 MB 5.1 s: such a picture holds far more than its size can need, and is no
// picture.
#include <windows.h>
#include "PictureWindow.h"

namespace PngChunks {

// What one compressed text or profile may inflate to, and all of those of a file together (an
// icon file's pictures share it), as well-kept image libraries allow; a picture's own texts are
// held to its size too.
const unsigned long long kMostInflatedText = 1ull << 20;
const unsigned long long kMostInflatedTexts = 64ull << 20;

// Whether the chunks from `at` (the one after the header chunk, whose 13 bytes of data `header`
// holds) to the picture's end are no more than its size needs: its image data inflating to at
// most twice what its rows take, all of its chunks, each counted with what reading it costs
// beside its bytes, within twice that and a room for what else a picture carries, and each of
// its compressed texts and profiles inflating within kMostInflatedText, all of them within twice
// what its rows take and that room, and within what is left of `textsLeft`, which it takes its
// share from. The size is one within a picture limit: the rows
// it needs are counted in 64 bits.
BOOL AreWithinNeed(const BYTE* header, unsigned long long at, CPictureWindow& window, unsigned long long* textsLeft);

} // namespace PngChunks
