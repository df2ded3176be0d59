#include "GifFrames.h"
#include <algorithm>
#include <cstring>

namespace {

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }

const BYTE kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B, kControlLabel = 0xF9;
// A control extension: its introducer and label, a sub-block of four bytes and the terminator.
const size_t kControlSize = 8;
// The most bytes of a sub-block.
const size_t kMostSubBlock = 255;
// The decoder empties its table of 4096 codes at each clear code: measured here, a clear code
// costs it about as much as 25 pixels of a sound frame. A frame's clear codes may cost it as much
// again as its pixels, and as much as 2^20 pixels more (for a small frame coded as encoders that
// keep their codes short do, a clear code every few pixels).
const unsigned long long kClearCodeCost = 32, kClearCodesRoom = 1 << 20;

// The bytes a frame's data holds at most, for its pixels and the size of its first codes. A sound
// encoder writes one code a pixel at most, each of 12 bits at most; codes kept short by a clear
// code as often as before every pixel take twice their first width a pixel (the code size and a
// bit). Past that, a clear code at its start and the end code, and the last byte's spare bits.
unsigned long long MostDataBytes(unsigned long long pixels, unsigned codeSize)
{
    const unsigned long long bitsPerPixel = std::max(12u, 2 * (codeSize + 1));
    return (pixels * bitsPerPixel + 2 * 12 + 7) / 8;
}

// A frame's codes read as the decoder reads them, each as wide as its table then makes it, to
// count the clear codes: to the end code, or to as many codes giving pixels as the frame has
// pixels (each gives one at least), where the decoder has its pixels and reads no further.
class ClearCodeCount
{
public:
    ClearCodeCount(unsigned codeSize, unsigned long long pixels)
        : m_codeSize(codeSize), m_clear(1u << codeSize), m_pixels(pixels)
    {
        Restart();
    }

    void Read(const BYTE* bytes, size_t count)
    {
        for (size_t n = 0; n < count && !m_done; ++n) {
            m_bits |= static_cast<unsigned long>(bytes[n]) << m_bitCount;
            for (m_bitCount += 8; m_bitCount >= m_width && !m_done;) Take();
        }
    }

    unsigned long long Clears() const { return m_clears; }

private:
    void Restart()
    {
        m_running = m_clear + 2;
        m_width = m_codeSize + 1;
        m_mostCode = 1u << m_width;
    }

    void Take()
    {
        const unsigned code = m_bits & ((1u << m_width) - 1);
        m_bits >>= m_width;
        m_bitCount -= m_width;
        if (++m_running > m_mostCode && m_width < 12) {
            m_mostCode <<= 1;
            ++m_width;
        }
        if (code == m_clear + 1) {
            m_done = true;
        } else if (code == m_clear) {
            ++m_clears;
            Restart();
        } else {
            m_done = ++m_drawing >= m_pixels;
        }
    }

    const unsigned m_codeSize, m_clear;
    const unsigned long long m_pixels;
    unsigned m_running = 0, m_width = 0, m_mostCode = 0;
    unsigned long m_bits = 0;
    unsigned m_bitCount = 0;
    unsigned long long m_drawing = 0, m_clears = 0;
    bool m_done = false;
};

// The blocks of a GIF read from its start to its first frame, each checked against the file's
// end, and that frame copied with the screen into `drawn`.
class FirstFrameCopy
{
public:
    FirstFrameCopy(const BYTE* file, size_t size, std::vector<BYTE>* drawn) : m_file(file), m_size(size), m_drawn(*drawn) {}

    BOOL Copy(const PictureLimit& limit)
    {
        const BYTE* start = Take(13);
        if (!start || (memcmp(start, "GIF87a", 6) != 0 && memcmp(start, "GIF89a", 6) != 0)) return FALSE;
        const BYTE* colours = Take(ColourTableSize(start[10]));
        if (!colours || !SkipToImage()) return FALSE;
        const BYTE* descriptor = Take(10);
        if (!descriptor || !IsWithin(start, descriptor, limit)) return FALSE;
        const BYTE* ownColours = Take(ColourTableSize(descriptor[9]));
        const BYTE* codeSize = Take(1);
        if (!ownColours || !codeSize || *codeSize < 1 || *codeSize > 8) return FALSE;

        const unsigned long long pixels = static_cast<unsigned long long>(Little16(descriptor + 5)) * Little16(descriptor + 7);
        const unsigned long long mostData = MostDataBytes(pixels, *codeSize);
        CopyHead(start, colours + ColourTableSize(start[10]), descriptor, codeSize + 1, mostData);
        ClearCodeCount codes(*codeSize, pixels);
        if (!CopyData(mostData, &codes) || codes.Clears() * kClearCodeCost > pixels + kClearCodesRoom) return FALSE;
        m_drawn.push_back(kTrailer);
        return TRUE;
    }

private:
    static size_t ColourTableSize(BYTE flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; }

