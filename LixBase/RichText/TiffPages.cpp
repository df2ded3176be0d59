#include "TiffPages.h"
#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>

namespace {

// Room for what a page's data may take beside its pixels: the codes of a compression that
// enlarges what it cannot shrink.
const unsigned long long kDataRoom = 1 << 20;
// Past this a tile's side is no tile's (and the sizes' products would not fit in 64 bits).
const unsigned long long kMostTileSide = 65536;
// More samples a pixel than the decoder reads (four colours and alpha at most).
const unsigned long long kMostSamples = 16;
// The decoder keeps one strip or tile expanded: a row that crosses several (tiles side by side,
// a planar page's planes) expands each again, whole, for every row. Measured here (GDI+ under
// Wine) on pages of 4096 x 1024 of deflated zeros, among the slowest data to expand: about 2.9 ns
// a byte so expanded, whatever the tiles' side (16 to 1024) and bits a pixel (1 to 32), and
// 0.14 us more each time a piece is expanded; a sound page in one strip decodes in some 9 ns a
// pixel. In tiles of 256 x 256 that page took 2.9 s in grey, 9.6 s in RGB; in tiles of 16 x 16,
// 0.3 s in grey; in strips of one row or all rows, 40 to 90 ms, strips costing next to nothing
// each. A piece is weighed at its bytes and this much for each time it is expanded.
const unsigned long long kExpansionBytes = 64;
// A sound pixel of the costliest sound page, RGBA in one strip (some 50 ns a pixel here: 4096 x 1024
// in 218 ms), costs the decoder about as much as this many bytes expanded again. A page's pixels
// and the pieces it expands again are held, at that, to such a page at the limit and a quarter.
const unsigned long long kExpandedBytesPerSoundPixel = 16;

// The compressions the decoder reads, each within twice the bytes of what it expands to: none,
// the fax codes, LZW, deflate (twice) and PackBits.
const unsigned kWeighedCompressions[] = { 1, 2, 3, 4, 5, 8, 32773, 32946 };

enum Tag : unsigned
{
    Width = 256, Length = 257, BitsPerSample = 258, Compression = 259, StripOffsets = 273,
    SamplesPerPixel = 277, RowsPerStrip = 278, StripByteCounts = 279, PlanarConfiguration = 284,
    TileWidth = 322, TileLength = 323, TileOffsets = 324, TileByteCounts = 325,
};
const unsigned kWeighedTags[] = { Width, Length, BitsPerSample, Compression, StripOffsets, SamplesPerPixel,
                                  RowsPerStrip, StripByteCounts, PlanarConfiguration, TileWidth,
                                  TileLength, TileOffsets, TileByteCounts };

unsigned long long Across(unsigned long long size, unsigned long long step) { return (size + step - 1) / step; }

// Numbers in the file's byte order.
struct ByteOrder
{
    BOOL bigEndian;

    unsigned Read16(const BYTE* p) const { return bigEndian ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8); }
    unsigned long Read32(const BYTE* p) const
    {
        const unsigned long high = Read16(bigEndian ? p : p + 2), low = Read16(bigEndian ? p + 2 : p);
        return (high << 16) | low;
    }
    void Put(unsigned long value, int size, BYTE* p) const
    {
        for (int n = 0; n < size; ++n) p[bigEndian ? size - 1 - n : n] = static_cast<BYTE>(value >> (8 * n));
    }
};

// The `index`th value of the page's entry of that tag: FALSE when the entry holds fewer values or
// they cannot be read; `value` kept when the tag is not given and has a default.
typedef std::function<BOOL(Tag tag, unsigned long long index, unsigned long long* value)> TagValue;

BOOL HasDefault(Tag tag, unsigned long long index)
{
    return index == 0 && tag != StripOffsets && tag != StripByteCounts && tag != TileOffsets && tag != TileByteCounts;
}

// The strips or tiles the decoder reads of a page, and the most data they may hold together.
struct PagePieces
{
    unsigned long long count;
    Tag offsets, counts;
    unsigned long long mostData;
};

