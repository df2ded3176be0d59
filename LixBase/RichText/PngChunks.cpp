#include "PngChunks.h"
#include <zlib.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Room for what a picture carries beside its pixels: its palette, colour profile and texts.
const unsigned long long kOtherChunksRoom = 1 << 20;
// What the decoder's small reads of one chunk's header and checksum cost, as bytes read in bulk
// would: an encoder cuts its data into chunks of 8 KB and more, so this only tells in a picture
// of many small chunks.
const unsigned long long kChunkCost = 4096;
// The file is read in windows of this size, whatever the size of its chunks.
const DWORD kWindowSize = 64 * 1024;

// Each pass of the interlaced order: its first column and row, and its steps between them.
const int kInterlacePasses[7][4] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 },
                                     { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };

unsigned long Big32(const BYTE* p)
{
    return (static_cast<unsigned long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

unsigned long long StepsWithin(unsigned long long size, int first, int step)
{
    return size > static_cast<unsigned long long>(first) ? (size - first + step - 1) / step : 0;
}

// Rows of pixels as the image data holds them: each after its filter byte. A pass of no pixel has
// no rows.
unsigned long long RowsBytes(unsigned long long columns, unsigned long long rows, unsigned bitsPerPixel)
{
    return columns == 0 ? 0 : rows * (1 + (columns * bitsPerPixel + 7) / 8);
}

// What the image data inflates to: the rows, the seven passes' in turn when interlaced.
unsigned long long NeededBytes(const BYTE* header)
{
    const unsigned long long width = Big32(header), height = Big32(header + 4);
    const BYTE bitDepth = header[8], colourType = header[9], interlaced = header[12];
    // Grey, RGB, a palette's index, grey and alpha, RGBA; any other type is no picture.
    const unsigned channels[7] = { 1, 0, 3, 1, 2, 0, 4 };
    const unsigned bitsPerPixel = colourType < 7 ? bitDepth * channels[colourType] : 0;
    if (!interlaced) return RowsBytes(width, height, bitsPerPixel);
    unsigned long long needed = 0;
    for (const int* pass : kInterlacePasses)
        needed += RowsBytes(StepsWithin(width, pass[0], pass[2]), StepsWithin(height, pass[1], pass[3]), bitsPerPixel);
    return needed;
}

// The chunks read in turn through a window of the file, the image data inflated as it comes and
// only counted.
class ChunkWalk
{
public:
    ChunkWalk(unsigned long long needed, const PngChunks::ReadAt& read)
        : m_read(read), m_mostInflated(2 * needed), m_mostWalked(2 * needed + kOtherChunksRoom), m_window(kWindowSize)
    {
        m_inflating = inflateInit(&m_stream) == Z_OK;
        m_ready = m_inflating;
    }
    ~ChunkWalk()
    {
        if (m_ready) inflateEnd(&m_stream);
    }
    ChunkWalk(const ChunkWalk&) = delete;
    ChunkWalk& operator=(const ChunkWalk&) = delete;

    // To the end chunk, or to the end of the file, where the decoder stops too.
    BOOL IsWithinNeed(unsigned long long at)
    {
        if (!m_ready) return FALSE;
        unsigned long long walked = 0;
        for (const BYTE* head; (head = BytesAt(at, 8)) != nullptr;) {
            const unsigned long length = Big32(head);
            walked += 12ull + length + kChunkCost;
            if (walked > m_mostWalked) return FALSE;
            if (memcmp(head + 4, "IEND", 4) == 0) return TRUE;
            if (memcmp(head + 4, "IDAT", 4) == 0 && !InflateChunk(at + 8, length)) return FALSE;
            at += 12ull + length;
        }
        return TRUE;
    }

private:
    // FALSE once the data inflated past the most.
    BOOL InflateChunk(unsigned long long at, unsigned long length)
    {
        for (unsigned long left = length; left > 0 && m_inflating;) {
            const DWORD piece = std::min<unsigned long>(left, kWindowSize / 2);
            const BYTE* data = BytesAt(at, piece);
            if (!data) return TRUE;  // a file cut short: the walk ends at the next header
            if (!Inflate(data, piece)) return FALSE;
            at += piece;
            left -= piece;
        }
        return TRUE;
    }

    BOOL Inflate(const BYTE* data, DWORD size)
    {
        m_stream.next_in = const_cast<BYTE*>(data);
        m_stream.avail_in = size;
        while (m_inflating && m_stream.avail_in > 0) {
            BYTE inflated[16 * 1024];
            m_stream.next_out = inflated;
            m_stream.avail_out = sizeof(inflated);
            // The stream's end, or data the decoder stops at too, ends the inflating.
            m_inflating = inflate(&m_stream, Z_NO_FLUSH) == Z_OK;
            m_inflated += sizeof(inflated) - m_stream.avail_out;
            if (m_inflated > m_mostInflated) return FALSE;
        }
        return TRUE;
    }

    // `size` bytes at the offset, at most half a window; nullptr past the end of the file.
    const BYTE* BytesAt(unsigned long long offset, DWORD size)
    {
        if (offset < m_windowAt || offset + size > m_windowAt + m_windowSize) {
            m_windowAt = offset;
            m_windowSize = m_read(offset, m_window.data(), kWindowSize);
        }
        return offset + size <= m_windowAt + m_windowSize ? &m_window[offset - m_windowAt] : nullptr;
    }

    const PngChunks::ReadAt& m_read;
    const unsigned long long m_mostInflated, m_mostWalked;
    z_stream m_stream = {};
    BOOL m_ready = FALSE, m_inflating = FALSE;
    unsigned long long m_inflated = 0;
    std::vector<BYTE> m_window;
    unsigned long long m_windowAt = 0;
    DWORD m_windowSize = 0;
};

} // namespace

namespace PngChunks {

BOOL AreWithinNeed(const BYTE* header, unsigned long long at, const ReadAt& read)
{
    ChunkWalk walk(NeededBytes(header), read);
    return walk.IsWithinNeed(at);
}

} // namespace PngChunks
