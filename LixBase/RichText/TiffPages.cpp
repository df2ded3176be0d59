#include "TiffPages.h"
#include "FileWindow.h"
#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <utility>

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
const unsigned kLongType = 4;
// A read of its own costs about as much as this many bytes read on into the same buffer: some
// 35 us a read here, against 37 MB read in reads of 256 KB in 5 ms.
const unsigned long long kReadBytes = 256 << 10;

// The `count` bytes at `offset` of a TIFF, held while its first page is: null when the file ends
// before them.
typedef std::function<const BYTE*(unsigned long long offset, unsigned long long count)> BytesAt;

BytesAt InMemory(const BYTE* file, unsigned long long size)
{
    return [file, size](unsigned long long offset, unsigned long long count) -> const BYTE* {
        return offset <= size && count <= size - offset ? file + offset : nullptr;
    };
}

// A strip or tile: where it lies in the file and its bytes.
struct Piece
{
    unsigned long long offset, count;
};

// What reading pieces in the order of their offsets costs beside their own bytes: what lies
// between them, read through where that costs less than a read of its own.
unsigned long long PassedOver(const std::vector<Piece>& pieces, const std::vector<size_t>& order)
{
    unsigned long long cost = 0, reach = order.empty() ? 0 : pieces[order[0]].offset;
    for (size_t n : order) {
        const Piece& piece = pieces[n];
        if (piece.offset > reach) cost += std::min(piece.offset - reach, kReadBytes);
        reach = std::max(reach, piece.offset + piece.count);
    }
    return cost;
}

// The first directory and its pieces, each read checked against the file's end: the entries the
// page is drawn from, its values read where they lie, its pieces' only once the page says how many
// it has.
class FirstPage
{
public:
    // The page of a file of `size` bytes in that byte order, its bytes read by `bytesAt`.
    FirstPage(const BytesAt& bytesAt, unsigned long long size, ByteOrder order, const PictureLimit& limit)
        : m_bytesAt(bytesAt), m_size(size), m_order(order), m_limit(limit)
    {
    }

    // The page of the directory at `at`: its size and layout within the limit and what the
    // decoder reads, and its pieces, in `shape`.
    BOOL Shape(unsigned long long at, PagePieces* shape)
    {
        const TagValue value = [this](Tag tag, unsigned long long index, unsigned long long* found) {
            return Value(tag, index, found);
        };
        return ReadEntries(at) &&
               PiecesOf(value, m_entries.count(TileWidth) || m_entries.count(TileLength), m_limit, shape);
    }

    // The page shaped, and its pieces in turn in `pieces`: each within the file, their data
    // together within what its pixels need.
    BOOL Read(unsigned long long at, PagePieces* shape, std::vector<Piece>* pieces)
    {
        if (!Shape(at, shape) || !ReadPieceValues(*shape)) return FALSE;
        unsigned long long total = 0;
        pieces->resize(static_cast<size_t>(shape->count));
        for (unsigned long long n = 0; n < shape->count; ++n) {
            Piece& piece = (*pieces)[static_cast<size_t>(n)];
            if (!Value(shape->offsets, n, &piece.offset) || !Value(shape->counts, n, &piece.count) ||
                !IsWithin(piece.offset, piece.count))
                return FALSE;
            total += piece.count;
        }
        return total <= shape->mostData;
    }

    // The kept entries as they are, in the order of their tags, and no next directory.
    void WriteDirectory(std::vector<BYTE>* directory) const
    {
        directory->resize(2);
        m_order.Put(static_cast<unsigned long>(m_entries.size()), 2, directory->data());
        for (const auto& kept : m_entries) directory->insert(directory->end(), kept.second.entry, kept.second.entry + 12);
        directory->resize(directory->size() + 4);
    }

    // The page read, put after `kept` as a TIFF of its own: a header, the pieces read from `file`
    // where they lie (in the order of their offsets: the window moves on only), the kept entries'
    // values, and a directory of those entries naming where each now is, and no next directory.
    // What lies between the pieces is held to what their data may take.
    BOOL WriteAlone(CFileWindow* file, const PagePieces& shape, std::vector<Piece> pieces, std::vector<BYTE>* kept) const
    {
        std::vector<size_t> order(pieces.size());
        for (size_t n = 0; n < order.size(); ++n) order[n] = n;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pieces[a].offset < pieces[b].offset; });
        if (PassedOver(pieces, order) > shape.mostData) return FALSE;
        AlonePage alone(m_order, kept);
        for (size_t n : order)
            if (!alone.PutPiece(file, &pieces[n])) return FALSE;
        std::vector<BYTE> directory(2);
        for (const auto& found : m_entries) {
            const Entry& entry = found.second;
            if (found.first == shape.offsets)
                alone.PutPieceOffsets(found.first, pieces, &directory);
            else if (found.first == shape.counts)
                alone.PutEntry(entry.entry, entry.type, shape.count, entry.values, &directory);
            else if (IsKept(found.first))
                alone.PutEntry(entry.entry, entry.type, entry.count, entry.values, &directory);
        }
        m_order.Put(static_cast<unsigned long>(directory.size() / 12), 2, directory.data());
        directory.resize(directory.size() + 4);
        return alone.End(directory);
    }

