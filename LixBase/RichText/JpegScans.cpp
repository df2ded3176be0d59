#include "JpegScans.h"
#include <algorithm>
#include <cstring>
#include "FileWindow.h"

namespace {

// A sound picture's scans pass over its components some ten times (a progressive one's usual
// script); a picture at the limit may pass over its pixels this many times in all.
const long long kMostPasses = 32;
// Room for the segments a JPEG keeps beside its scans: tables, and before its frame is read,
// what it carries beside them. A sound picture's tables take a few kilobytes, a progressive one's
// some ten times that; once its frame gives its pixels, a small picture's room is of its size, as
// a megabyte of tables costs the decoder more than its pixels do.
const unsigned long long kOtherSegmentsRoom = 4 << 20, kTablesRoomBase = 64 << 10, kTablesRoomPerPixel = 16;
// A sound encoder's scans take at most a byte a sample of 8 bits (measured: noise at quality 100,
// no subsampling, 2.9 bytes a pixel as RGB, baseline or progressive, 4.0 as CMYK); a frame's scans
// take twice that for its samples, and a file, before its frame is read, for four samples a pixel.
const unsigned long long kMostBytesPerSample = 2, kMostBytesPerPixel = 4 * kMostBytesPerSample;
// More segments than a picture of kMostScans scans and their tables holds.
const int kMostSegments = 4096;

// A sound picture carries a few comments, profiles and metadata beside what it draws; more
// segments passed over than this are refused.
const int kMostLeftOut = 4096;

const BYTE kStart = 0xD8, kEnd = 0xD9, kScan = 0xDA;

unsigned Big16(const BYTE* p) { return (p[0] << 8) | p[1]; }

BOOL IsFrame(BYTE kind) { return kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC; }
// A marker of no length: a restart, or the reserved TEM.
BOOL StandsAlone(BYTE kind) { return kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7); }

// Within `count` bytes of a scan's data: TRUE and in `length` the offset of the first marker (a
// 0xFF followed by a byte neither zero, which makes it a 0xFF of the data, nor a restart's), or
// FALSE and in `length` how many of them are surely data (the last may begin a marker).
BOOL FindMarker(const BYTE* bytes, size_t count, size_t* length)
{
    size_t at = 0;
    while (at + 1 < count) {
        const BYTE* mark = static_cast<const BYTE*>(memchr(bytes + at, 0xFF, count - 1 - at));
        if (!mark) {
            at = count - 1;
            break;
        }
        at = mark - bytes;
        if (mark[1] != 0 && !StandsAlone(mark[1])) {
            *length = at;
            return TRUE;
        }
        at += 2;
    }
    *length = at;
    return FALSE;
}

// The segments DrawnInPlace may keep: a frame, a table, a scan.
BOOL IsDrawnFrom(BYTE kind)
{
    return IsFrame(kind) || kind == 0xC4 || kind == 0xCC || kind == 0xDA || kind == 0xDB || kind == 0xDD;
}

// A JFIF or Adobe segment, whose fields DrawnInPlace keeps before the first scan.
BOOL IsColourFields(const BYTE* segment, size_t held)
{
    return held >= 9 && ((segment[1] == 0xE0 && memcmp(segment + 4, "JFIF\0", 5) == 0) || (segment[1] == 0xEE && memcmp(segment + 4, "Adobe", 5) == 0));
}

// A scan's data from `at`, to the next marker or the file's end, put after `kept`, which it may
// not take past `most` bytes.
BOOL SkimScanData(CFileWindow* file, unsigned long long* at, unsigned long long most, std::vector<BYTE>* kept)
{
    for (;;) {
        size_t held = 0, length = 0;
        const BYTE* data = file->At(*at, 2, &held);
        if (held == 0) return TRUE;
        const BOOL found = FindMarker(data, held, &length);
        if (!found && held < 2) length = held;  // the file's last byte
        if (kept->size() + length > most || !file->AppendTo(*at, length, kept)) return FALSE;
        *at += length;
        if (found) return TRUE;
    }
}

