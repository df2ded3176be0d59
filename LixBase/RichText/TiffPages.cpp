#include "TiffPages.h"
#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace {

// Room for what a page's data may take beside its pixels: the codes of a compression that
// enlarges what it cannot shrink.
const unsigned long long kDataRoom = 1 << 20;
// More pages than any picture of a widget or slide holds.
const int kMostPages = 256;
// Past this a tile's side is no tile's (and the sizes' products would not fit in 64 bits).
const unsigned long long kMostTileSide = 65536;
// Directory entries within one window's reach.
const unsigned kMostEntries = CPictureWindow::kMostBytes / 12;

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

// The pages read in turn through their directories.
class PageWalk
{
public:
    PageWalk(CPictureWindow& window, BOOL bigEndian, const PictureLimit& limit)
        : m_window(window), m_bigEndian(bigEndian), m_limit(limit)
    {
    }

    BOOL AreWithin(unsigned long long at)
    {
        std::set<unsigned long long> seen;
        for (int pages = 0; at != 0; ++pages) {
            if (pages == kMostPages || !seen.insert(at).second || !IsPageWithin(&at)) return FALSE;
        }
        return TRUE;
    }

private:
    // An entry: its type, its count of values and where they are (in the entry when they fit).
    struct Entry
    {
        unsigned type;
        unsigned long count;
        unsigned long long at;
    };

    // The directory at `at`, and the offset of the next one.
    BOOL IsPageWithin(unsigned long long* at)
    {
        const BYTE* countBytes = m_window.BytesAt(*at, 2);
        if (!countBytes) return FALSE;
        const unsigned count = Read16(countBytes);
        const BYTE* entries = count > 0 && count <= kMostEntries ? m_window.BytesAt(*at + 2, count * 12 + 4) : nullptr;
        if (!entries) return FALSE;
        m_entries.clear();
        for (unsigned n = 0; n < count; ++n) {
            const BYTE* entry = entries + n * 12;
            const unsigned tag = Read16(entry), type = Read16(entry + 2);
            const unsigned long values = Read32(entry + 4);
            if (std::find(std::begin(kWeighedTags), std::end(kWeighedTags), tag) == std::end(kWeighedTags)) continue;
            if ((type != 3 && type != 4) || values == 0 || m_entries.count(tag)) return FALSE;
            const BOOL inside = values * (type == 3 ? 2ull : 4ull) <= 4;
            m_entries[tag] = { type, values, inside ? *at + 2 + n * 12 + 8 : Read32(entry + 8) };
        }
        const unsigned long long next = Read32(entries + count * 12);
        *at = next;
        return IsDataWithin();
    }

    // The page's size and layout, then its pieces' data.
    BOOL IsDataWithin()
    {
        unsigned long long width = 0, length = 0, compression = 1, samples = 1, bits = 1, planar = 1;
        if (!Value(Width, 0, &width) || !Value(Length, 0, &length) || !Value(Compression, 0, &compression) ||
            !Value(SamplesPerPixel, 0, &samples) || !Value(BitsPerSample, 0, &bits) || !Value(PlanarConfiguration, 0, &planar))
            return FALSE;
        if (!CPictureHeader::SizeIsWithin(static_cast<int>(std::min(width, 1ull << 30)), static_cast<int>(std::min(length, 1ull << 30)), m_limit) ||
            std::find(std::begin(kWeighedCompressions), std::end(kWeighedCompressions), compression) == std::end(kWeighedCompressions) ||
            samples == 0 || samples > 16 || bits == 0 || bits > 32)
            return FALSE;
        unsigned long long pieces = 0, pixels = 0;
        Tag offsets = StripOffsets, counts = StripByteCounts;
        if (m_entries.count(TileWidth) || m_entries.count(TileLength)) {
            unsigned long long tileWidth = 0, tileLength = 0;
            if (!Value(TileWidth, 0, &tileWidth) || !Value(TileLength, 0, &tileLength) || tileWidth == 0 ||
                tileLength == 0 || tileWidth % 16 != 0 || tileLength % 16 != 0 || tileWidth > kMostTileSide ||
                tileLength > kMostTileSide)
                return FALSE;
            pieces = Across(width, tileWidth) * Across(length, tileLength);
            pixels = pieces * tileWidth * tileLength;  // the decoder expands whole tiles
            offsets = TileOffsets;
            counts = TileByteCounts;
        } else {
            unsigned long long rows = length;
            if (!Value(RowsPerStrip, 0, &rows) || rows == 0) return FALSE;
            pieces = Across(length, std::min(rows, length));
            pixels = width * length;
        }
        if (pixels > static_cast<unsigned long long>(m_limit.mostPixels)) return FALSE;
        if (planar == 2) pieces *= samples;
        const unsigned long long mostData = 2 * (pixels * samples * bits / 8 + pieces) + kDataRoom;
        unsigned long long data = 0, offset = 0;
        for (unsigned long long n = 0; n < pieces; ++n) {
            unsigned long long size = 0;
            if (!Value(offsets, n, &offset) || !Value(counts, n, &size)) return FALSE;
            data += size;
            if (data > mostData) return FALSE;
        }
        return TRUE;
    }

    // The `index`th value of the entry of that tag; `value` kept when the tag is not given. FALSE
    // when the entry holds fewer values, or they cannot be read.
    BOOL Value(Tag tag, unsigned long long index, unsigned long long* value)
    {
        const auto found = m_entries.find(tag);
        if (found == m_entries.end()) return index == 0 && tag != StripOffsets && tag != StripByteCounts &&
                                             tag != TileOffsets && tag != TileByteCounts;
        const Entry& entry = found->second;
        if (index >= entry.count) return FALSE;
        const unsigned size = entry.type == 3 ? 2 : 4;
        const BYTE* bytes = m_window.BytesAt(entry.at + index * size, size);
        if (!bytes) return FALSE;
        *value = size == 2 ? Read16(bytes) : Read32(bytes);
        return TRUE;
    }

    unsigned Read16(const BYTE* p) const { return m_bigEndian ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8); }
    unsigned long Read32(const BYTE* p) const
    {
        const unsigned long high = Read16(m_bigEndian ? p : p + 2), low = Read16(m_bigEndian ? p + 2 : p);
        return (high << 16) | low;
    }

    CPictureWindow& m_window;
    const BOOL m_bigEndian;
    const PictureLimit& m_limit;
    std::map<unsigned, Entry> m_entries;
};

} // namespace

namespace TiffPages {

BOOL AreWithin(CPictureWindow& window, unsigned long long at, BOOL bigEndian, const PictureLimit& limit)
{
    PageWalk walk(window, bigEndian, limit);
    return walk.AreWithin(at);
}

} // namespace TiffPages
