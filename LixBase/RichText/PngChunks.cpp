#include "PngChunks.h"
#include "InflatedCount.h"
#include <algorithm>
#include <cstring>

namespace {

// Room for what a picture carries beside its pixels: its palette, colour profile and texts.
const unsigned long long kOtherChunksRoom = 1 << 20;
// What the decoder's small reads of one chunk's header and checksum cost, as bytes read in bulk
// would: an encoder cuts its data into chunks of 8 KB and more, so this only tells in a picture
// of many small chunks.
const unsigned long long kChunkCost = 4096;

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

// The chunks read in turn through a window of the file, the image data, texts and profiles
// inflated as they come and only counted.
class ChunkWalk
{
public:
    ChunkWalk(unsigned long long needed, CPictureWindow& window, unsigned long long* textsLeft)
        : m_window(window),
          m_image(2 * needed),
          m_mostWalked(2 * needed + kOtherChunksRoom),
          m_textsLeft(*textsLeft),
          m_ownTextsLeft(2 * needed + PngChunks::kMostInflatedText)
    {
    }

    // To the end chunk, or to the end of the file, where the decoder stops too.
    BOOL IsWithinNeed(unsigned long long at)
    {
        unsigned long long walked = 0;
        for (const BYTE* head; (head = m_window.BytesAt(at, 8)) != nullptr;) {
            const unsigned long length = Big32(head);
            walked += 12ull + length + kChunkCost;
            if (walked > m_mostWalked) return FALSE;
            if (memcmp(head + 4, "IEND", 4) == 0) return TRUE;
            if (memcmp(head + 4, "IDAT", 4) == 0 && !Inflate(m_image, at + 8, length)) return FALSE;
            const BOOL international = memcmp(head + 4, "iTXt", 4) == 0;
            const BOOL text = international || memcmp(head + 4, "zTXt", 4) == 0 || memcmp(head + 4, "iCCP", 4) == 0;
            if (text && !IsTextWithin(at + 8, at + 8 + length, international)) return FALSE;
            at += 12ull + length;
        }
        return TRUE;
    }

private:
    // A compressed text or profile: a keyword and its end, then the compression's method; an
    // international text has a flag saying whether it is compressed before the method, and a
    // language and a translated keyword, each with its end, after it. One whose parts do not end
    // within it is refused: what the decoder would make of it is not weighed.
    BOOL IsTextWithin(unsigned long long at, unsigned long long end, BOOL international)
    {
        if (!SkipPastEnd(&at, end)) return FALSE;
        BOOL compressed = TRUE;
        if (international) {
            const BYTE* flag = at + 2 <= end ? m_window.BytesAt(at, 1) : nullptr;
            if (!flag) return FALSE;
            compressed = *flag != 0;
            at += 2;
            if (!SkipPastEnd(&at, end) || !SkipPastEnd(&at, end)) return FALSE;
        } else {
            ++at;
        }
        if (!compressed || at >= end) return TRUE;
        CInflatedCount text(std::min({ PngChunks::kMostInflatedText, m_textsLeft, m_ownTextsLeft }));
        if (!Inflate(text, at, static_cast<unsigned long>(end - at))) return FALSE;
        m_textsLeft -= text.Count();
        m_ownTextsLeft -= text.Count();
        return TRUE;
    }

    // Past the next zero byte before `end`; FALSE when there is none.
    BOOL SkipPastEnd(unsigned long long* at, unsigned long long end)
    {
        for (const BYTE* bytes = nullptr; *at < end;) {
            const DWORD count = static_cast<DWORD>(std::min<unsigned long long>(m_window.SomeBytesAt(*at, &bytes), end - *at));
            if (count == 0) return FALSE;
            const void* zero = memchr(bytes, 0, count);
            if (zero) {
                *at += static_cast<const BYTE*>(zero) - bytes + 1;
                return TRUE;
            }
            *at += count;
        }
        return FALSE;
    }

    // FALSE once the data inflated past the most.
    BOOL Inflate(CInflatedCount& count, unsigned long long at, unsigned long length)
    {
        for (unsigned long left = length; left > 0;) {
            const BYTE* data = nullptr;
            const DWORD piece = static_cast<DWORD>(std::min<unsigned long>(left, m_window.SomeBytesAt(at, &data)));
            if (piece == 0) return TRUE;  // a file cut short: the walk ends at the next header
            if (!count.Add(data, piece)) return FALSE;
            at += piece;
            left -= piece;
        }
        return TRUE;
    }

    CPictureWindow& m_window;
    CInflatedCount m_image;
    const unsigned long long m_mostWalked;
    unsigned long long& m_textsLeft;
    // The decoder inflates texts as it inflates image data, at a like cost: a picture's texts
    // together may take twice what its rows take, and room for one text.
    unsigned long long m_ownTextsLeft;
};

} // namespace

namespace PngChunks {

BOOL AreWithinNeed(const BYTE* header, unsigned long long at, CPictureWindow& window, unsigned long long* textsLeft)
{
    ChunkWalk walk(NeededBytes(header), window, textsLeft);
    return walk.IsWithinNeed(at);
}

} // namespace PngChunks
