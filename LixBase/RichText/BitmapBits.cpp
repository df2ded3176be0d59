#include "BitmapBits.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace {

const size_t kFileHeaderSize = 14;
// The info headers after the old core header of 12 bytes: its own, the later ones of masks and
// colour spaces, and OS/2's.
const DWORD kInfoSizes[] = { 40, 52, 56, 64, 108, 124 };
// A colour table holds no more (the decoders read no more of it).
const DWORD kMostColours = 256;
// Compressions: the bits as they are, run-length encoded ones of 8 and 4 bits a pixel, bits under
// masks (of colours, or of colours and alpha).
enum Compression : DWORD { Plain = 0, Runs8 = 1, Runs4 = 2, Masks = 3, MasksWithAlpha = 6 };
// A colour space of a later info header that names a profile: held in the file beside the bits,
// or named as a file of its own. The drawn bitmap says sRGB instead, as the decoders here draw.
const DWORD kLinkedProfile = 0x4C494E4B, kEmbeddedProfile = 0x4D424544, kSrgb = 0x73524742;
const size_t kColourSpaceAt = 56, kProfileAt = 112;

unsigned Little16(const BYTE* p) { return p[0] | (p[1] << 8); }
DWORD Little32(const BYTE* p) { return Little16(p) | (static_cast<DWORD>(Little16(p + 2)) << 16); }

void PutLittle32(BYTE* p, DWORD value)
{
    for (int n = 0; n < 4; ++n) p[n] = static_cast<BYTE>(value >> (8 * n));
}

// The pixel bits per pixel each compression takes.
BOOL IsDrawnCompression(DWORD compression, unsigned bitCount)
{
    switch (compression) {
    case Plain: return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case Runs8: return bitCount == 8;
    case Runs4: return bitCount == 4;
    case Masks:
    case MasksWithAlpha: return bitCount == 16 || bitCount == 32;
    default: return FALSE;  // a JPEG or a PNG (4, 5), or none the decoders read
    }
}

// What a DIB's headers say of its bits.
struct DibLayout
{
    size_t tableEnd = 0;  // the info header, masks and colour table: where a packed DIB's bits begin
    unsigned long long width = 0, rows = 0;
    unsigned bitCount = 0;
    DWORD compression = Plain, sizeImage = 0;

    unsigned long long ColourBytes() const { return (width * bitCount + 31) / 32 * 4 * rows; }
    unsigned long long MaskBytes() const { return (width + 31) / 32 * 4 * rows; }
    BOOL IsRunLength() const { return compression == Runs8 || compression == Runs4; }
    // Each run or escape of two bytes gives a pixel at the least, each row ends in two: a sound
    // encoder takes no more, and a decoder spends a step on each code.
    unsigned long long MostRunBytes() const { return rows * (2 * width + 2) + 2; }
};

// Where run-length encoded bits of no given size end: past the code ending the bitmap, which the
// decoders stop at. 0 when no such code lies in the `available` bytes, nor in as many as a sound
// encoder writes.
size_t RunsEnd(const BYTE* bits, size_t available, const DibLayout& layout)
{
    const size_t most = static_cast<size_t>(std::min<unsigned long long>(available, layout.MostRunBytes()));
    for (size_t at = 0; at + 2 <= most;) {
        const BYTE count = bits[at], code = bits[at + 1];
        if (count != 0 || code == 0) {
            at += 2;  // a run, or a row's end
        } else if (code == 1) {
            return at + 2;
        } else if (code == 2) {
            at += 4;  // a step
        } else {
            // Absolute pixels, padded to a whole word.
            const size_t bytes = layout.compression == Runs8 ? code : (code + 1u) / 2;
            at += 2 + (bytes + 1) / 2 * 2;
        }
    }
    return 0;
}

