#include "GifFrames.h"
#include <algorithm>
#include <cstring>

namespace {

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }

const BYTE kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B, kControlLabel = 0xF9;
// A control extension: its introducer and label, a sub-block of four bytes and the terminator.
const size_t kControlSize = 8;
// An image descriptor: its introducer, place, size and flags.
const size_t kDescriptorSize = 10;
// Colours are indices of 8 bits at most: the decoder takes no wider first codes.
const unsigned kMostCodeSize = 8;
// The most bytes of a sub-block.
const size_t kMostSubBlock = 255;
// The decoder empties its table of 4096 codes at each clear code. Measured here, a clear code costs
// it about 0.33 us, as much as 28 pixels of the frame it decodes fastest (a code a pixel, about
// 12 ns each). A frame's clear codes may cost it an eighth as much again as its pixels, and 2^19
// pixels more: encoders that clear as the table fills clear once in thousands of pixels, those
// that keep their codes short about once in 254 pixels of 8-bit colours, and a small frame's may
// clear before every pixel. The most they allow keeps a large frame within some 1.25 times the
// decode of one never cleared.
const unsigned long long kClearCodeCost = 28, kClearCodesShare = 8, kClearCodesRoom = 1 << 19;
// A sound encoder writes a frame's data in full sub-blocks but for the last; one that flushes
// them shorter now and then is taken too, as far as 65,536 sub-blocks more than the data needs in
// full ones. Past that, the sub-blocks only cost the read and the walk over their lengths.
const unsigned long long kSubBlocksRoom = 1 << 16;

unsigned long long MostClearCodes(unsigned long long pixels)
{
    return (pixels / kClearCodesShare + kClearCodesRoom) / kClearCodeCost;
}

// The bytes a frame's data holds at most for its pixels: a code of 12 bits at most for each pixel
// and each clear code they allow, the end code and the last byte's spare bits.
unsigned long long MostDataBytes(unsigned long long pixels)
{
    return ((pixels + MostClearCodes(pixels) + 1) * 12 + 7) / 8;
}

// The sub-blocks that much data takes in full ones, and the room beside.
unsigned long long MostSubBlocks(unsigned long long dataBytes)
{
    return (dataBytes + kMostSubBlock - 1) / kMostSubBlock + kSubBlocksRoom;
}

// A frame's codes read as the decoder reads them, each as wide as its table then makes it, to
// count the clear codes against the most its pixels allow: to the end code, or to as many codes
// giving pixels as the frame has pixels (each gives one at least), where the decoder has its
// pixels and reads no further.
class ClearCodeCount
{
public:
    ClearCodeCount(unsigned codeSize, unsigned long long pixels)
        : m_codeSize(codeSize), m_clear(1u << codeSize), m_pixels(pixels), m_mostClears(MostClearCodes(pixels))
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

    // Whether more clear codes came than the frame's pixels allow: nothing past them need be read.
    bool TooMany() const { return m_clears > m_mostClears; }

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
    const unsigned long long m_pixels, m_mostClears;
    unsigned m_running = 0, m_width = 0, m_mostCode = 0;
    unsigned long m_bits = 0;
    unsigned m_bitCount = 0;
    unsigned long long m_drawing = 0, m_clears = 0;
    bool m_done = false;
};

// The blocks of a GIF read in turn from its start, each checked against the bytes' end.
class BlockWalk
{
public:
    BlockWalk(const BYTE* file, size_t size) : m_file(file), m_size(size) {}

    // Past the screen, its colour table and the extensions before the first image descriptor, to
    // that descriptor: the screen there; nullptr when the bytes end before, or hold no GIF.
    const BYTE* ToFirstImage()
    {
        const BYTE* screen = Take(13);
        if (!screen || (memcmp(screen, "GIF87a", 6) != 0 && memcmp(screen, "GIF89a", 6) != 0) ||
            !Take(ColourTableSize(screen[10])))
            return nullptr;
        for (const BYTE* kind; (kind = Take(1)) != nullptr;) {
            if (*kind == kImage) {
                --m_at;  // the descriptor begins with it
                return screen;
            }
            const BYTE* label = *kind == kExtension ? Take(1) : nullptr;
            if (!label) return nullptr;  // the trailer, or no block the decoder reads
            const BYTE* extension = label - 1;
            if (!SkipSubBlocks()) return nullptr;
            if (*label == kControlLabel && m_file + m_at - extension == kControlSize && extension[2] == 4)
                m_control = extension - m_file;
        }
        return nullptr;
    }

    // Past an image descriptor, its colour table and its data's code size: the descriptor.
    const BYTE* TakeImageHead()
    {
        const BYTE* descriptor = Take(kDescriptorSize);
        return descriptor && Take(ColourTableSize(descriptor[9])) && Take(1) ? descriptor : nullptr;
    }

    // Past sub-blocks and their terminator.
    BOOL SkipSubBlocks()
    {
        for (const BYTE* length; (length = Take(1)) != nullptr;) {
            if (*length == 0) return TRUE;
            if (!Take(*length)) return FALSE;
        }
        return FALSE;
    }

    const BYTE* Take(size_t count)
    {
        if (count > m_size - m_at) return nullptr;
        const BYTE* bytes = m_file + m_at;
        m_at += count;
        return bytes;
    }

    size_t At() const { return m_at; }
    // Where the last control extension before the first image begins, which gives that image its
    // transparency; 0 for none.
    size_t Control() const { return m_control; }

    static size_t ColourTableSize(BYTE flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; }

private:
    const BYTE* m_file;
    const size_t m_size;
    size_t m_at = 0;
    size_t m_control = 0;
};

