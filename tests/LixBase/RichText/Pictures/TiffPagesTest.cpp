// A TIFF handed to the decoder as its first page alone: the page's entries that shape its pixels
// and its strips or tiles, rebuilt; the page weighed against the limit and what the decoder reads.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "DrawnPicture.h"
#include "ExtractedPicture.h"
#include "PictureFile.h"
#include "TiffPages.h"

using namespace PictureBytes;

namespace {

enum Type : unsigned { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5, Undefined = 7 };

// An entry, its values already in the file's byte order.
struct Field
{
    unsigned tag, type;
    unsigned long count;
    Bytes values;
};

// A page: its entries, but for its pieces', and its strips (or tiles, when `tiled`) in turn.
struct Page
{
    std::vector<Field> fields;
    std::vector<Bytes> pieces;
    bool tiled = false;
};

// Where a file's first page lies: in turn with the others, its pieces after every other page, or
// the whole page after them (the header naming it, the others named by no directory).
enum class FirstPageAt { InTurn, PiecesLast, Last };

class TiffWriter
{
public:
    // Its pieces laid out with `gap` bytes before each.
    explicit TiffWriter(bool bigEndian, size_t gap = 0) : m_big(bigEndian), m_gap(gap) {}

    Bytes Number(unsigned long value, int size) const { return m_big ? Big(value, size) : Little(value, size); }
    Field Shorts(unsigned tag, const std::vector<unsigned long>& values) const { return Numbers(tag, Short, values); }
    Field Longs(unsigned tag, const std::vector<unsigned long>& values) const { return Numbers(tag, Long, values); }
    Field Numbers(unsigned tag, unsigned type, const std::vector<unsigned long>& values) const
    {
        Field field{ tag, type, static_cast<unsigned long>(values.size()), "" };
        for (unsigned long value : values) field.values += Number(value, type == Short ? 2 : 4);
        return field;
    }

    // The pages in turn, each directory followed by its values and its pieces; the last page's
    // next directory is `lastNext` (0: none).
    Bytes File(const std::vector<Page>& pages, unsigned long lastNext = 0, FirstPageAt first = FirstPageAt::InTurn) const
    {
        Bytes tiff = Bytes(m_big ? "MM\0*" : "II*\0", 4) + Number(8, 4);
        std::vector<Page> order = pages;
        if (first == FirstPageAt::Last) std::rotate(order.begin(), order.begin() + 1, order.end());
        size_t firstOffsetsAt = 0;
        for (size_t n = 0; n < order.size(); ++n) {
            const Page& page = order[n];
            std::vector<Field> fields = page.fields;
            std::vector<unsigned long> offsets, counts;
            for (const Bytes& piece : page.pieces) counts.push_back(static_cast<unsigned long>(piece.size()));
            offsets.resize(counts.size());
            fields.push_back(Longs(page.tiled ? 324 : 273, offsets));
            fields.push_back(Longs(page.tiled ? 325 : 279, counts));
            std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.tag < b.tag; });
            const size_t directoryAt = tiff.size(), valuesAt = directoryAt + 2 + 12 * fields.size() + 4;
            Bytes directory = Number(static_cast<unsigned long>(fields.size()), 2), values;
            size_t offsetsAt = 0;
            for (const Field& field : fields) {
                const bool inside = field.values.size() <= 4;
                const size_t at = inside ? directoryAt + 2 + directory.size() - 2 + 8 : valuesAt + values.size();
                if (field.tag == (page.tiled ? 324u : 273u)) offsetsAt = at;
                directory += Number(field.tag, 2) + Number(field.type, 2) + Number(field.count, 4);
                directory += inside ? field.values + Bytes(4 - field.values.size(), '\0') : Number(static_cast<unsigned long>(at), 4);
                if (!inside) values += field.values + Bytes(field.values.size() % 2, '\0');
            }
            const size_t next = n + 1 < order.size() ? 0 : lastNext;
            tiff += directory + Number(static_cast<unsigned long>(next), 4) + values;
            if (first == FirstPageAt::Last && n + 1 == order.size()) tiff.replace(4, 4, Number(static_cast<unsigned long>(directoryAt), 4));
            if (first == FirstPageAt::PiecesLast && n == 0)
                firstOffsetsAt = offsetsAt;
            else
                AddPieces(page, offsetsAt, &tiff);
            if (n + 1 < order.size()) tiff.replace(directoryAt + 2 + 12 * fields.size(), 4, Number(static_cast<unsigned long>(tiff.size()), 4));
        }
        if (first == FirstPageAt::PiecesLast) AddPieces(pages[0], firstOffsetsAt, &tiff);
        return tiff;
    }

    unsigned long Read(const Bytes& file, size_t at, int size) const
    {
        unsigned long value = 0;
        for (int n = 0; n < size; ++n)
            value |= static_cast<unsigned long>(static_cast<unsigned char>(file[at + n])) << (8 * (m_big ? size - 1 - n : n));
        return value;
    }

