// A TIFF handed to the decoder as its first page alone: the page's entries that shape its pixels
// and its strips or tiles, rebuilt; the page weighed against the limit and what the decoder reads.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "DrawnPicture.h"
#include "ExtractedPicture.h"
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

class TiffWriter
{
public:
    explicit TiffWriter(bool bigEndian) : m_big(bigEndian) {}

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
    Bytes File(const std::vector<Page>& pages, unsigned long lastNext = 0) const
    {
        Bytes tiff = Bytes(m_big ? "MM\0*" : "II*\0", 4) + Number(8, 4);
        for (size_t n = 0; n < pages.size(); ++n) {
            const Page& page = pages[n];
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
            const size_t next = n + 1 < pages.size() ? 0 : lastNext;
            tiff += directory + Number(static_cast<unsigned long>(next), 4) + values;
            for (size_t p = 0; p < page.pieces.size(); ++p) {
                tiff.replace(offsetsAt + 4 * p, 4, Number(static_cast<unsigned long>(tiff.size()), 4));
                tiff += page.pieces[p];
            }
            if (n + 1 < pages.size()) tiff.replace(directoryAt + 2 + 12 * fields.size(), 4, Number(static_cast<unsigned long>(tiff.size()), 4));
        }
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
    bool m_big;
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
// own that names no page after it and no entry that shapes no pixel.
TEST(TiffPagesTest, TheFirstPageIsDrawnAlone)
{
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

// A TIFF file is held to what its first page's strips may take (twice its samples, and room),
// and room for the pages after it, which are read but never drawn: a document of a few pages is
// taken by its first, one made larger is not read past its header.
TEST(TiffPagesTest, ATiffFileIsHeldToItsFirstPageAndRoomForMore)
{
    const PictureFolder files("tiffpages");
    const TiffWriter w(false);
    const Page first = StripPage(w, 1024, 1024, 1, 1024);
    struct Case
    {
        const char* name;
        size_t laterPages;
        bool taken;
    } cases[] = {
        { "a grey page of 1 MB, then eight more", 8, true },
        { "then twelve", 12, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Page> pages(1 + c.laterPages, first);
        const CDrawnPicture drawn = CDrawnPicture::OfFile(files.Write("pages.tif", w.File(pages)), kSkinPictureLimit);
        ASSERT_EQ(c.taken, !drawn.IsEmpty());
        if (c.taken) {
            EXPECT_EQ(PixelsOf(DecodedBytes(w.File({ first })).get()), PixelsOf(drawn.Decode().get()));
        }
    }
}