// The page's size and layout within the limit and what the decoder reads, and the pieces they
// make: whole tiles counted, a planar page's pieces once for each sample.
BOOL PiecesOf(const TagValue& value, BOOL tiled, const PictureLimit& limit, PagePieces* pieces)
{
    unsigned long long width = 0, length = 0, compression = 1, samples = 1, bits = 1, planar = 1;
    if (!value(Width, 0, &width) || !value(Length, 0, &length) || !value(Compression, 0, &compression) ||
        !value(SamplesPerPixel, 0, &samples) || !value(BitsPerSample, 0, &bits) || !value(PlanarConfiguration, 0, &planar))
        return FALSE;
    if (!CPictureHeader::SizeIsWithin(static_cast<int>(std::min(width, 1ull << 30)), static_cast<int>(std::min(length, 1ull << 30)), limit) ||
        std::find(std::begin(kWeighedCompressions), std::end(kWeighedCompressions), compression) == std::end(kWeighedCompressions) ||
        samples == 0 || samples > kMostSamples || bits == 0 || bits > 32 || (planar != 1 && planar != 2))
        return FALSE;
    // A piece's pixels across and down, and how many pieces a row of a plane crosses.
    unsigned long long pieceWidth = width, pieceLength = length, across = 1;
    *pieces = { 0, StripOffsets, StripByteCounts, 0 };
    if (tiled) {
        if (!value(TileWidth, 0, &pieceWidth) || !value(TileLength, 0, &pieceLength) || pieceWidth == 0 ||
            pieceLength == 0 || pieceWidth % 16 != 0 || pieceLength % 16 != 0 || pieceWidth > kMostTileSide ||
            pieceLength > kMostTileSide)
            return FALSE;
        across = Across(width, pieceWidth);
        pieces->offsets = TileOffsets;
        pieces->counts = TileByteCounts;
    } else if (!value(RowsPerStrip, 0, &pieceLength) || pieceLength == 0) {
        return FALSE;
    }
    // The decoder expands whole tiles; a strip holds the page's rows at most.
    pieceLength = tiled ? pieceLength : std::min(pieceLength, length);
    const unsigned long long down = Across(length, pieceLength), piecePixels = pieceWidth * pieceLength;
    const unsigned long long pixels = tiled ? across * down * piecePixels : width * length;
    if (pixels > static_cast<unsigned long long>(limit.mostPixels)) return FALSE;
    const unsigned long long planes = planar == 2 ? samples : 1;
    pieces->count = across * down * planes;
    pieces->mostData = 2 * (pixels * samples * bits / 8 + pieces->count) + kDataRoom;
    // Every row but a piece's first expands again each piece it crosses, when it crosses more than one.
    const unsigned long long crossed = across * planes;
    const unsigned long long expandedAgain = crossed > 1 ? (length - down) * crossed : 0;
    const unsigned long long pieceBytes = piecePixels * (samples / planes) * bits / 8 + kExpansionBytes;
    const unsigned long long soundPixels = limit.mostPixels + limit.mostPixels / 4 - pixels;
    return expandedAgain <= kExpandedBytesPerSoundPixel * soundPixels / pieceBytes;
}

// The tags that shape a page's pixels as the decoder draws them, beside its pieces': their
// photometric meaning, fill order, orientation, resolution, fax options, predictor, colour map,
// ink set, extra samples, sample format and YCbCr coding. Any other (metadata, profiles, other
// directories) is left out.
const unsigned kDrawingTags[] = { Width, Length, BitsPerSample, Compression, 262, 266, 274, SamplesPerPixel,
                                  RowsPerStrip, 282, 283, PlanarConfiguration, 292, 293, 296, 317, 320,
                                  TileWidth, TileLength, 332, 338, 339, 529, 530, 531, 532 };