private:
    // The page's pieces after `tiff`, its offsets (at `offsetsAt`) naming them.
    void AddPieces(const Page& page, size_t offsetsAt, Bytes* tiff) const
    {
        for (size_t p = 0; p < page.pieces.size(); ++p) {
            *tiff += Bytes(m_gap, 'g');
            tiff->replace(offsetsAt + 4 * p, 4, Number(static_cast<unsigned long>(tiff->size()), 4));
            *tiff += page.pieces[p];
        }
    }

    bool m_big;
    size_t m_gap;
};

// The tags of a file's first directory, in turn, and where it says the next one is.
struct Directory
{
    std::vector<unsigned> tags;
    unsigned long next = 1;
};

Directory FirstDirectory(const TiffWriter& w, const Bytes& file)
{
    Directory directory;
    const size_t at = w.Read(file, 4, 4), count = w.Read(file, at, 2);
    for (size_t n = 0; n < count; ++n) directory.tags.push_back(w.Read(file, at + 2 + 12 * n, 2));
    directory.next = w.Read(file, at + 2 + 12 * count, 4);
    return directory;
}

// The bytes of a page's samples: a pattern of their own, `rows` rows of `width` pixels of
// `samples` samples from row `top`.
Bytes Samples(int width, int top, int rows, int samples)
{
    Bytes out;
    for (int y = top; y < top + rows; ++y)
        for (int x = 0; x < width; ++x)
            for (int s = 0; s < samples; ++s) out += static_cast<char>((x * 5 + y * 3 + s * 70) & 0xFF);
    return out;
}

// An uncompressed page of that size and photometric meaning, 8 bits a sample, in strips of
// `rowsPerStrip` rows.
Page StripPage(const TiffWriter& writer, int width, int height, int samples, int rowsPerStrip)
{
    Page page;
    page.fields = { writer.Longs(256, { static_cast<unsigned long>(width) }), writer.Longs(257, { static_cast<unsigned long>(height) }),
                    writer.Shorts(258, std::vector<unsigned long>(samples, 8)), writer.Shorts(259, { 1 }),
                    writer.Shorts(262, { samples >= 3 ? 2ul : 1ul }), writer.Shorts(277, { static_cast<unsigned long>(samples) }),
                    writer.Longs(278, { static_cast<unsigned long>(rowsPerStrip) }) };
    if (samples == 4) page.fields.push_back(writer.Shorts(338, { 2 }));  // unassociated alpha
    for (int top = 0; top < height; top += rowsPerStrip)
        page.pieces.push_back(Samples(width, top, std::min(rowsPerStrip, height - top), samples));
    return page;
}

// A page of three samples a pixel, each sample in planes of its own: their strips given for
// `planes` of them.
Page PlanarPage(const TiffWriter& w, int planes)
{
    Page page = StripPage(w, 37, 23, 3, 23);
    page.fields.push_back(w.Shorts(284, { 2 }));
    page.pieces.clear();
    for (int plane = 0; plane < planes; ++plane) page.pieces.push_back(Samples(37, plane * 5, 23, 1));
    return page;
}

// A grey page of that many samples a pixel, in one strip.
Page SamplesPage(const TiffWriter& w, int samples)
{
    Page page = StripPage(w, 16, 16, 1, 16);
    page.fields[2] = w.Shorts(258, std::vector<unsigned long>(samples, 8));
    page.fields[5] = w.Shorts(277, { static_cast<unsigned long>(samples) });
    page.pieces = { Samples(16, 0, 16, samples) };
    return page;
}

// A page of colour indices into a map of its own.
Page PalettePage(const TiffWriter& w)
{
    Page page = StripPage(w, 37, 23, 1, 23);
    page.fields[4] = w.Shorts(262, { 3 });
    std::vector<unsigned long> map;
    for (int c = 0; c < 3; ++c)
        for (int n = 0; n < 256; ++n) map.push_back(static_cast<unsigned long>((n * (c + 3) * 257) & 0xFFFF));
    page.fields.push_back(w.Shorts(320, map));
    return page;
}

