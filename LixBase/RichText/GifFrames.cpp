#include "GifFrames.h"

namespace {

// Room for what a GIF carries beside its frames: comments, application blocks.
const unsigned long long kOtherBlocksRoom = 1 << 20;
// What the decoder's read of one block or sub-block costs beside its bytes.
const unsigned long long kBlockCost = 32;
// The compressed data of a frame needs at most 12 bits a pixel, and a clear code now and then.
const unsigned long long kMostBytesPerPixel = 2;

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }

// The blocks read in turn, each counted with what reading it costs.
class FrameWalk
{
public:
    FrameWalk(CPictureWindow& window, const PictureLimit& limit) : m_window(window), m_limit(limit) {}

    // To the trailer, or to the end of the file, where the decoder stops too.
    BOOL AreWithin(unsigned long long at)
    {
        for (const BYTE* kind; (kind = m_window.BytesAt(at, 1)) != nullptr;) {
            if (*kind == 0x3B) return TRUE;
            if (*kind == 0x2C) {
                if (!IsFrameWithin(&at)) return FALSE;
            } else if (*kind == 0x21) {
                at += 2;  // the extension's introducer and label
            } else {
                return FALSE;  // no block the decoder reads
            }
            if (!AreSubBlocksWithin(&at)) return FALSE;
        }
        return TRUE;
    }

private:
    // An image descriptor, its colour table and its data's code size: its frame counted.
    BOOL IsFrameWithin(unsigned long long* at)
    {
        const BYTE* descriptor = m_window.BytesAt(*at, 10);
        if (!descriptor) return TRUE;  // a file cut short
        const int right = Little16(descriptor + 1) + Little16(descriptor + 5);
        const int bottom = Little16(descriptor + 3) + Little16(descriptor + 7);
        if (right > m_limit.mostSide || bottom > m_limit.mostSide) return FALSE;
        m_pixels += static_cast<unsigned long long>(Little16(descriptor + 5)) * Little16(descriptor + 7);
        if (m_pixels > static_cast<unsigned long long>(m_limit.mostPixels)) return FALSE;
        const BYTE flags = descriptor[9];
        *at += 10 + ((flags & 0x80) ? 3ull << ((flags & 7) + 1) : 0) + 1;
        return TRUE;
    }

    // The sub-blocks to their terminator, within what the frames so far need.
    BOOL AreSubBlocksWithin(unsigned long long* at)
    {
        const unsigned long long mostWalked = kMostBytesPerPixel * m_pixels + kOtherBlocksRoom;
        for (const BYTE* length; (length = m_window.BytesAt(*at, 1)) != nullptr;) {
            const BYTE size = *length;
            *at += 1 + size;
            m_walked += 1 + size + kBlockCost;
            if (m_walked > mostWalked) return FALSE;
            if (size == 0) return TRUE;
        }
        return TRUE;
    }

    CPictureWindow& m_window;
    const PictureLimit& m_limit;
    unsigned long long m_pixels = 0, m_walked = 0;
};

} // namespace

namespace GifFrames {

BOOL AreWithin(CPictureWindow& window, unsigned long long at, const PictureLimit& limit)
{
    FrameWalk walk(window, limit);
    return walk.AreWithin(at);
}

} // namespace GifFrames