BOOL ReadLayout(const BYTE* dib, size_t size, BOOL withMask, const PictureLimit& limit, DibLayout* layout)
{
    if (size < 12) return FALSE;
    const DWORD infoSize = Little32(dib);
    long long width = 0, height = 0;
    DWORD colours = 0;
    size_t entrySize = 4, masks = 0;
    if (infoSize == 12) {
        width = Little16(dib + 4);
        height = Little16(dib + 6);
        layout->bitCount = Little16(dib + 10);
        entrySize = 3;
    } else {
        if (std::find(std::begin(kInfoSizes), std::end(kInfoSizes), infoSize) == std::end(kInfoSizes) || size < infoSize)
            return FALSE;
        width = static_cast<LONG>(Little32(dib + 4));
        height = static_cast<LONG>(Little32(dib + 8));
        layout->bitCount = Little16(dib + 14);
        layout->compression = Little32(dib + 16);
        layout->sizeImage = Little32(dib + 20);
        colours = Little32(dib + 32);
        if (infoSize == 40) masks = layout->compression == Masks ? 12 : layout->compression == MasksWithAlpha ? 16 : 0;
    }
    if (!IsDrawnCompression(layout->compression, layout->bitCount) || colours > kMostColours) return FALSE;
    if (colours == 0 && layout->bitCount <= 8) colours = 1u << layout->bitCount;
    // A top-down bitmap has a negative height; run-length encoded bits and icons are bottom-up.
    if (height < 0 && (withMask || layout->IsRunLength())) return FALSE;
    const long long rows = (height < 0 ? -height : height) / (withMask ? 2 : 1);
    if (rows > INT_MAX || !CPictureHeader::SizeIsWithin(static_cast<int>(width), static_cast<int>(rows), limit)) return FALSE;
    layout->width = width;
    layout->rows = rows;
    layout->tableEnd = infoSize + masks + colours * entrySize;
    return layout->tableEnd <= size;
}

// How many bytes the colours' bits take, as far as the `available` bytes from their start tell:
// 0 for run-length bits of no given size whose end is not among them.
unsigned long long BitsSize(const DibLayout& layout, const BYTE* bits, size_t available)
{
    if (!layout.IsRunLength()) return layout.ColourBytes();
    return layout.sizeImage ? layout.sizeImage : RunsEnd(bits, available, layout);
}

// How many of the `available` bytes after the colour table the decoder reads as bits: FALSE when
// fewer than it reads, or run-length bits past what their rows can take.
BOOL BitsTaken(const DibLayout& layout, const BYTE* bits, size_t available, BOOL withMask, size_t* taken)
{
    if (layout.IsRunLength()) {
        const unsigned long long size = BitsSize(layout, bits, available);
        const size_t given = size ? static_cast<size_t>(size) : available;
        *taken = given;
        return given <= available && given <= layout.MostRunBytes();
    }
    const unsigned long long colour = layout.ColourBytes();
    if (colour > available) return FALSE;
    // A decoder of icons goes without a mask cut short, as without none.
    const unsigned long long mask = withMask ? std::min<unsigned long long>(layout.MaskBytes(), available - colour) : 0;
    *taken = static_cast<size_t>(colour + mask);
    return TRUE;
}

// A colour space naming a profile left out says sRGB.
void DropProfile(BYTE* info)
{
    const DWORD infoSize = Little32(info);
    if (infoSize < kColourSpaceAt + 4) return;
    const DWORD space = Little32(info + kColourSpaceAt);
    if (space != kLinkedProfile && space != kEmbeddedProfile) return;
    PutLittle32(info + kColourSpaceAt, kSrgb);
    if (infoSize >= kProfileAt + 8) {
        PutLittle32(info + kProfileAt, 0);
        PutLittle32(info + kProfileAt + 4, 0);
    }
}

