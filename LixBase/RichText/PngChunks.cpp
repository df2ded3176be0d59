#include "PngChunks.h"
#include "FileWindow.h"
#include "InflatedCount.h"
#include <zlib.h>
#include <algorithm>
#include <climits>
#include <cstring>

namespace {

const BYTE kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
// The signature and the header chunk, of 13 bytes of data.
const size_t kHeaderEnd = 8 + 12 + 13;
// A sound encoder stores rows it cannot shrink as they are, in blocks of 16 KB and more with a
// header of 5 bytes each, in chunks of 8 KB and more with 12 bytes each: a sixteenth more at most;
// and the stream's own header and checksum, which tell in a picture of a few rows.
const unsigned long long kDataRoom = 64 << 10;
// Encoders cut their image data into chunks of 8 KB and more: such a chunk is copied as it is.
// Smaller ones in a row are joined into one, up to kMostJoined bytes, so that their number costs
// the decoder nothing (under Wine, each of 100,000 chunks cost it 1.3 us).
const unsigned long kCopiedFrom = 8 << 10;
const size_t kMostJoined = 1 << 20;
// No chunk is longer.
const unsigned long kMostLength = 0x7FFFFFFF;

// A sound picture carries a few texts, a profile and metadata beside what it draws; more chunks
// passed over than this are refused.
const int kMostLeftOut = 4096;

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

// What the image data inflates to: the rows, the seven passes' in turn when interlaced; 0 for a
// colour type the decoder does not know.
unsigned long long NeededBytes(const BYTE* header)
{
    const unsigned long long width = Big32(header), height = Big32(header + 4);
    const BYTE bitDepth = header[8], colourType = header[9], interlaced = header[12];
    // Grey, RGB, a palette's index, grey and alpha, RGBA; any other type is no picture.
    const unsigned channels[7] = { 1, 0, 3, 1, 2, 0, 4 };
    const unsigned bitsPerPixel = colourType < 7 ? bitDepth * channels[colourType] : 0;
    if (bitsPerPixel == 0) return 0;
    if (!interlaced) return RowsBytes(width, height, bitsPerPixel);
    unsigned long long needed = 0;
    for (const int* pass : kInterlacePasses)
        needed += RowsBytes(StepsWithin(width, pass[0], pass[2]), StepsWithin(height, pass[1], pass[3]), bitsPerPixel);
    return needed;
}

// The most image data a sound picture of rows of `needed` bytes holds.
unsigned long long MostData(unsigned long long needed) { return needed + needed / 16 + kDataRoom; }

BOOL IsType(const BYTE* chunk, const char* type) { return memcmp(chunk + 4, type, 4) == 0; }

BOOL IsHeader(const BYTE* file, size_t size)
{
    return size >= kHeaderEnd && memcmp(file, kSignature, 8) == 0 && Big32(file + 8) == 13 && IsType(file + 8, "IHDR");
}

// A chunk's type is four letters; the decoder fails at any other.
BOOL IsNamed(const BYTE* chunk)
{
    return std::all_of(chunk + 4, chunk + 8, [](BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// A capital first letter: a chunk the decoder cannot do without, and fails at when it does not know it.
BOOL IsCritical(const BYTE* chunk) { return (chunk[4] & 0x20) == 0; }

// The chunks walked in turn, the ones drawn moved to where the drawn picture goes, never past
// where they are: the header, the palette and transparency before the image data, the image
// data's first run of chunks (the decoder reads no other), the end; the image data inflated where
// it is, and only counted.
class DrawnPng
{
public:
    // The PNG of `size` bytes at `in`, drawn at `out`, which is no later.
    DrawnPng(const BYTE* in, size_t size, BYTE* out, unsigned long long needed)
        : m_in(in), m_size(size), m_out(out), m_image(2 * needed), m_mostData(MostData(needed))
    {
    }

    // How many bytes the drawn picture takes; 0 when it is refused.
    size_t Build()
    {
        Put(m_in, kHeaderEnd);
        for (size_t at = kHeaderEnd;;) {
            if (m_size - at < 12) return 0;  // no end chunk
            const BYTE* chunk = m_in + at;
            const unsigned long length = Big32(chunk);
            if (length > kMostLength || length > m_size - at - 12 || !IsNamed(chunk)) return 0;
            if (IsType(chunk, "IEND")) return EndsWithData(chunk) ? m_written : 0;
            if (!Take(chunk, length)) return 0;
            at += 12 + static_cast<size_t>(length);
        }
    }

private:
    enum Stage { BeforeData, InData, AfterData };

    BOOL Take(const BYTE* chunk, unsigned long length)
    {
        if (IsType(chunk, "IDAT")) return m_stage == AfterData || length == 0 ? LeaveOut() : TakeData(chunk, length);
        if (m_stage == InData) {
            EndJoined();
            m_stage = AfterData;
        }
        const BOOL known = IsType(chunk, "IHDR") || IsType(chunk, "PLTE");
        if (IsCritical(chunk) && !known) return FALSE;
        if (m_stage != BeforeData || !(IsType(chunk, "PLTE") || IsType(chunk, "tRNS"))) return LeaveOut();
        Put(chunk, 12 + length);
        return TRUE;
    }

    // A chunk the decoder is not handed, counted.
    BOOL LeaveOut() { return ++m_leftOut <= kMostLeftOut; }

    BOOL TakeData(const BYTE* chunk, unsigned long length)
    {
        m_stage = InData;
        m_dataBytes += length;
        if (m_dataBytes > m_mostData || !m_image.Add(chunk + 8, length)) return FALSE;
        if (length >= kCopiedFrom) {
            EndJoined();
            Put(chunk, 12 + length);
        } else {
            Join(chunk + 8, length);
        }
        return TRUE;
    }

    BOOL EndsWithData(const BYTE* end)
    {
        EndJoined();
        Put(end, 12);
        return m_stage != BeforeData;
    }

    // Each chunk moves no later than it was: what is put never overwrites what is still to come.
    void Put(const BYTE* bytes, size_t count)
    {
        memmove(m_out + m_written, bytes, count);
        m_written += count;
    }

    // Into the chunk being joined, begun when none is: its length and type take no more room than
    // the first joined chunk's did.
    void Join(const BYTE* data, unsigned long length)
    {
        if (!m_joining) {
            m_joining = TRUE;
            m_joinedAt = m_written;
            m_joinedCrc = crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4);
            const BYTE header[8] = { 0, 0, 0, 0, 'I', 'D', 'A', 'T' };
            Put(header, sizeof(header));
        }
        m_joinedCrc = crc32(m_joinedCrc, data, length);
        Put(data, length);
        if (m_written - m_joinedAt - 8 >= kMostJoined) EndJoined();
    }

    // Its length and checksum written, in the room of the joined chunks' own.
    void EndJoined()
    {
        if (!m_joining) return;
        m_joining = FALSE;
        const unsigned long length = static_cast<unsigned long>(m_written - m_joinedAt - 8);
        BYTE crc[4];
        for (int n = 0; n < 4; ++n) {
            m_out[m_joinedAt + n] = static_cast<BYTE>(length >> (24 - 8 * n));
            crc[n] = static_cast<BYTE>(m_joinedCrc >> (24 - 8 * n));
        }
        Put(crc, sizeof(crc));
    }

    const BYTE* const m_in;
    const size_t m_size;
    BYTE* const m_out;
    size_t m_written = 0;
    CInflatedCount m_image;
    const unsigned long long m_mostData;
    unsigned long long m_dataBytes = 0;
    Stage m_stage = BeforeData;
    int m_leftOut = 0;
    // Whether a chunk is being joined, where it begins in the drawn bytes, and its checksum so far.
    BOOL m_joining = FALSE;
    size_t m_joinedAt = 0;
    uLong m_joinedCrc = 0;
};

} // namespace

namespace PngChunks {

size_t DrawnAt(BYTE* bytes, size_t from, size_t size, size_t to, const PictureLimit& limit)
{
    const BYTE* png = bytes + from;
    if (!IsHeader(png, size)) return 0;
    const unsigned long width = Big32(png + 16), height = Big32(png + 20);
    if (width > INT_MAX || height > INT_MAX || !CPictureHeader::SizeIsWithin(width, height, limit)) return 0;
    const unsigned long long needed = NeededBytes(png + 16);
    return needed > 0 ? DrawnPng(png, size, bytes + to, needed).Build() : 0;
}

BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit)
{
    const size_t drawn = DrawnAt(bytes->data(), 0, bytes->size(), 0, limit);
    bytes->resize(drawn);
    return drawn > 0;
}

BOOL SkimInto(CFileWindow* file, std::vector<BYTE>* kept)
{
    if (!file->AppendTo(0, kHeaderEnd, kept)) return FALSE;
    enum Stage { BeforeData, InData, AfterData } stage = BeforeData;
    int leftOut = 0;
    for (unsigned long long at = kHeaderEnd;;) {
        size_t held = 0;
        const BYTE* chunk = file->At(at, 8, &held);
        if (held < 8 || Big32(chunk) > kMostLength || !IsNamed(chunk)) return FALSE;
        const unsigned long long size = 12ull + Big32(chunk);
        if (IsType(chunk, "IEND")) return file->AppendTo(at, size, kept);
        // The decoder reads the first run of image data alone; a chunk of none carries nothing.
        BOOL keep = FALSE;
        if (IsType(chunk, "IDAT")) {
            keep = stage != AfterData && Big32(chunk) > 0;
            if (keep) stage = InData;
        } else {
            if (stage == InData) stage = AfterData;
            keep = IsCritical(chunk) || IsType(chunk, "tRNS");
        }
        if (keep ? !file->AppendTo(at, size, kept) : ++leftOut > kMostLeftOut) return FALSE;
        at += size;
    }
}

unsigned long long MostSoundBytes(const BYTE* start, size_t count)
{
    return IsHeader(start, count) ? kHeaderEnd + MostData(NeededBytes(start + 16)) + 12 : 0;
}

} // namespace PngChunks