private:
    // A kept entry: itself, its type, its count of values, where they lie and their bytes, read
    // (null for a piece's values until they are).
    struct Entry
    {
        const BYTE* entry;
        unsigned type;
        unsigned long count;
        unsigned long long valuesAt;
        const BYTE* values;
    };

    // A TIFF of one page written after the bytes it is given.
    class AlonePage
    {
    public:
        // Its header, naming no directory yet.
        AlonePage(ByteOrder order, std::vector<BYTE>* out) : m_order(order), m_out(*out), m_start(out->size())
        {
            const char* header = order.bigEndian ? "MM\0*\0\0\0\0" : "II*\0\0\0\0\0";
            m_out.insert(m_out.end(), header, header + 8);
        }

        // A piece read where it lies, `piece` then naming where it now is.
        BOOL PutPiece(CFileWindow* file, Piece* piece)
        {
            const unsigned long long at = Written();
            if (at > kMostOffset || !file->AppendTo(piece->offset, piece->count, &m_out)) return FALSE;
            piece->offset = at;
            return TRUE;
        }

        // The pieces' offsets entry, naming where they now are, as 32-bit values.
        void PutPieceOffsets(unsigned tag, const std::vector<Piece>& pieces, std::vector<BYTE>* directory)
        {
            std::vector<BYTE> offsets(4 * pieces.size());
            for (size_t n = 0; n < pieces.size(); ++n) m_order.Put(static_cast<unsigned long>(pieces[n].offset), 4, &offsets[4 * n]);
            BYTE entry[12] = {};
            m_order.Put(tag, 2, entry);
            PutEntry(entry, kLongType, pieces.size(), offsets.data(), directory);
        }

        // The entry like `entry`, of that type and `count` values, in `directory`: its values in
        // it when they fit in four bytes, else put after what is written, on a word.
        void PutEntry(const BYTE* entry, unsigned type, unsigned long long count, const BYTE* values, std::vector<BYTE>* directory)
        {
            const size_t bytes = static_cast<size_t>(count * kTypeSizes[type]);
            BYTE put[12] = {};
            std::copy(entry, entry + 2, put);
            m_order.Put(type, 2, put + 2);
            m_order.Put(static_cast<unsigned long>(count), 4, put + 4);
            if (bytes <= 4) {
                std::copy(values, values + bytes, put + 8);
            } else {
                OnAWord();
                m_order.Put(static_cast<unsigned long>(Written()), 4, put + 8);
                m_out.insert(m_out.end(), values, values + bytes);
            }
            directory->insert(directory->end(), put, put + 12);
        }

        // The directory put on a word, the header naming it: FALSE when it lies past where an
        // offset reaches.
        BOOL End(const std::vector<BYTE>& directory)
        {
            OnAWord();
            const unsigned long long at = Written();
            if (at > kMostOffset) return FALSE;
            m_out.insert(m_out.end(), directory.begin(), directory.end());
            m_order.Put(static_cast<unsigned long>(at), 4, m_out.data() + m_start + 4);
            return TRUE;
        }

    private:
        unsigned long long Written() const { return m_out.size() - m_start; }
        void OnAWord() { m_out.resize(m_out.size() + (Written() & 1)); }

        const ByteOrder m_order;
        std::vector<BYTE>& m_out;
        const size_t m_start;
    };

    static BOOL IsKept(unsigned tag)
    {
        return std::find(std::begin(kDrawingTags), std::end(kDrawingTags), tag) != std::end(kDrawingTags);
    }

    BOOL IsWithin(unsigned long long offset, unsigned long long count) const
    {
        return offset <= m_size && count <= m_size - offset;
    }

    // The directory's entries of the tags the page is drawn from, each given once, and the
    // values of all but its pieces'.
    BOOL ReadEntries(unsigned long long at)
    {
        const BYTE* countBytes = m_bytesAt(at, 2);
        const unsigned count = countBytes ? m_order.Read16(countBytes) : 0;
        const BYTE* entries = count > 0 && count <= kMostDirectoryEntries ? m_bytesAt(at + 2, count * 12ull) : nullptr;
        if (!entries) return FALSE;
        for (unsigned n = 0; n < count; ++n) {
            const BYTE* entry = entries + n * 12;
            const unsigned tag = m_order.Read16(entry), type = m_order.Read16(entry + 2);
            const unsigned long values = m_order.Read32(entry + 4);
            const BOOL kept = IsKept(tag);
            const BOOL pieces = tag == StripOffsets || tag == StripByteCounts || tag == TileOffsets || tag == TileByteCounts;
            if (!kept && !pieces) continue;
            const BOOL weighed = std::find(std::begin(kWeighedTags), std::end(kWeighedTags), tag) != std::end(kWeighedTags);
            if (type == 0 || type >= std::size(kTypeSizes) || (weighed && type != 3 && type != 4) || values == 0 ||
                m_entries.count(tag))
                return FALSE;
            const unsigned long long bytes = static_cast<unsigned long long>(values) * kTypeSizes[type];
            Entry read = { entry, type, values, m_order.Read32(entry + 8), entry + 8 };
            if (bytes > 4) {
                if (kept && bytes > kMostValueBytes) return FALSE;
                read.values = pieces ? nullptr : m_bytesAt(read.valuesAt, bytes);
                if (pieces ? !IsWithin(read.valuesAt, bytes) : !read.values) return FALSE;
            }
            m_entries[tag] = read;
        }
        return TRUE;
    }

    // The values of the page's piece offsets and byte counts, as many as it has pieces at most (an
    // entry of fewer refused as they are read).
    BOOL ReadPieceValues(const PagePieces& shape)
    {
        for (Tag tag : { shape.offsets, shape.counts }) {
            const auto found = m_entries.find(tag);
            if (found == m_entries.end()) return FALSE;
            Entry& entry = found->second;
            const unsigned long long bytes = std::min<unsigned long long>(entry.count, shape.count) * kTypeSizes[entry.type];
            if (!entry.values && !(entry.values = m_bytesAt(entry.valuesAt, bytes))) return FALSE;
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

    const BytesAt m_bytesAt;
    const unsigned long long m_size;
    const ByteOrder m_order;
    const PictureLimit& m_limit;
    std::map<unsigned, Entry> m_entries;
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
    const ByteOrder order{ big };
    const BytesAt bytesAt = InMemory(bytes->data(), size);
    FirstPage page(bytesAt, size, order, limit);
    PagePieces shape;
    std::vector<Piece> pieces;
    const size_t directoryAt = size + (size & 1);  // on a word, as a directory begins
    if (!page.Read(order.Read32(bytes->data() + 4), &shape, &pieces) || directoryAt > kMostOffset) return FALSE;
    std::vector<BYTE> directory;
    page.WriteDirectory(&directory);
    bytes->resize(directoryAt);
    bytes->insert(bytes->end(), directory.begin(), directory.end());
    order.Put(static_cast<unsigned long>(directoryAt), 4, bytes->data() + 4);
    return TRUE;
}

BOOL SkimInto(CFileWindow* file, std::vector<BYTE>* kept, const PictureLimit& limit)
{
    // What is read of the header, the directory and the values, each held while the page is.
    std::list<std::vector<BYTE>> read;
    const BytesAt bytesAt = [&](unsigned long long offset, unsigned long long count) -> const BYTE* {
        read.emplace_back();
        return file->AppendTo(offset, count, &read.back()) ? read.back().data() : nullptr;
    };
    const BYTE* header = bytesAt(0, 8);
    BOOL big = FALSE;
    if (!header || !IsTiff(header, 8, &big)) return FALSE;
    const ByteOrder order{ big };
    FirstPage page(bytesAt, file->Size(), order, limit);
    PagePieces shape;
    std::vector<Piece> pieces;
    return page.Read(order.Read32(header + 4), &shape, &pieces) && page.WriteAlone(file, shape, std::move(pieces), kept);
}

unsigned long long MostPageBytes(const BYTE* start, size_t count, const PictureLimit& limit)
{
    BOOL big = FALSE;
    if (!IsTiff(start, count, &big)) return 0;
    const ByteOrder order{ big };
    PagePieces shape;
    return FirstPage(InMemory(start, count), count, order, limit).Shape(order.Read32(start + 4), &shape) ? shape.mostData : 0;
}

} // namespace TiffPages