// An RGB page in six tiles of 16 x 16.
Page TiledPage(const TiffWriter& w)
{
    Page page = StripPage(w, 37, 23, 3, 23);
    page.fields.pop_back();
    page.fields.push_back(w.Longs(322, { 16 }));
    page.fields.push_back(w.Longs(323, { 16 }));
    page.tiled = true;
    page.pieces.clear();
    for (int n = 0; n < 6; ++n) page.pieces.push_back(Samples(16, n * 16, 16, 3));
    return page;
}

// A page of that size and samples in tiles of `side` a side, or (0) in strips of `rows` rows, its
// samples in planes of their own when `planar`; each piece a byte, as much as the check reads.
Page PiecesPage(const TiffWriter& w, int width, int height, int samples, int side, int rows = 1, bool planar = false)
{
    Page page = StripPage(w, 16, 16, samples, 16);
    page.fields[0] = w.Longs(256, { static_cast<unsigned long>(width) });
    page.fields[1] = w.Longs(257, { static_cast<unsigned long>(height) });
    const int length = side ? side : rows;
    page.fields[6] = w.Longs(side ? 322 : 278, { static_cast<unsigned long>(length) });
    if (side) page.fields.push_back(w.Longs(323, { static_cast<unsigned long>(side) }));
    if (planar) page.fields.push_back(w.Shorts(284, { 2 }));
    page.tiled = side != 0;
    const int across = side ? (width + side - 1) / side : 1, down = (height + length - 1) / length;
    page.pieces.assign(across * down * (planar ? samples : 1), Bytes(1, '\0'));
    return page;
}

// What shapes no pixel: an EXIF directory, directories below this one, a description and
// metadata of 100 KB, and a tag of no known meaning, all left out.
void AddMetadata(const TiffWriter& w, Page* page)
{
    page->fields.push_back(w.Longs(34665, { 8 }));
    page->fields.push_back(w.Numbers(330, 13, { 8, 8 }));
    page->fields.push_back({ 270, Ascii, 12, "Made by hand" });
    page->fields.push_back({ 700, Byte, 100000, Bytes(100000, 'x') });
    page->fields.push_back({ 50000, Undefined, 8, "private!" });
}

} // namespace

// The first page of TIFFs as an encoder writes them, and as others lay them out in either byte
// order, handed to the decoder alone: drawn as the original's first page, from a directory of its
// own that names no page after it and no entry that shapes no pixel, from its bytes or its file.
TEST(TiffPagesTest, TheFirstPageIsDrawnAlone)
{
    const PictureFolder files("tiffalone");
    ExpectDrawnAsFirstImage(TiffPages::DrawnInPlace, Encoded(37, 23, L"image/tiff"));
    for (bool bigEndian : { false, true }) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const TiffWriter w(bigEndian);
        struct Case
        {
            const char* name;
            Page page;
        } cases[] = {
            { "grey in strips of 5 rows", StripPage(w, 37, 23, 1, 5) },
            { "RGB in strips of 4 rows", StripPage(w, 37, 23, 3, 4) },
            { "RGB and alpha in one strip", StripPage(w, 37, 23, 4, 23) },
            { "colour indices", PalettePage(w) },
            { "tiles", TiledPage(w) },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Page page = c.page;
            AddMetadata(w, &page);
            std::vector<Page> pages(1, page);
            pages.insert(pages.end(), 20, StripPage(w, 16, 16, 1, 16));
            const Bytes tiff = w.File(pages);
            ExpectDrawnAsFirstImage(TiffPages::DrawnInPlace, tiff);
            std::vector<unsigned> tags = { c.page.tiled ? 324u : 273u, c.page.tiled ? 325u : 279u };
            for (const Field& field : c.page.fields) tags.push_back(field.tag);
            std::sort(tags.begin(), tags.end());
            const Directory drawn = FirstDirectory(w, Extract(TiffPages::DrawnInPlace, tiff).drawn);
            EXPECT_EQ(tags, drawn.tags) << "what shapes no pixel is left out";
            EXPECT_EQ(0u, drawn.next);
            // Read from its file as a TIFF of that page alone, its values and pieces moved.
            const CDrawnPicture fromFile = CDrawnPicture::OfFile(files.Write("page.tif", tiff), kSkinPictureLimit);
            ASSERT_FALSE(fromFile.IsEmpty());
            EXPECT_EQ(PixelsOf(DecodedBytes(tiff).get()), PixelsOf(fromFile.Decode().get()));
        }
    }
}