// The most bytes the scans of the frame whose header is `frame` (`size` bytes) take: twice what
// a sound encoder writes of its samples, each component's as its sampling gives them; 0 for a
// frame the decoder cannot take.
unsigned long long FrameBytes(const BYTE* frame, size_t size)
{
    const unsigned precision = size >= 6 ? frame[0] : 0, components = size >= 6 ? frame[5] : 0;
    if (precision == 0 || components == 0 || components > 4 || size < 6 + 3 * components) return 0;
    unsigned mostAcross = 0, mostDown = 0;
    for (unsigned n = 0; n < components; ++n) {
        const BYTE sampling = frame[6 + 3 * n + 1];
        if ((sampling >> 4) == 0 || (sampling & 15) == 0) return 0;
        mostAcross = std::max(mostAcross, static_cast<unsigned>(sampling >> 4));
        mostDown = std::max(mostDown, static_cast<unsigned>(sampling & 15));
    }
    const unsigned long long height = Big16(frame + 1), width = Big16(frame + 3);
    unsigned long long samples = 0;
    for (unsigned n = 0; n < components; ++n) {
        const BYTE sampling = frame[6 + 3 * n + 1];
        samples += (width * (sampling >> 4) + mostAcross - 1) / mostAcross * ((height * (sampling & 15) + mostDown - 1) / mostDown);
    }
    return samples * kMostBytesPerSample * ((precision + 7) / 8);
}

// The room for the segments kept beside the scans of a frame of `pixels` pixels; of any frame
// while none is read (0).
unsigned long long SegmentsRoom(unsigned long long pixels)
{
    return pixels ? std::min(kOtherSegmentsRoom, kTablesRoomBase + kTablesRoomPerPixel * pixels) : kOtherSegmentsRoom;
}

unsigned long long FramePixels(const BYTE* frame, size_t size)
{
    return size >= 5 ? static_cast<unsigned long long>(Big16(frame + 1)) * Big16(frame + 3) : 0;
}

// A frame and its scans weighed as the decoder passes over them.
class ScanWeight
{
public:
    explicit ScanWeight(const PictureLimit& limit) : m_limit(limit) {}

    // A frame header's precision, lines and columns: a frame of no lines yet (given later by
    // another segment) is not weighed.
    BOOL TakeFrame(const BYTE* frame, size_t size)
    {
        const int height = size >= 5 ? Big16(frame + 1) : 0, width = size >= 5 ? Big16(frame + 3) : 0;
        m_frameBytes = FrameBytes(frame, size);
        if (m_frameBytes == 0 || !CPictureHeader::SizeIsWithin(width, height, m_limit)) return FALSE;
        m_framePixels = static_cast<unsigned long long>(width) * height;
        return TRUE;
    }

    // A scan after a frame, counted with the pixels it passes over: the frame's, once for each
    // of its components.
    BOOL TakeScan(unsigned components)
    {
        if (m_framePixels == 0 || ++m_scans > JpegScans::kMostScans) return FALSE;
        m_passedPixels += m_framePixels * components;
        return m_passedPixels <= static_cast<unsigned long long>(kMostPasses * m_limit.mostPixels);
    }

    BOOL HasFrame() const { return m_framePixels != 0; }
    BOOL HasScans() const { return m_scans != 0; }
    // The most bytes the file may hold up to here: what the frame's scans and the tables need.
    unsigned long long MostBytes() const { return SegmentsRoom(m_framePixels) + m_frameBytes; }

private:
    const PictureLimit& m_limit;
    unsigned long long m_framePixels = 0, m_passedPixels = 0, m_frameBytes = 0;
    int m_scans = 0;
};

// The fields of a JFIF segment that choose the picture's colours and density (its thumbnail
// left out), and those of an Adobe segment, which give its colour transform.
const size_t kJfifFields = 14, kAdobeFields = 12;