    // The frame and the screen, which the frame widens when it reaches past it, within the limit.
    static BOOL IsWithin(const BYTE* start, const BYTE* descriptor, const PictureLimit& limit)
    {
        const int width = Little16(descriptor + 5), height = Little16(descriptor + 7);
        const int right = Little16(descriptor + 1) + width, bottom = Little16(descriptor + 3) + height;
        return width > 0 && height > 0 &&
               CPictureHeader::SizeIsWithin(std::max<int>(Little16(start + 6), right), std::max<int>(Little16(start + 8), bottom), limit);
    }

    // The screen and its colours (from `start` to `screenEnd`), the control extension, and the
    // frame's descriptor, colours and code size (from `descriptor` to `dataStart`), in room made
    // for the data to come at once.
    void CopyHead(const BYTE* start, const BYTE* screenEnd, const BYTE* descriptor, const BYTE* dataStart,
                  unsigned long long mostData)
    {
        const size_t controlSize = m_control ? kControlSize : 0;
        const size_t mostBlocks = static_cast<size_t>(std::min<unsigned long long>(mostData, m_size - m_at)) * 256 / 255;
        m_drawn.clear();
        m_drawn.reserve((screenEnd - start) + controlSize + (dataStart - descriptor) + mostBlocks + 3);
        m_drawn.assign(start, screenEnd);
        m_drawn.insert(m_drawn.end(), m_control, m_control + controlSize);
        m_drawn.insert(m_drawn.end(), descriptor, dataStart);
    }

    const BYTE* Take(size_t count)
    {
        if (count > m_size - m_at) return nullptr;
        const BYTE* bytes = m_file + m_at;
        m_at += count;
        return bytes;
    }

    // Past the extensions before the first image descriptor, the last control extension among
    // them kept: it gives that image its transparency.
    BOOL SkipToImage()
    {
        for (const BYTE* kind; (kind = Take(1)) != nullptr;) {
            if (*kind == kImage) {
                --m_at;  // the descriptor begins with it
                return TRUE;
            }
            const BYTE* label = *kind == kExtension ? Take(1) : nullptr;
            if (!label) return FALSE;  // the trailer, or no block the decoder reads
            const BYTE* extension = label - 1;
            for (const BYTE* length; (length = Take(1)) != nullptr && *length != 0;)
                if (!Take(*length)) return FALSE;
            if (*label == kControlLabel && m_file + m_at - extension == kControlSize && extension[2] == 4)
                m_control = extension;
        }
        return FALSE;
    }

    // The frame's sub-blocks to their terminator, no more than `most` bytes of data, their codes
    // read and their data copied in sub-blocks as full as can be.
    BOOL CopyData(unsigned long long most, ClearCodeCount* codes)
    {
        unsigned long long total = 0;
        size_t blockAt = 0;
        for (const BYTE* length; (length = Take(1)) != nullptr;) {
            if (*length == 0) {
                m_drawn.push_back(0);
                return TRUE;
            }
            const BYTE* bytes = Take(*length);
            total += *length;
            if (!bytes || total > most) return FALSE;
            codes->Read(bytes, *length);
            for (size_t copied = 0; copied < *length;) {
                if (blockAt == 0 || m_drawn[blockAt] == kMostSubBlock) {
                    blockAt = m_drawn.size();
                    m_drawn.push_back(0);
                }
                const size_t count = std::min<size_t>(kMostSubBlock - m_drawn[blockAt], *length - copied);
                m_drawn.insert(m_drawn.end(), bytes + copied, bytes + copied + count);
                m_drawn[blockAt] = static_cast<BYTE>(m_drawn[blockAt] + count);
                copied += count;
            }
        }
        return FALSE;  // cut short: the decoder refuses it too
    }

    const BYTE* m_file;
    const size_t m_size;
    std::vector<BYTE>& m_drawn;
    size_t m_at = 0;
    const BYTE* m_control = nullptr;
};

} // namespace

namespace GifFrames {

BOOL Drawn(const BYTE* file, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn)
{
    FirstFrameCopy copy(file, size, drawn);
    return copy.Copy(limit);
}

} // namespace GifFrames