// The first page against the limit and what the decoder reads of it: its size, samples,
// compression and pieces, each piece present in the file and within what the pixels need.
TEST(TiffPagesTest, TheFirstPageIsWeighed)
{
    const TiffWriter w(false);
    const Page small = StripPage(w, 16, 16, 1, 16);
    Page past = StripPage(w, 16, 16, 1, 16);
    past.fields[0] = w.Longs(256, { 16384 });
    past.fields[1] = w.Longs(257, { 16384 });
    auto with = [&](std::vector<Field> fields) {
        Page page = StripPage(w, 16, 16, 1, 16);
        for (const Field& field : fields)
            for (Field& kept : page.fields)
                if (kept.tag == field.tag) kept = field;
        return w.File({ page });
    };
    auto tiled = [&](unsigned long side, int tiles) {
        Page page = small;
        page.fields.pop_back();  // its rows a strip
        page.fields.push_back(w.Longs(322, { side }));
        page.fields.push_back(w.Longs(323, { side }));
        page.tiled = true;
        page.pieces.assign(tiles, Bytes(256, '\0'));
        return w.File({ page });
    };
    Bytes stripBeyond = w.File({ small });
    stripBeyond.resize(stripBeyond.size() - 1);
    // Entries of no known meaning, to as many as libtiff reads in a directory and one more.
    auto entries = [&](size_t count) {
        Page page = small;
        for (unsigned tag = 60000; page.fields.size() + 2 < count; ++tag) page.fields.push_back(w.Shorts(tag, { 0 }));
        return w.File({ page });
    };
    Page bloated = small;
    bloated.pieces = { Bytes(3 << 20, '\0') };
    Page twice = small;
    twice.fields.push_back(w.Longs(256, { 4 }));
    std::vector<Page> pages(300, small);
    Page colourMapBeyond = small;
    colourMapBeyond.fields.push_back({ 320, Short, 3 << 16, "" });
    struct Case
    {
        const char* name;
        Bytes tiff;
        bool taken;
    } cases[] = {
        { "300 pages", w.File(pages), true },
        { "pages in a loop", w.File({ small, small }, 8), true },
        { "a second page past the limit", w.File({ small, past }), true },
        { "a first page past the limit", w.File({ past, small }), false },
        { "planes of three samples, each in strips", w.File({ PlanarPage(w, 3) }), true },
        { "planes of three samples, the strips of one given", w.File({ PlanarPage(w, 1) }), false },
        { "16 samples a pixel", w.File({ SamplesPage(w, 16) }), true },
        { "17 samples a pixel", w.File({ SamplesPage(w, 17) }), false },
        { "32 bits a sample", with({ w.Shorts(258, { 32 }) }), true },
        { "33 bits a sample", with({ w.Shorts(258, { 33 }) }), false },
        { "a JPEG-compressed page", with({ w.Shorts(259, { 7 }) }), false },
        { "a strip far larger than its rows", w.File({ bloated }), false },
        { "fewer strips than its rows need", with({ w.Longs(278, { 8 }) }), false },
        { "a strip past the file's end", stripBeyond, false },
        { "tiles of 16 x 16", tiled(16, 1), true },
        { "a tile larger than the limit", tiled(4096, 1), false },
        { "a colour map past the file's end", w.File({ colourMapBeyond }), false },
        { "4,096 entries", entries(4096), true },
        { "4,097 entries", entries(4097), false },
        { "its width given twice", w.File({ twice }), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.taken, !!Extract(TiffPages::DrawnInPlace, c.tiff).taken);
    }
}