// The DIB of `size` bytes at `bytes + from` drawn at `bytes + to` (no later): its headers and
// colour table, then its bits (at `bitsAt` from its start, or right after the table when nullptr);
// how many bytes it takes there, 0 when refused, and `tableEnd` where its bits begin.
size_t DibAt(BYTE* bytes, size_t from, size_t size, size_t to, const DWORD* bitsAt, BOOL withMask, const PictureLimit& limit,
             size_t* tableEnd)
{
    const BYTE* dib = bytes + from;
    DibLayout layout;
    if (!ReadLayout(dib, size, withMask, limit, &layout)) return 0;
    const size_t bitsStart = bitsAt ? *bitsAt : layout.tableEnd;
    size_t bits = 0;
    if (bitsStart < layout.tableEnd || bitsStart > size || !BitsTaken(layout, dib + bitsStart, size - bitsStart, withMask, &bits)) return 0;
    memmove(bytes + to, dib, layout.tableEnd);
    memmove(bytes + to + layout.tableEnd, dib + bitsStart, bits);
    DropProfile(bytes + to);
    *tableEnd = layout.tableEnd;
    return layout.tableEnd + bits;
}

} // namespace

namespace BitmapBits {

BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit)
{
    BYTE* file = bytes->data();
    const size_t size = bytes->size();
    if (size < kFileHeaderSize || file[0] != 'B' || file[1] != 'M') return FALSE;
    // Bits at 0 follow the colour table, as the system's loader reads them.
    const DWORD bitsAt = Little32(file + 10);
    if (bitsAt > 0 && bitsAt < kFileHeaderSize) return FALSE;
    const DWORD dibBitsAt = bitsAt - static_cast<DWORD>(kFileHeaderSize);
    size_t tableEnd = 0;
    const size_t dib = DibAt(file, kFileHeaderSize, size - kFileHeaderSize, kFileHeaderSize, bitsAt ? &dibBitsAt : nullptr, FALSE,
                             limit, &tableEnd);
    if (dib == 0) return FALSE;
    bytes->resize(kFileHeaderSize + dib);
    PutLittle32(bytes->data() + 2, static_cast<DWORD>(bytes->size()));
    PutLittle32(bytes->data() + 10, static_cast<DWORD>(kFileHeaderSize + tableEnd));
    return TRUE;
}

size_t IconDibAt(BYTE* bytes, size_t from, size_t size, size_t to, const PictureLimit& limit)
{
    size_t tableEnd = 0;
    return DibAt(bytes, from, size, to, nullptr, TRUE, limit, &tableEnd);
}

BOOL DrawnFileOfDib(const BYTE* dib, size_t size, const PictureLimit& limit, std::vector<BYTE>* drawn)
{
    // A file header leaving where the bits begin to the headers.
    drawn->assign(kFileHeaderSize, 0);
    drawn->front() = 'B';
    (*drawn)[1] = 'M';
    drawn->insert(drawn->end(), dib, dib + size);
    return DrawnInPlace(drawn, limit);
}

size_t DrawnEnd(const BYTE* file, size_t size)
{
    // No use draws a bitmap larger than a photograph: that limit only keeps the sums in range.
    DibLayout layout;
    if (size < kFileHeaderSize || !ReadLayout(file + kFileHeaderSize, size - kFileHeaderSize, FALSE, kPhotoLimit, &layout)) return 0;
    const DWORD bitsAt = Little32(file + 10);
    const size_t bitsStart = bitsAt ? bitsAt : kFileHeaderSize + layout.tableEnd;
    const BYTE* bits = bitsStart <= size ? file + bitsStart : nullptr;
    const unsigned long long taken = BitsSize(layout, bits, bits ? size - bitsStart : 0);
    return taken ? static_cast<size_t>(bitsStart + taken) : 0;
}

unsigned long long MostSoundBytes(const BYTE* start, size_t count, const PictureLimit& limit)
{
    DibLayout layout;
    if (count < kFileHeaderSize || !ReadLayout(start + kFileHeaderSize, count - kFileHeaderSize, FALSE, limit, &layout)) return 0;
    return kFileHeaderSize + layout.tableEnd + (layout.IsRunLength() ? layout.MostRunBytes() : layout.ColourBytes());
}

} // namespace BitmapBits