// The most entries a directory holds, as libtiff takes them.
const unsigned kMostDirectoryEntries = 4096;
// The most bytes of a kept entry's values: a colour map of 16 bits a sample.
const unsigned long long kMostValueBytes = 3 * 2 * 65536;
// A directory's offset is 32 bits.
const unsigned long long kMostOffset = 0xFFFFFFFFull;
// The bytes of a value of each type (1 to 12: byte, text, short, long, rational, signed byte,
// undefined, signed short, signed long, signed rational, float, double).
const unsigned kTypeSizes[] = { 0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8 };

// The first directory and its pieces read from memory, each read checked against the file's end,
// and the page drawn from a directory of its own put after the file's bytes: its entries as the
// first directory gives them, but for those that shape no pixel, and no next directory. The
// file's header names that directory alone, so that the decoder reads nothing else of the file:
// its values and pieces where they lie, not copied.
class FirstPage
{
public:
    FirstPage(const BYTE* file, size_t size, const PictureLimit& limit)
        : m_file(file), m_size(size), m_order{ file[0] == 'M' }, m_limit(limit)
    {
    }

    // The page's size and layout within the limit and what the decoder reads, and its pieces.
    BOOL Shape(PagePieces* pieces)
    {
        const TagValue value = [this](Tag tag, unsigned long long index, unsigned long long* found) {
            return Value(tag, index, found);
        };
        return ReadEntries(m_order.Read32(m_file + 4)) &&
               PiecesOf(value, m_entries.count(TileWidth) || m_entries.count(TileLength), m_limit, pieces);
    }

    // The page weighed, and its directory in `directory`.
    BOOL Read(std::vector<BYTE>* directory)
    {
        PagePieces pieces;
        unsigned long long total = 0, end = 0;
        if (!Shape(&pieces) || !ReadPieces(pieces, &total, &end) || total > pieces.mostData) return FALSE;
        WriteDirectory(directory);
        return TRUE;
    }

    // Where the page's directory, the values of its kept entries and its pieces end; 0 when any
    // of them lies past the file's end.
    unsigned long long End()
    {
        PagePieces pieces;
        unsigned long long total = 0, end = 0;
        if (!Shape(&pieces) || !ReadPieces(pieces, &total, &end)) return 0;
        for (const auto& kept : m_entries) end = std::max<unsigned long long>(end, kept.second.end - m_file);
        return std::max(end, m_directoryEnd);
    }

private:
    // A kept entry: itself, its type, its count of values and the values' bytes, and their end.
    struct Entry
    {
        const BYTE* entry;
        unsigned type;
        unsigned long count;
        const BYTE* values;
        const BYTE* end;
    };

    const BYTE* At(unsigned long long offset, unsigned long long count) const
    {
        return offset <= m_size && count <= m_size - offset ? m_file + offset : nullptr;
    }

    // The directory's entries of the tags the page is drawn from, each given once.
    BOOL ReadEntries(unsigned long long at)
    {
        const BYTE* countBytes = At(at, 2);
        const unsigned count = countBytes ? m_order.Read16(countBytes) : 0;
        const BYTE* entries = count > 0 && count <= kMostDirectoryEntries ? At(at + 2, count * 12ull) : nullptr;
        if (!entries) return FALSE;
        m_directoryEnd = at + 2 + count * 12ull;
        for (unsigned n = 0; n < count; ++n) {
            const BYTE* entry = entries + n * 12;
            const unsigned tag = m_order.Read16(entry), type = m_order.Read16(entry + 2);
            const unsigned long values = m_order.Read32(entry + 4);
            const BOOL kept = std::find(std::begin(kDrawingTags), std::end(kDrawingTags), tag) != std::end(kDrawingTags);
            const BOOL pieces = tag == StripOffsets || tag == StripByteCounts || tag == TileOffsets || tag == TileByteCounts;
            if (!kept && !pieces) continue;
            const BOOL weighed = std::find(std::begin(kWeighedTags), std::end(kWeighedTags), tag) != std::end(kWeighedTags);
            if (type == 0 || type >= std::size(kTypeSizes) || (weighed && type != 3 && type != 4) || values == 0 ||
                m_entries.count(tag))
                return FALSE;
            const unsigned long long bytes = static_cast<unsigned long long>(values) * kTypeSizes[type];
            const BYTE* bytesAt = bytes <= 4 ? entry + 8 : At(m_order.Read32(entry + 8), bytes);
            if (!bytesAt || (kept && bytes > kMostValueBytes)) return FALSE;
            m_entries[tag] = { entry, type, values, bytesAt, bytesAt + bytes };
        }
        return TRUE;
    }