// The segment of `size` bytes at `at` put after `kept` as DrawnInPlace keeps it: a JFIF or Adobe
// segment's fields alone (a JFIF thumbnail left out), any other whole.
BOOL KeepSegment(CFileWindow* file, unsigned long long at, size_t size, std::vector<BYTE>* kept)
{
    size_t held = 0;
    const BYTE* segment = file->At(at, 4 + kJfifFields, &held);
    const size_t fields = segment[1] == 0xE0 ? kJfifFields : segment[1] == 0xEE ? kAdobeFields : 0;
    if (fields == 0 || size < 4 + fields || held < 4 + fields) return file->AppendTo(at, size, kept);
    const BYTE header[] = { 0xFF, segment[1], 0, static_cast<BYTE>(2 + fields) };
    kept->insert(kept->end(), header, header + 4);
    kept->insert(kept->end(), segment + 4, segment + 4 + fields);
    if (segment[1] == 0xE0) std::fill(kept->end() - 2, kept->end(), 0);  // no thumbnail
    return TRUE;
}

// The segments the decoder draws from turned, in the file's bytes, into a file of their own: each
// moved, in turn, to where it goes in the drawn picture, never past where it is; each read checked
// against the file's end.
class SegmentsDrawn
{
public:
    SegmentsDrawn(std::vector<BYTE>* bytes, const PictureLimit& limit)
        : m_bytes(*bytes), m_file(bytes->data()), m_size(bytes->size()), m_weight(limit)
    {
    }

    // From the start of image to its end, or to the end of the file, where the decoder stops too
    // (the file it gives then ends there as well).
    BOOL Draw()
    {
        if (m_size < 2 || m_file[0] != 0xFF || m_file[1] != kStart) return FALSE;
        m_written = 2;
        for (size_t at = 2; at + 2 <= m_size;) {
            const BYTE kind = m_file[at + 1];
            if (m_file[at] != 0xFF) return FALSE;
            if (kind == 0xFF || StandsAlone(kind)) {  // a fill byte, a restart between segments
                if (!LeaveOut()) return FALSE;
                at += kind == 0xFF ? 1 : 2;
                continue;
            }
            at += 2;
            if (kind == kEnd) {
                Put(m_file + at - 2, 2);
                break;
            }
            const size_t length = kind != kStart && at + 2 <= m_size ? Big16(m_file + at) : 0;
            if (length < 2 || length > m_size - at) return FALSE;  // a second start, or cut short
            if (!Keep(kind, m_file + at + 2, length - 2)) return FALSE;
            at += length;
            if (kind == kScan && !PutScanData(&at)) return FALSE;
        }
        m_bytes.resize(m_written);
        return m_weight.HasScans();
    }

private:
    // A segment of that kind and payload, put when the decoder draws from it.
    BOOL Keep(BYTE kind, const BYTE* payload, size_t size)
    {
        if (IsFrame(kind)) {
            if (m_weight.HasFrame() || !m_weight.TakeFrame(payload, size)) return FALSE;  // two frames
        } else if (kind == kScan) {
            const unsigned components = size >= 1 ? payload[0] : 0;
            if (components < 1 || components > 4 || size != 4 + 2 * components || !m_weight.TakeScan(components))
                return FALSE;
        } else if (kind == 0xE0 && !m_weight.HasScans() && size >= kJfifFields && memcmp(payload, "JFIF\0", 5) == 0) {
            const BYTE noThumbnail[] = { 0, 0 };
            return PutSegment(kind, payload, kJfifFields - 2, noThumbnail, 2);
        } else if (kind == 0xEE && !m_weight.HasScans() && size >= kAdobeFields && memcmp(payload, "Adobe", 5) == 0) {
            return PutSegment(kind, payload, kAdobeFields);
        } else if (kind != 0xC4 && kind != 0xCC && kind != 0xDB && kind != 0xDD) {
            return LeaveOut();  // no table (Huffman, arithmetic, quantisation, restarts)
        }
        return PutSegment(kind, payload, size);
    }

