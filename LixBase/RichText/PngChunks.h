#pragma once
// A PNG's chunks weighed against the size its header gives, before the picture is decoded. The
// decoder reads every chunk to the picture's end, by small reads of each chunk's header and
// checksum, and inflates all of its image data, past the last row too (to find the stream's
// end), on the thread that loads the picture. Under Wine a 64 x 64 picture whose data inflated
// to 1 GB held that thread 3.2 s, one followed by 200,000 empty chunks 2.6 s, one carrying a
// chunk of 100 MB 1.6 s: such a picture holds far more than its size can need, and is no picture.
#include <windows.h>
#include <functional>

namespace PngChunks {

// Reads at most `size` bytes at an offset of the picture's file or memory; gives how many it read.
typedef std::function<DWORD(unsigned long long offset, BYTE* buffer, DWORD size)> ReadAt;

// Whether the chunks from `at` (the one after the header chunk, whose 13 bytes of data `header`
// holds) to the picture's end are no more than its size needs: its image data inflating to at
// most twice what its rows take, and all of its chunks, each counted with what reading it costs
// beside its bytes, within twice that and a room for what else a picture carries. The size is
// one within a picture limit: the rows it needs are counted in 64 bits.
BOOL AreWithinNeed(const BYTE* header, unsigned long long at, const ReadAt& read);

} // namespace PngChunks