    // The page's pieces, each within the file: their bytes together in `total`, and where the
    // last of them ends in `end`.
    BOOL ReadPieces(const PagePieces& pieces, unsigned long long* total, unsigned long long* end) const
    {
        unsigned long long offset = 0, count = 0;
        for (unsigned long long n = 0; n < pieces.count; ++n) {
            if (!Value(pieces.offsets, n, &offset) || !Value(pieces.counts, n, &count) || offset > m_size ||
                count > m_size - offset)
                return FALSE;
            *total += count;
            *end = std::max(*end, offset + count);
        }
        return TRUE;
    }

    BOOL Value(Tag tag, unsigned long long index, unsigned long long* value) const
    {
        const auto found = m_entries.find(tag);
        if (found == m_entries.end()) return HasDefault(tag, index);
        const Entry& entry = found->second;
        if (index >= entry.count) return FALSE;
        *value = entry.type == 3 ? m_order.Read16(entry.values + 2 * index) : m_order.Read32(entry.values + 4 * index);
        return TRUE;
    }

    // The kept entries as they are, in the order of their tags, and no next directory.
    void WriteDirectory(std::vector<BYTE>* directory) const
    {
        directory->resize(2);
        m_order.Put(static_cast<unsigned long>(m_entries.size()), 2, directory->data());
        for (const auto& kept : m_entries) directory->insert(directory->end(), kept.second.entry, kept.second.entry + 12);
        directory->resize(directory->size() + 4);
    }

    const BYTE* m_file;
    const size_t m_size;
    const ByteOrder m_order;
    const PictureLimit& m_limit;
    std::map<unsigned, Entry> m_entries;
    unsigned long long m_directoryEnd = 0;
};

// The byte order of a TIFF of `size` bytes: FALSE when it is no TIFF.
BOOL IsTiff(const BYTE* file, size_t size, BOOL* bigEndian)
{
    *bigEndian = size >= 8 && memcmp(file, "MM\0*", 4) == 0;
    return *bigEndian || (size >= 8 && memcmp(file, "II*\0", 4) == 0);
}

} // namespace

namespace TiffPages {

BOOL DrawnInPlace(std::vector<BYTE>* bytes, const PictureLimit& limit)
{
    const size_t size = bytes->size();
    BOOL big = FALSE;
    if (!IsTiff(bytes->data(), size, &big)) return FALSE;
    std::vector<BYTE> directory;
    FirstPage page(bytes->data(), size, limit);
    const size_t directoryAt = size + (size & 1);  // on a word, as a directory begins
    if (!page.Read(&directory) || directoryAt > kMostOffset) return FALSE;
    bytes->resize(directoryAt);
    bytes->insert(bytes->end(), directory.begin(), directory.end());
    ByteOrder{ big }.Put(static_cast<unsigned long>(directoryAt), 4, bytes->data() + 4);
    return TRUE;
}

size_t DrawnEnd(const BYTE* file, size_t size)
{
    BOOL big = FALSE;
    // No use draws a page past the largest limit.
    return IsTiff(file, size, &big) ? static_cast<size_t>(FirstPage(file, size, kPhotoLimit).End()) : 0;
}

unsigned long long MostPageBytes(const BYTE* start, size_t count, const PictureLimit& limit)
{
    BOOL big = FALSE;
    PagePieces pieces;
    return IsTiff(start, count, &big) && FirstPage(start, count, limit).Shape(&pieces) ? pieces.mostData : 0;
}

} // namespace TiffPages