    // The segment of that kind whose payload is `size` bytes then `more`, within the bytes and
    // the segments the decoder may read. Its marker and length take the room of the segment's own.
    BOOL PutSegment(BYTE kind, const BYTE* payload, size_t size, const BYTE* more = nullptr, size_t moreSize = 0)
    {
        const size_t length = 2 + size + moreSize;
        if (++m_segments > kMostSegments || m_written + 2 + length > m_weight.MostBytes()) return FALSE;
        const BYTE marker[] = { 0xFF, kind, static_cast<BYTE>(length >> 8), static_cast<BYTE>(length) };
        Put(marker, 4);
        Put(payload, size);
        Put(more, moreSize);
        return TRUE;
    }

    // A scan's data, to the next marker or the end of the file, within the bytes the decoder may
    // read: it is looked through no further than they reach.
    BOOL PutScanData(size_t* at)
    {
        const unsigned long long room = m_weight.MostBytes() - std::min<unsigned long long>(m_written, m_weight.MostBytes());
        const size_t looked = static_cast<size_t>(std::min<unsigned long long>(m_size - *at, room + 2));
        size_t length = 0;
        if (!FindMarker(m_file + *at, looked, &length)) length = looked;
        if (length > room) return FALSE;
        Put(m_file + *at, length);
        *at += length;
        return TRUE;
    }

    // A segment, a restart or a fill byte the decoder is not handed, counted.
    BOOL LeaveOut() { return ++m_leftOut <= kMostLeftOut; }

    void Put(const BYTE* bytes, size_t count)
    {
        if (count) memmove(&m_bytes[m_written], bytes, count);
        m_written += count;
    }

    std::vector<BYTE>& m_bytes;
    const BYTE* const m_file;
    const size_t m_size;
    ScanWeight m_weight;
    size_t m_written = 0;
    int m_segments = 0, m_leftOut = 0;
};

} // namespace

namespace JpegScans {

BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit)
{
    SegmentsDrawn drawn(bytes, limit);
    return drawn.Draw();
}

BOOL SkimInto(CFileWindow* file, std::vector<BYTE>* kept)
{
    if (!file->AppendTo(0, 2, kept)) return FALSE;
    int leftOut = 0, segments = 0;
    BOOL scanned = FALSE;
    // What is kept is held, as the segments DrawnInPlace keeps, to what the tables and, once it
    // comes, the frame's scans take, the tables then to the frame's room.
    unsigned long long most = kOtherSegmentsRoom;
    for (unsigned long long at = 2;;) {
        size_t held = 0;
        const BYTE* segment = file->At(at, 4 + kJfifFields, &held);
        if (held < 2) return TRUE;  // cut short after a segment, where the decoder stops too
        const BYTE kind = segment[1];
        if (segment[0] != 0xFF || kind == kStart) return FALSE;
        if (kind == kEnd) return file->AppendTo(at, 2, kept);
        if (kind == 0xFF || StandsAlone(kind)) {  // a fill byte, a restart between segments
            if (++leftOut > kMostLeftOut) return FALSE;
            at += kind == 0xFF ? 1 : 2;
            continue;
        }
        const size_t size = held >= 4 ? 2 + Big16(segment + 2) : 0;
        if (size < 4 || at + size > file->Size()) return FALSE;
        if (IsDrawnFrom(kind) || (!scanned && IsColourFields(segment, held))) {
            if (++segments > kMostSegments || !KeepSegment(file, at, size, kept)) return FALSE;
            if (IsFrame(kind)) {
                const BYTE* frame = kept->data() + kept->size() - size + 4;
                most = SegmentsRoom(FramePixels(frame, size - 4)) + FrameBytes(frame, size - 4);
            }
            if (kept->size() > most) return FALSE;
        } else if (++leftOut > kMostLeftOut) {
            return FALSE;
        }
        at += size;
        if (kind == kScan) {
            scanned = TRUE;
            if (!SkimScanData(file, &at, most, kept)) return FALSE;
        }
    }
}

unsigned long long MostBytes(unsigned long long pixels)
{
    return kMostBytesPerPixel * pixels + SegmentsRoom(pixels);
}

} // namespace JpegScans