// A frame's data sub-blocks read in turn, held to what their data needs in full ones and room.
// A sub-block shorter than full takes one more than its data needs, so the sub-blocks past that
// only grow in number: they are refused at the first past the room, as they would be at the end.
class DataBlocks
{
public:
    explicit DataBlocks(BlockWalk* walk) : m_walk(*walk) {}

    // The next sub-block's data, `*size` bytes (none at the terminator); nullptr when the bytes
    // end before it does, or it is a sub-block too many (TooMany then says so).
    const BYTE* Next(BYTE* size)
    {
        const BYTE* length = m_walk.Take(1);
        if (!length) return nullptr;
        *size = *length;
        m_data += *size;
        if (*size && ++m_blocks > MostSubBlocks(m_data)) {
            m_tooMany = true;
            return nullptr;
        }
        return m_walk.Take(*size);
    }

    bool TooMany() const { return m_tooMany; }

private:
    BlockWalk& m_walk;
    unsigned long long m_data = 0, m_blocks = 0;
    bool m_tooMany = false;
};

// A GIF's first frame turned, in the file's bytes, into a GIF of that frame alone: each part of it
// moved to where it goes in the drawn picture, never past where it is, the screen first where it
// lies already. What it puts never overwrites what it has still to read: its sub-blocks are as
// full as can be, and so take no more room than the file's did.
class FirstFrame
{
public:
    explicit FirstFrame(std::vector<BYTE>* bytes) : m_bytes(*bytes), m_walk(bytes->data(), bytes->size()) {}

    BOOL Draw(const PictureLimit& limit)
    {
        const BYTE* screen = m_walk.ToFirstImage();
        const size_t imageAt = m_walk.At();
        const BYTE* descriptor = screen ? m_walk.TakeImageHead() : nullptr;
        if (!descriptor || !IsWithin(screen, descriptor, limit)) return FALSE;
        const BYTE codeSize = m_bytes[m_walk.At() - 1];
        if (codeSize < 1 || codeSize > kMostCodeSize) return FALSE;

        const unsigned long long pixels = static_cast<unsigned long long>(Little16(descriptor + 5)) * Little16(descriptor + 7);
        m_written = 13 + BlockWalk::ColourTableSize(screen[10]);
        if (m_walk.Control()) Put(m_walk.Control(), kControlSize);
        Put(imageAt, m_walk.At() - imageAt);
        ClearCodeCount codes(codeSize, pixels);
        if (!DrawData(MostDataBytes(pixels), &codes)) return FALSE;
        m_bytes.resize(m_written);
        m_bytes.push_back(kTrailer);
        return TRUE;
    }

private:
    // The frame and the screen, which the frame widens when it reaches past it, within the limit.
    static BOOL IsWithin(const BYTE* screen, const BYTE* descriptor, const PictureLimit& limit)
    {
        const int width = Little16(descriptor + 5), height = Little16(descriptor + 7);
        const int right = Little16(descriptor + 1) + width, bottom = Little16(descriptor + 3) + height;
        return width > 0 && height > 0 &&
               CPictureHeader::SizeIsWithin(std::max<int>(Little16(screen + 6), right), std::max<int>(Little16(screen + 8), bottom), limit);
    }

    void Put(size_t from, size_t count)
    {
        memmove(&m_bytes[m_written], &m_bytes[from], count);
        m_written += count;
    }

    // The frame's sub-blocks to their terminator, no more than `most` bytes of data, their codes
    // read, no more clear codes among them than `codes` allows, and their data put in sub-blocks
    // as full as can be.
    BOOL DrawData(unsigned long long most, ClearCodeCount* codes)
    {
        DataBlocks blocks(&m_walk);
        unsigned long long total = 0;
        size_t blockAt = 0;
        BYTE size = 0;
        for (const BYTE* data; (data = blocks.Next(&size)) != nullptr;) {
            if (size == 0) {
                m_bytes[m_written++] = 0;
                return TRUE;
            }
            total += size;
            codes->Read(data, size);
            if (total > most || codes->TooMany()) return FALSE;
            for (size_t put = 0; put < size;) {
                if (blockAt == 0 || m_bytes[blockAt] == kMostSubBlock) {
                    blockAt = m_written;
                    m_bytes[m_written++] = 0;
                }
                const size_t count = std::min<size_t>(kMostSubBlock - m_bytes[blockAt], size - put);
                Put(data - m_bytes.data() + put, count);
                m_bytes[blockAt] = static_cast<BYTE>(m_bytes[blockAt] + count);
                put += count;
            }
        }
        return FALSE;  // cut short, which the decoder refuses too, or in too many sub-blocks
    }

    std::vector<BYTE>& m_bytes;
    BlockWalk m_walk;
    size_t m_written = 0;
};

} // namespace

namespace GifFrames {

BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit)
{
    FirstFrame frame(bytes);
    return frame.Draw(limit);
}

size_t DrawnEnd(const BYTE* file, size_t size)
{
    BlockWalk walk(file, size);
    if (!walk.ToFirstImage() || !walk.TakeImageHead()) return 0;
    DataBlocks blocks(&walk);
    for (BYTE count = 1; count != 0;)
        if (!blocks.Next(&count)) return blocks.TooMany() ? walk.At() : 0;
    return walk.At();
}

unsigned long long MostFrameBytes(unsigned long long pixels)
{
    const unsigned long long data = MostDataBytes(pixels);
    return kDescriptorSize + 3 * 256 + 1 + data + MostSubBlocks(data) + 2;
}

} // namespace GifFrames
