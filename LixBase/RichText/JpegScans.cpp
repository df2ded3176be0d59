#include "JpegScans.h"
#include <cstring>

namespace {

// A sound picture's scans pass over its components some ten times (a progressive one's usual
// script); a picture at the limit may pass over its pixels this many times in all.
const long long kMostPasses = 32;
// Room for what a JPEG carries beside its scans: tables, profiles, a thumbnail, metadata.
const unsigned long long kOtherSegmentsRoom = 4 << 20;
// Scans of the largest blocks, every coefficient coded at length, take fewer bytes a pixel.
const unsigned long long kMostBytesPerPixel = 16;
// More segments than a picture of kMostScans scans and their tables holds.
const int kMostSegments = 4096;

unsigned Big16(const BYTE* p) { return (p[0] << 8) | p[1]; }

BOOL IsFrame(BYTE kind) { return kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC; }
// A marker of no length: a restart, or the reserved TEM.
BOOL StandsAlone(BYTE kind) { return kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7); }

// The segments and the scans' data read in turn.
class ScanWalk
{
public:
    ScanWalk(CPictureWindow& window, const PictureLimit& limit) : m_window(window), m_limit(limit) {}

    // From the start of image to its end, or to the end of the file, where the decoder stops too.
    BOOL AreWithin()
    {
        unsigned long long at = 2;
        for (int segments = 0; segments < kMostSegments; ++segments) {
            const BYTE* marker = m_window.BytesAt(at, 2);
            if (!marker) return TRUE;
            if (marker[0] != 0xFF) return FALSE;
            const BYTE kind = marker[1];
            if (kind == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            at += 2;
            if (kind == 0xD9) return TRUE;
            if (StandsAlone(kind)) continue;
            if (kind == 0xD8) return FALSE;  // a second start, which the decoder refuses
            const BYTE* length = m_window.BytesAt(at, 2);
            if (!length) return TRUE;
            const unsigned size = Big16(length);
            if (size < 2) return FALSE;
            if (IsFrame(kind) && !IsFrameWithin(at + 2, size - 2)) return FALSE;
            if (kind == 0xDA && !IsScanWithin(at + 2, size - 2)) return FALSE;
            at += size;
            if (kind == 0xDA) at = PastScanData(at);
            if (at > MostWalked()) return FALSE;
        }
        return FALSE;
    }

private:
    unsigned long long MostWalked() const { return kMostBytesPerPixel * m_framePixels + kOtherSegmentsRoom; }

    // Its precision, lines, columns and count of components: a frame of no lines yet (given
    // later by another segment) is not weighed.
    BOOL IsFrameWithin(unsigned long long at, unsigned size)
    {
        const BYTE* frame = size >= 6 ? m_window.BytesAt(at, 6) : nullptr;
        if (!frame) return FALSE;
        const int height = Big16(frame + 1), width = Big16(frame + 3);
        if (!CPictureHeader::SizeIsWithin(width, height, m_limit)) return FALSE;
        m_framePixels = static_cast<unsigned long long>(width) * height;
        return TRUE;
    }

    // A scan after a frame, counted with the pixels it passes over: the frame's, once for each
    // of its components.
    BOOL IsScanWithin(unsigned long long at, unsigned size)
    {
        const BYTE* components = size >= 1 ? m_window.BytesAt(at, 1) : nullptr;
        if (!components || m_framePixels == 0 || ++m_scans > JpegScans::kMostScans) return FALSE;
        m_passedPixels += m_framePixels * *components;
        return m_passedPixels <= static_cast<unsigned long long>(kMostPasses * m_limit.mostPixels);
    }

    // The offset of the first marker after a scan's data: a byte 0xFF followed by one that is
    // neither a zero (a 0xFF of the data) nor a restart.
    unsigned long long PastScanData(unsigned long long at)
    {
        for (const BYTE* bytes = nullptr; at <= MostWalked();) {
            const DWORD count = m_window.SomeBytesAt(at, &bytes);
            if (count < 2) return at;
            const BYTE* mark = static_cast<const BYTE*>(memchr(bytes, 0xFF, count - 1));
            if (!mark) {
                at += count - 1;
                continue;
            }
            at += mark - bytes;
            const BYTE next = mark[1];
            if (next != 0 && !StandsAlone(next)) return at;
            at += 2;
        }
        return at;
    }

    CPictureWindow& m_window;
    const PictureLimit& m_limit;
    unsigned long long m_framePixels = 0, m_passedPixels = 0;
    int m_scans = 0;
};

} // namespace

namespace JpegScans {

BOOL AreWithin(CPictureWindow& window, const PictureLimit& limit)
{
    ScanWalk walk(window, limit);
    return walk.AreWithin();
}

} // namespace JpegScans