// The first page's pieces weighed at what the decoder spends on them: it keeps one piece expanded,
// so a row crossing several (tiles side by side, planes) expands each again for every row. A
// page whose pieces a row crosses one at a time is taken at any size within the limit; one whose
// rows expand them again while that and its pixels cost the decoder no more than a sound page at
// the limit and a quarter; past that, refused (a page of 512 x 512 in RGB tiles of 256 x 256
// held the decoder 0.5 s here, in tiles of 64 x 64 0.13 s, a sound RGBA page at the skin's limit
// 0.22 s).
TEST(TiffPagesTest, PiecesAreWeighedAtWhatTheDecoderExpands)
{
    const TiffWriter w(false);
    struct Case
    {
        const char* name;
        Page page;
        const PictureLimit& limit;
        bool taken;
    } cases[] = {
        { "grey, 4096 x 1024 in strips of a row", PiecesPage(w, 4096, 1024, 1, 0), kSkinPictureLimit, true },
        { "grey, 256 x 4096 in tiles of 256 x 256", PiecesPage(w, 256, 4096, 1, 256), kSkinPictureLimit, true },
        { "grey, 512 x 512 in tiles of 16 x 16", PiecesPage(w, 512, 512, 1, 16), kSkinPictureLimit, true },
        { "RGB, 256 x 256 in tiles of 64 x 64", PiecesPage(w, 256, 256, 3, 64), kSkinPictureLimit, true },
        { "RGB, 512 x 512 in tiles of 64 x 64", PiecesPage(w, 512, 512, 3, 64), kSkinPictureLimit, true },
        { "RGB, 1024 x 1024 in tiles of 64 x 64", PiecesPage(w, 1024, 1024, 3, 64), kSkinPictureLimit, false },
        { "RGB, 512 x 512 in tiles of 256 x 256", PiecesPage(w, 512, 512, 3, 256), kSkinPictureLimit, false },
        { "the same, as a photograph", PiecesPage(w, 512, 512, 3, 256), kPhotoLimit, true },
        { "grey, 4096 x 1024 in tiles of 16 x 16", PiecesPage(w, 4096, 1024, 1, 16), kSkinPictureLimit, false },
        { "RGB, 1024 x 1024 in a strip a plane", PiecesPage(w, 1024, 1024, 3, 0, 1024, true), kSkinPictureLimit, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.taken, !!Extract(TiffPages::DrawnInPlace, w.File({ c.page }), c.limit).taken);
    }
}

// A TIFF file is read no further than its first page: its directory, the values it is drawn from
// and its strips, wherever they lie, and nothing else, however large or broken: the pages before
// it or after it, or what its next directory names past the file's end. What is read is a TIFF of
// that page alone, drawn as the page.
TEST(TiffPagesTest, ATiffFileIsReadNoFurtherThanItsFirstPage)
{
    const PictureFolder files("tiffpages");
    const TiffWriter w(false);
    const Page large = StripPage(w, 1024, 1024, 1, 1024), small = StripPage(w, 16, 16, 1, 16);
    auto pages = [&](const Page& first, size_t later, FirstPageAt at, unsigned long lastNext = 0) {
        std::vector<Page> all(1 + later, large);
        all[0] = first;
        return w.File(all, lastNext, at);
    };
    const Bytes noPage = w.File({ large }, static_cast<unsigned long>(w.File({ large }).size())) + Bytes(12 << 20, '\xFF');
    struct Case
    {
        const char* name;
        const Page& first;
        Bytes tiff;
    } cases[] = {
        { "a grey page of 1 MB, then twelve more", large, pages(large, 12, FirstPageAt::InTurn) },
        { "then 12 MB of no page", large, noPage },
        { "its strip after twelve more pages", large, pages(large, 12, FirstPageAt::PiecesLast) },
        { "the page after twelve more", large, pages(large, 12, FirstPageAt::Last) },
        { "a page of 16 x 16 after twelve of 1 MB", small, pages(small, 12, FirstPageAt::Last) },
        { "its strip after them", small, pages(small, 12, FirstPageAt::PiecesLast) },
        { "and its next directory past the file's end", small, pages(small, 12, FirstPageAt::Last, 0x7FFFFFFF) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes alone = w.File({ c.first });
        const CString path = files.Write("pages.tif", c.tiff);
        // The page's header, entries and strip, its entries' values: no more than the page alone.
        EXPECT_LE(CPictureFile(path, kSkinPictureLimit).Bytes()->size(), alone.size());
        const CDrawnPicture drawn = CDrawnPicture::OfFile(path, kSkinPictureLimit);
        ASSERT_FALSE(drawn.IsEmpty());
        EXPECT_EQ(PixelsOf(DecodedBytes(alone).get()), PixelsOf(drawn.Decode().get()));
    }
}

// A page's pieces are read where they lie, in the order of their offsets: what lies between them
// is passed over, a read each where it is large, and weighed with their data against what the page
// may take.
TEST(TiffPagesTest, WhatLiesBetweenPiecesIsWeighed)
{
    const PictureFolder files("tiffgaps");
    const struct
    {
        size_t gap;
        bool taken;
    } cases[] = { { 8 << 10, true }, { 64 << 10, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gap << " bytes before each of 64 strips");
        const TiffWriter w(false, c.gap);
        const Page page = StripPage(w, 64, 64, 1, 1);
        const CDrawnPicture drawn = CDrawnPicture::OfFile(files.Write("spaced.tif", w.File({ page })), kSkinPictureLimit);
        ASSERT_EQ(c.taken, !drawn.IsEmpty());
        if (c.taken) {
            EXPECT_EQ(PixelsOf(DecodedBytes(TiffWriter(false).File({ page })).get()), PixelsOf(drawn.Decode().get()));
        }
    }
}
