// Pictures as their decoders draw them: the one image a use shows, rebuilt from the file's bytes
// with nothing else the file holds, drawing what the file draws; and what the check refuses.
#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "DrawnPicture.h"
#include "PictureBytes.h"
#include "PictureFile.h"
#include "TestPaths.h"

namespace {

using namespace PictureBytes;

// `count` colours of a palette chunk (RGB) or a bitmap's colour table (BGR and a reserved byte).
Bytes PngPalette(int count)
{
    Bytes colours;
    for (int n = 0; n < count; ++n) colours += Bytes({ static_cast<char>(n), static_cast<char>(255 - n), static_cast<char>(n * 7) });
    return PngChunk("PLTE", colours);
}

Bytes ColourTable(int count)
{
    Bytes colours;
    for (int n = 0; n < count; ++n) colours += Bytes({ static_cast<char>(n * 7), static_cast<char>(255 - n), static_cast<char>(n), '\0' });
    return colours;
}

// What a file may carry beside what is drawn: its colour chunks (gamma, sRGB, chromaticities, a
// profile), its resolution, background and significant bits.
Bytes ColourChunks()
{
    Bytes chromaticities;
    for (unsigned long value : { 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000 }) chromaticities += Big(value, 4);
    return PngChunk("gAMA", Big(20000, 4)) + PngChunk("sRGB", Bytes(1, '\0')) + PngChunk("cHRM", chromaticities) +
           PngChunk("iCCP", Bytes("ICC\0\0", 5) + Deflated(Bytes(4096, 'p'))) + PngChunk("pHYs", Big(3780, 4) + Big(3780, 4) + Bytes(1, 1)) +
           PngChunk("bKGD", Big(3, 2)) + PngChunk("sBIT", Bytes(1, 3));
}

// The image data of a picture of that layout, the image data chunks left to the caller.
Bytes PatternData(const PngLayout& layout) { return Deflated(PatternRows(layout)); }

// A bitmap file of those headers (info header, masks, colour table) and bits, with a gap before
// the bits and bytes after them.
Bytes BitmapFile(const Bytes& headers, const Bytes& bits, size_t gap = 0, const Bytes& after = "")
{
    const unsigned long bitsAt = static_cast<unsigned long>(14 + headers.size() + gap);
    return "BM" + Little(static_cast<unsigned long>(bitsAt + bits.size() + after.size()), 4) + Little(0, 4) + Little(bitsAt, 4) +
           headers + Bytes(gap, '\x55') + bits + after;
}

// Rows of bits varying across the picture, each row's bytes to its four-byte end.
Bytes PatternBits(int width, int height, int bits)
{
    const int stride = (width * bits + 31) / 32 * 4;
    Bytes out(static_cast<size_t>(stride) * height, '\0');
    for (size_t n = 0; n < out.size(); ++n) out[n] = static_cast<char>(n * 37 + (n / stride) * 11);
    return out;
}

// 16 x 8 pixels of 8 bits in runs of one index and in a run of absolute ones, each row ended; the
// bitmap's end.
Bytes RunBits8()
{
    Bytes runs;
    for (int y = 0; y < 8; ++y)
        runs += Bytes({ 4, static_cast<char>(y), 2, 9 }) + Bytes({ 0, 4, 1, 2, 3, 4, 6, static_cast<char>(200 - y), 0, 0 });
    return runs + Bytes("\0\1", 2);
}

Pixels DrawnPixels(const CDrawnPicture& picture) { return PixelsOf(picture.Decode().get()); }
Pixels FilePixels(const CString& path) { return PixelsOf(DecodedFile(path).get()); }

class DrawnPictureTest : public testing::Test
{
protected:
    CString Write(const char* name, const Bytes& bytes) { return files.Write(name, bytes); }

    PictureFolder files{ "drawnpicture" };
};

} // namespace

// The decoder spends time on every chunk a PNG holds (under Wine GDI+ some 1 to 2.5 ms for each
// text or private one): it is handed the header, palette, transparency, image data and end alone,
// and draws what the file draws. The colour chunks change nothing it draws.
TEST_F(DrawnPictureTest, APngIsDrawnFromItsHeaderPaletteDataAndEndAlone)
{
    const PngLayout layout = { 256, 256, 8, 3, false };
    const Bytes palette = PngPalette(256) + PngChunk("tRNS", Bytes(PatternRows({ 256, 1, 8, 0, false }).substr(1)));
    const Bytes data = PatternData(layout);
    const CString sound = Write("sound.png", Png(layout, data, 8192, palette));
    // Thousands of chunks before the data and after it, and the data in chunks of seven bytes.
    Bytes carrying = Png(layout, data, 7, ColourChunks() + palette + Carried(1900));
    carrying.insert(carrying.size() - 12, Carried(100));
    const CDrawnPicture drawn = CDrawnPicture::OfFile(Write("carrying.png", carrying), kSkinPictureLimit);
    ASSERT_FALSE(drawn.IsEmpty());
    EXPECT_EQ(CPictureHeader::Png, drawn.GetFormat());
    EXPECT_EQ((std::vector<std::string>{ "IHDR", "PLTE", "tRNS", "IDAT", "IEND" }), ChunkTypes(drawn.GetBytes()));
    const Pixels pixels = FilePixels(sound);
    ASSERT_EQ(256, pixels.width);
    EXPECT_EQ(pixels, DrawnPixels(drawn));
    EXPECT_EQ(pixels, FilePixels(Write("coloured.png", Png(layout, data, 8192, ColourChunks() + palette))));
}

// Every layout of pixels and transparency draws as from its file.
TEST_F(DrawnPictureTest, RebuiltPngsDrawTheirFilesPixels)
{
    struct Case
    {
        PngLayout layout;
        Bytes before;
        size_t chunkSize;
    } cases[] = {
        { { 37, 23, 16, 0, false }, PngChunk("tRNS", Big(0x1234, 2)), 8192 },
        { { 37, 23, 16, 2, true }, PngChunk("tRNS", Big(0x0505, 2) + Big(0x1234, 2) + Big(0, 2)), 100 },
        { { 40, 30, 8, 4, false }, "", 8192 },
        { { 33, 17, 16, 6, true }, ColourChunks(), 1 },
        { { 19, 7, 1, 0, false }, "", 8192 },
        { { 21, 13, 2, 3, true }, PngPalette(4) + PngChunk("tRNS", Bytes("\x00\x80", 2)), 3 },
        { { 64, 64, 8, 2, false }, Carried(10), 9000 },
    };
    for (const Case& c : cases) {
        const PngLayout& layout = c.layout;
        SCOPED_TRACE(testing::Message() << layout.width << " x " << layout.height << ", " << layout.bitDepth << " bits, colour type "
                                        << layout.colourType << (layout.interlaced ? ", interlaced" : ""));
        const CString path = Write("layout.png", Png(layout, PatternData(layout), c.chunkSize, c.before));
        const Pixels pixels = FilePixels(path);
        ASSERT_EQ(layout.width, pixels.width);
        EXPECT_EQ(pixels, DrawnPixels(CDrawnPicture::OfFile(path, kSkinPictureLimit)));
    }
}

// What the decoder would spend more on than a picture of its size needs is refused; what it never
// reads costs nothing, whatever its size or number.
TEST_F(DrawnPictureTest, PngsTheCheckTakesOrRefuses)
{
    const PngLayout small = { 64, 64, 8, 6, false };
    const Bytes rows = ZeroRows(small), data = Deflated(rows), sound = Png(small, data, 8192);
    const size_t afterHeader = 33, beforeEnd = sound.size() - 12;
    auto with = [&](size_t at, const Bytes& chunks) { return Bytes(sound).insert(at, chunks); };
    // Blocks of no data, each the byte of its type and the lengths 0 and ~0, before the rows.
    Bytes emptyBlocks, emptyChunks;
    for (int n = 0; n < 20000; ++n) emptyBlocks += Bytes("\0\0\0\xFF\xFF", 5);
    for (int n = 0; n < 1000; ++n) emptyChunks += PngChunk("IDAT", "");
    const PngLayout atLimit = { 4096, 1024, 8, 6, false };
    struct Case
    {
        const char* name;
        Bytes png;
        bool taken;
    } cases[] = {
        { "a sound picture at the limit", Png(atLimit, Deflated(ZeroRows(atLimit)), 1 << 20), true },
        { "a side past the limit", Png({ 4097, 1, 8, 0, false }, Deflated(ZeroRows({ 4097, 1, 8, 0, false })), 8192), false },
        { "1,000 texts and private chunks", with(afterHeader, Carried(500)), true },
        { "4,096 chunks left out", with(afterHeader, Carried(2048)), true },
        { "4,097 chunks left out", with(afterHeader, Carried(2048) + PngChunk("tEXt", "a")), false },
        { "a text inflating to 16 MB", with(afterHeader, PngChunk("zTXt", Bytes("Comment\0\0", 9) + Deflated(Bytes(16 << 20, 'a')))), true },
        { "1,000 chunks of no image data after the data", with(beforeEnd, emptyChunks), true },
        { "a second run of image data inflating to 16 MB",
          with(beforeEnd, PngChunk("tEXt", Bytes("a\0b", 3)) + PngChunk("IDAT", Deflated(Bytes(16 << 20, '\0')))), true },
        { "image data inflating past twice its rows", Png(small, Deflated(rows + Bytes(rows.size() * 3, '\0')), 8192), false },
        { "image data of 100 KB of blocks of no data", Png(small, data.substr(0, 2) + emptyBlocks + data.substr(2), 65536), false },
        { "a critical chunk the decoder does not know", with(afterHeader, PngChunk("ABCD", "x")), false },
        { "a chunk named otherwise than by letters", with(afterHeader, PngChunk("a1b2", "x")), false },
        { "no end chunk", sound.substr(0, beforeEnd), false },
        { "no image data", Png(small, "", 8192), false },
        { "a chunk running past the end", sound.substr(0, beforeEnd) + Big(100, 4) + "IEND", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDrawnPicture drawn = CDrawnPicture::OfFile(Write("case.png", c.png), kSkinPictureLimit);
        EXPECT_EQ(c.taken, !drawn.IsEmpty());
        EXPECT_EQ(c.taken, !CDrawnPicture::OfResource(c.png.data(), static_cast<DWORD>(c.png.size()), TRUE, kSkinPictureLimit).IsEmpty());
        if (c.taken) {
            EXPECT_EQ((std::vector<std::string>{ "IHDR", "IDAT", "IEND" }), ChunkTypes(drawn.GetBytes()));
            EXPECT_NE(nullptr, drawn.Decode());
        }
    }
    // A file is not even read past its header when it is larger than its pixels can need.
    EXPECT_TRUE(CDrawnPicture::OfFile(Write("large.png", with(afterHeader, PngChunk("prVt", Bytes(9 << 20, 'x')))), kSkinPictureLimit).IsEmpty());
}

// The decoder is handed the bytes the check read: the file changed since is not read again.
TEST_F(DrawnPictureTest, AFileChangedAfterTheCheckIsDrawnAsChecked)
{
    const PngLayout layout = { 16, 16, 8, 2, false };
    const CString path = Write("changing.png", Png(layout, PatternData(layout), 8192));
    const Pixels checked = FilePixels(path);
    const CDrawnPicture drawn = CDrawnPicture::OfFile(path, kSkinPictureLimit);
    Write("changing.png", Png(layout, Deflated(ZeroRows(layout)), 8192));
    ASSERT_NE(checked, FilePixels(path));
    EXPECT_EQ(checked, DrawnPixels(drawn));
}

// A header lying past a file's first bytes is read on, in large reads as the rest: a JPEG's
// segments before its frame, a TIFF's directory after its pixels (where GDI+ writes it), an icon
// file's image after a large one.
TEST_F(DrawnPictureTest, AHeaderPastTheFirstBytesIsReadOn)
{
    const Bytes jpeg = Encoded(37, 23, L"image/jpeg"), tiff = Encoded(300, 300, L"image/tiff");
    Bytes comments;
    for (int n = 0; n < 1000; ++n) comments += Bytes("\xFF\xFE", 2) + Big(202, 2) + Bytes(200, 'c');
    ASSERT_NE(Little(0, 2), tiff.substr(6, 2)) << "its directory 64 KB in at least";
    struct Case
    {
        const char* name;
        Bytes file;
    } cases[] = {
        { "segments before a JPEG's frame", jpeg.substr(0, 2) + comments + jpeg.substr(2) },
        { "a TIFF's directory after its pixels", tiff },
        { "an icon image after one of texts", IconFile({ { 0, IconPng(256, 0xFF102030, Carried(2000)) }, { 16, IconDib(16, 32, 0xFFFF0000) } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write("far", c.file);
        const CDrawnPicture drawn = CDrawnPicture::OfFile(path, kSkinPictureLimit);
        ASSERT_FALSE(drawn.IsEmpty());
        EXPECT_EQ(FilePixels(path), DrawnPixels(drawn));
    }
}

// What a PNG or a JPEG carries beside its picture (texts, metadata, comments) is passed over, never
// held: a check holds the chunks or segments drawn from alone.
TEST_F(DrawnPictureTest, WhatAFileCarriesBesideItsPictureIsNotHeld)
{
    const PngLayout layout = { 64, 64, 8, 6, false };
    const Bytes png = Png(layout, PatternData(layout), 8192), jpeg = Encoded(300, 200, L"image/jpeg");
    Bytes metadata;
    for (int n = 0; n < 25; ++n) metadata += "\xFF\xE1" + Big(2 + 60004, 2) + "Exif" + Bytes(60000, 'x') + "\xFF\xFE" + Big(2 + 3, 2) + "com";
    struct Case
    {
        const char* name;
        Bytes file;
        size_t drawnFrom;
    } cases[] = {
        { "a PNG carrying a text of 900 KB", png.substr(0, 33) + PngChunk("tEXt", Bytes("Comment\0", 8) + Bytes(900 << 10, 't')) + png.substr(33), png.size() },
        { "a JPEG carrying 1.5 MB of metadata and comments", jpeg.substr(0, 2) + metadata + jpeg.substr(2), jpeg.size() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write("carrying", c.file);
        CPictureFile file(path, kSkinPictureLimit);
        ASSERT_TRUE(file.IsRead());
        EXPECT_LE(file.Bytes()->size(), c.drawnFrom);
        EXPECT_EQ(FilePixels(path), DrawnPixels(CDrawnPicture::OfRead(&file, kSkinPictureLimit)));
    }
}

// What a small picture carries beside it is read within a room of its size: walking a megabyte of
// small chunks or segments costs more than decoding 64 x 64 pixels. A large picture has the whole
// room, and a large chunk is passed over unread.
TEST_F(DrawnPictureTest, ASmallPictureIsReadWithinARoomOfItsSize)
{
    Bytes texts, comments;
    for (int n = 0; n < 4000; ++n) {
        texts += PngChunk("tEXt", Bytes("Comment\0", 8) + Bytes(240, 't'));
        comments += "\xFF\xFE" + Big(2 + 250, 2) + Bytes(250, 'c');
    }
    auto png = [](int side) {
        const PngLayout layout = { side, side, 8, 6, false };
        return Png(layout, PatternData(layout), 8192);
    };
    auto afterPngHeader = [](const Bytes& png, const Bytes& chunks) { return png.substr(0, 33) + chunks + png.substr(33); };
    auto beforeScan = [](const Bytes& jpeg, const Bytes& segments) {
        const size_t scan = jpeg.find("\xFF\xDA");
        return jpeg.substr(0, scan) + segments + jpeg.substr(scan);
    };
    const Bytes png64 = png(64), png512 = png(512), jpeg64 = Encoded(64, 64, L"image/jpeg"), jpeg512 = Encoded(512, 512, L"image/jpeg");
    struct Case
    {
        const char* name;
        Bytes sound, carrying;
        bool taken;
    } cases[] = {
        { "a PNG of 64 x 64 carrying 4,000 small texts", png64, afterPngHeader(png64, texts), false },
        { "a PNG of 512 x 512 carrying them", png512, afterPngHeader(png512, texts), true },
        { "a PNG of 64 x 64 carrying one text as large", png64, afterPngHeader(png64, PngChunk("tEXt", Bytes(texts.size(), 't'))), true },
        { "a JPEG of 64 x 64 carrying 4,000 small comments", jpeg64, beforeScan(jpeg64, comments), false },
        { "a JPEG of 512 x 512 carrying them", jpeg512, beforeScan(jpeg512, comments), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPictureFile file(Write("carrying", c.carrying), kSkinPictureLimit);
        ASSERT_EQ(c.taken, !!file.IsRead());
        if (c.taken) {
            EXPECT_EQ(FilePixels(Write("sound", c.sound)), DrawnPixels(CDrawnPicture::OfRead(&file, kSkinPictureLimit)));
        }
    }
}

// GDI+ draws an icon file's first image, the system's loader the one nearest the size asked for,
// by the image's own bits a pixel and a PNG's own size: each is handed that image alone.
TEST_F(DrawnPictureTest, IconFilesDrawTheImageEachDecoderTakes)
{
    const DWORD red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, yellow = 0xFFFFFF00, cyan = 0xFF00FFFF;
    struct Set
    {
        const char* name;
        std::vector<IconImage> images;
    } sets[] = {
        { "bitmaps from small to large, and a PNG",
          { { 16, IconDib(16, 32, red) }, { 32, IconDib(32, 32, green) }, { 48, IconDib(48, 8, blue), 8 }, { 0, IconPng(256, yellow) } } },
        { "a PNG first, bitmaps of two depths at one size",
          { { 0, IconPng(256, yellow) }, { 48, IconDib(48, 32, blue) }, { 32, IconDib(32, 4, green), 4 }, { 32, IconDib(32, 32, cyan) }, { 16, IconDib(16, 8, red), 8 } } },
        { "bits a pixel the directory misstates", { { 32, IconDib(32, 32, green), 4 }, { 32, IconDib(32, 4, red), 32 } } },
        { "PNGs of other sizes than the directory's", { { 16, IconPng(20, red) }, { 32, IconPng(40, green) } } },
    };
    struct Ask
    {
        int width, height;
        UINT flags;
    } asks[] = { { 0, 0, 0 },   { 0, 0, LR_DEFAULTSIZE }, { 16, 16, 0 }, { 24, 24, 0 },   { 32, 32, 0 },
                 { 48, 48, 0 }, { 64, 64, 0 },            { 20, 20, 0 }, { 256, 256, 0 }, { 32, 16, 0 } };
    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        const CString path = Write("images.ico", IconFile(set.images));
        const CDrawnPicture first = CDrawnPicture::OfFile(path, kSkinPictureLimit);
        ASSERT_FALSE(first.IsEmpty());
        EXPECT_EQ(1, first.GetBytes()[4]) << "one image";
        EXPECT_EQ(FilePixels(path), DrawnPixels(first));
        for (const Ask& ask : asks) {
            SCOPED_TRACE(testing::Message() << "asked " << ask.width << " x " << ask.height << (ask.flags ? " by default" : ""));
            HICON loaded = static_cast<HICON>(LoadImageA(nullptr, path, IMAGE_ICON, ask.width, ask.height, ask.flags | LR_LOADFROMFILE));
            HICON drawn = CDrawnPicture::OfIconFile(path, kSkinPictureLimit, ask.width, ask.height, ask.flags)
                              .NewIcon(ask.width, ask.height, ask.flags);
            ASSERT_NE(nullptr, loaded);
            EXPECT_EQ(PixelsOf(loaded), PixelsOf(drawn));
            DestroyIcon(loaded);
            if (drawn) DestroyIcon(drawn);
        }
    }
}

// The images a decoder does not take are left out, whatever they hold; the one it takes is weighed.
TEST_F(DrawnPictureTest, IconImagesNotDrawnAreLeftOut)
{
    const Bytes hostile = Png({ 32, 32, 8, 6, false }, Deflated(Bytes(16 << 20, '\0')), 8192);
    const CString path = Write("hostile.ico", IconFile({ { 16, IconDib(16, 32, 0xFFFF0000) }, { 32, hostile } }));
    const CDrawnPicture first = CDrawnPicture::OfFile(path, kSkinPictureLimit);
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_LT(first.GetBytes().size(), 2000u);
    EXPECT_FALSE(CDrawnPicture::OfIconFile(path, kSkinPictureLimit, 16, 16, 0).IsEmpty());
    EXPECT_TRUE(CDrawnPicture::OfIconFile(path, kSkinPictureLimit, 32, 32, 0).IsEmpty());

    // An image named by many entries is one image; the file's images together are held to the limit.
    const Bytes side256 = IconPng(256, 0xFF102030);
    EXPECT_FALSE(CDrawnPicture::OfFile(Write("64.ico", IconFile(std::vector<IconImage>(64, { 0, side256 }))), kSkinPictureLimit).IsEmpty());
    EXPECT_TRUE(CDrawnPicture::OfFile(Write("65.ico", IconFile(std::vector<IconImage>(65, { 0, side256 }))), kSkinPictureLimit).IsEmpty());
    Bytes sameImage = Little(0, 2) + Little(1, 2) + Little(256, 2);
    for (int n = 0; n < 256; ++n)
        sameImage += Bytes(4, '\0') + Little(1, 2) + Little(32, 2) + Little(static_cast<unsigned long>(side256.size()), 4) + Little(6 + 16 * 256, 4);
    EXPECT_FALSE(CDrawnPicture::OfFile(Write("same.ico", sameImage + side256), kSkinPictureLimit).IsEmpty());
}

// An icon image no decoder takes, the lookup weighing it as one before it, is read no further than
// its head, however large, when no image either decoder may take follows it; one taken after it
// is read and drawn, within the file's bound.
TEST_F(DrawnPictureTest, IconImagesAfterThoseTakenAreNotRead)
{
    const DWORD red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    const Bytes large = PngChunk("zzZz", Bytes(4 << 20, 'z')), after(32 << 10, 'z');
    struct Case
    {
        const char* name;
        std::vector<IconImage> images;
        size_t mostRead;
    } cases[] = {
        { "a large image weighed as the first, last", { { 32, IconPng(32, red) }, { 32, IconPng(32, green, large) } }, 1 << 20 },
        { "an image of another size after a large one weighed as the first, large too",
          { { 16, IconDib(16, 32, red) }, { 16, IconDib(16, 32, blue) + after }, { 32, IconDib(32, 32, green) + after } }, 2 << 20 },
    };
    const int sides[] = { 0, 16, 24, 32, 48 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write("large.ico", IconFile(c.images));
        CPictureFile file(path, kSkinPictureLimit);
        ASSERT_TRUE(file.IsRead());
        EXPECT_LE(file.Bytes()->size(), c.mostRead);
        EXPECT_EQ(FilePixels(path), DrawnPixels(CDrawnPicture::OfRead(&file, kSkinPictureLimit)));
        for (int side : sides) {
            SCOPED_TRACE(testing::Message() << "asked " << side);
            HICON loaded = static_cast<HICON>(LoadImageA(nullptr, path, IMAGE_ICON, side, side, LR_LOADFROMFILE));
            HICON drawn = CDrawnPicture::OfIconFile(path, kSkinPictureLimit, side, side, 0).NewIcon(side, side, 0);
            ASSERT_NE(nullptr, loaded);
            EXPECT_EQ(PixelsOf(loaded), PixelsOf(drawn));
            DestroyIcon(loaded);
            if (drawn) DestroyIcon(drawn);
        }
    }

    // The image the system's loader takes lying past what the check reads is refused, not another
    // taken in its place; one before it is taken.
    const CString pastBound = Write("past.ico", IconFile({ { 16, IconDib(16, 32, red) }, { 32, IconDib(32, 32, green) + Bytes(4 << 20, 'z') } }));
    EXPECT_TRUE(CDrawnPicture::OfIconFile(pastBound, kSkinPictureLimit, 32, 32, 0).IsEmpty());
    HICON loaded = static_cast<HICON>(LoadImageA(nullptr, pastBound, IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    HICON drawn = CDrawnPicture::OfIconFile(pastBound, kSkinPictureLimit, 16, 16, 0).NewIcon(16, 16, 0);
    EXPECT_EQ(PixelsOf(loaded), PixelsOf(drawn));
    DestroyIcon(loaded);
    if (drawn) DestroyIcon(drawn);
}

// Bitmaps of every kind draw as from their files, with GDI+ and with the system's loader, as a
// section of their own bits or as a bitmap of the screen's; bytes around the bits are left out.
TEST_F(DrawnPictureTest, RebuiltBitmapsDrawTheirFilesPixels)
{
    // The like of 4 bits a pixel.
    const Bytes runs8 = RunBits8();
    Bytes runs4;
    for (int y = 0; y < 8; ++y) runs4 += Bytes({ 6, static_cast<char>(0x12 + y) }) + Bytes({ 0, 4, 0x34, 0x56 }) + Bytes({ 6, 0x78, 0, 0 });
    runs4 += Bytes("\0\1", 2);
    const Bytes masks565 = Little(0xF800, 4) + Little(0x07E0, 4) + Little(0x001F, 4);
    // A later header of masks with alpha, naming a profile that follows the bits.
    Bytes v5 = Little(124, 4) + Little(16, 4) + Little(8, 4) + Little(1, 2) + Little(32, 2) + Little(3, 4) + Bytes(20, '\0') +
               Little(0x00FF0000, 4) + Little(0x0000FF00, 4) + Little(0x000000FF, 4) + Little(0xFF000000, 4) + Little(0x4D424544, 4) +
               Bytes(52, '\0') + Little(124 + 16 * 8 * 4, 4) + Little(64, 4) + Bytes(4, '\0');
    // Under Wine the system's loader draws a top-down file black: the file it is held to is the
    // same picture bottom-up.
    const Bytes topDown = PatternBits(16, 8, 32);
    Bytes bottomUp;
    for (int y = 7; y >= 0; --y) bottomUp += topDown.substr(y * 64, 64);
    struct Case
    {
        const char* name;
        Bytes file;
        size_t leftOut;
        Bytes loaderFile = "";  // the file the system's loader draws the same, when another
    } cases[] = {
        { "24 bits after a gap, bytes after them", BitmapFile(InfoHeader(13, 7, 24), PatternBits(13, 7, 24), 10, Bytes(1000, 'z')), 1010 },
        { "32 bits top-down", BitmapFile(InfoHeader(16, -8, 32), topDown), 0, BitmapFile(InfoHeader(16, 8, 32), bottomUp) },
        { "8 bits over 256 colours", BitmapFile(InfoHeader(17, 5, 8) + ColourTable(256), PatternBits(17, 5, 8)), 0 },
        { "8 bits run-length encoded",
          BitmapFile(InfoHeader(16, 8, 8, 1).replace(20, 4, Little(static_cast<unsigned long>(runs8.size()), 4)) + ColourTable(256), runs8), 0 },
        { "4 bits run-length encoded",
          BitmapFile(InfoHeader(16, 8, 4, 2).replace(20, 4, Little(static_cast<unsigned long>(runs4.size()), 4)) + ColourTable(16), runs4), 0 },
        { "1 bit black and white", BitmapFile(InfoHeader(35, 9, 1) + Little(0, 4) + Little(0xFFFFFF, 4), PatternBits(35, 9, 1)), 0 },
        { "16 bits under masks", BitmapFile(InfoHeader(15, 6, 16, 3) + masks565, PatternBits(15, 6, 16)), 0 },
        { "a later header naming a profile", BitmapFile(v5, PatternBits(16, 8, 32), 0, Bytes(64, 'p')), 64 },
        { "the old core header",
          BitmapFile(Little(12, 4) + Little(11, 2) + Little(6, 2) + Little(1, 2) + Little(24, 2), PatternBits(11, 6, 24)), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write("case.bmp", c.file);
        const CDrawnPicture drawn = CDrawnPicture::OfBitmapFile(path, kSkinPictureLimit);
        ASSERT_FALSE(drawn.IsEmpty());
        EXPECT_EQ(c.file.size() - c.leftOut, drawn.GetBytes().size());
        EXPECT_EQ(FilePixels(path), DrawnPixels(drawn));
        const CString loaderPath = c.loaderFile.empty() ? path : Write("loader.bmp", c.loaderFile);
        for (UINT flags : { static_cast<UINT>(LR_CREATEDIBSECTION), 0u }) {
            HBITMAP loaded = static_cast<HBITMAP>(LoadImageA(nullptr, loaderPath, IMAGE_BITMAP, 0, 0, flags | LR_LOADFROMFILE));
            HBITMAP made = drawn.NewBitmap(flags);
            ASSERT_NE(nullptr, loaded) << flags;
            EXPECT_EQ(PixelsOf(loaded), PixelsOf(made)) << flags;
            DeleteObject(loaded);
            if (made) DeleteObject(made);
        }
    }
}

// What follows a bitmap's bits is not read, however large: the file is read to where they end,
// and drawn from the bytes before, as the whole file draws. Run-length encoded bits of no given
// size end with their code ending the bitmap.
TEST_F(DrawnPictureTest, WhatFollowsABitmapsBitsIsNotRead)
{
    const Bytes after(4 << 20, 'j'), runs = RunBits8();
    const size_t firstRead = 64 << 10;  // what the file's first read takes, whatever it holds
    struct Case
    {
        const char* name;
        Bytes drawn;
    } cases[] = {
        { "24 bits larger than a first read", BitmapFile(InfoHeader(300, 200, 24), PatternBits(300, 200, 24)) },
        { "run-length encoded bits of their size",
          BitmapFile(InfoHeader(16, 8, 8, 1).replace(20, 4, Little(static_cast<unsigned long>(runs.size()), 4)) + ColourTable(256), runs) },
        { "run-length encoded bits of no size given", BitmapFile(InfoHeader(16, 8, 8, 1) + ColourTable(256), runs) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write("followed.bmp", c.drawn + after);
        CPictureFile file(path, kSkinPictureLimit);
        ASSERT_TRUE(file.IsRead());
        EXPECT_LE(file.Bytes()->size(), std::max(c.drawn.size(), firstRead));
        const CDrawnPicture drawn = CDrawnPicture::OfRead(&file, kSkinPictureLimit);
        EXPECT_EQ(c.drawn.size(), drawn.GetBytes().size());
        EXPECT_EQ(FilePixels(Write("alone.bmp", c.drawn)), DrawnPixels(drawn));
    }
}

// Bits the decoders would read past the file's end or at length, and bits held as another format.
TEST_F(DrawnPictureTest, BitmapsTheCheckRefuses)
{
    Bytes steps;
    for (int n = 0; n < 10000; ++n) steps += Bytes("\0\2\0\0", 4);
    steps += Bytes("\0\1", 2);
    const Bytes sound = InfoHeader(16, 16, 32) + PatternBits(16, 16, 32);
    struct Case
    {
        const char* name;
        Bytes dib;
    } cases[] = {
        { "its bits held as a JPEG", InfoHeader(16, 16, 0, 4) + Bytes(1024, '\0') },
        { "its bits held as a PNG", InfoHeader(16, 16, 0, 5) + Bytes(1024, '\0') },
        { "bits cut short", sound.substr(0, sound.size() - 1) },
        { "runs past what its rows can take", InfoHeader(16, 8, 8, 1).replace(20, 4, Little(static_cast<unsigned long>(steps.size()), 4)) + ColourTable(256) + steps },
        { "a colour table of 300 colours", InfoHeader(4, 4, 8).replace(32, 4, Little(300, 4)) + ColourTable(300) + PatternBits(4, 4, 8) },
        { "a side past the limit", InfoHeader(4097, 1, 8) + ColourTable(256) + PatternBits(4097, 1, 8) },
        { "bits of no depth the decoder draws", InfoHeader(16, 16, 7) + Bytes(4096, '\0') },
    };
    // A file header that leaves where the bits begin to the headers, as the system's loader reads it.
    auto file = [](const Bytes& dib) { return "BM" + Little(static_cast<unsigned long>(14 + dib.size()), 4) + Bytes(8, '\0') + dib; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(CDrawnPicture::OfFile(Write("case.bmp", file(c.dib)), kSkinPictureLimit).IsEmpty());
        EXPECT_TRUE(CDrawnPicture::OfResource(c.dib.data(), static_cast<DWORD>(c.dib.size()), FALSE, kSkinPictureLimit).IsEmpty());
    }
    EXPECT_FALSE(CDrawnPicture::OfFile(Write("sound.bmp", file(sound)), kSkinPictureLimit).IsEmpty());
    EXPECT_TRUE(CDrawnPicture::OfFile(Write("inside.bmp", file(sound).replace(10, 4, Little(30, 4))), kSkinPictureLimit).IsEmpty())
        << "bits beginning inside the headers";
}

// A resource is handed to the system's loader as the picture it draws: an icon's image as itself,
// a bitmap as a bitmap file of its headers and bits.
TEST_F(DrawnPictureTest, ResourcesAreDrawnFromWhatTheyDraw)
{
    const Bytes png = IconPng(24, 0xC0406080), dib = IconDib(16, 32, 0xFF00FF00);
    struct Case
    {
        const char* name;
        Bytes image, given;
    } cases[] = {
        { "a PNG carrying texts", png, IconPng(24, 0xC0406080, Carried(2000)) },
        { "a bitmap with bytes after its mask", dib, dib + Bytes(5000, 'z') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HICON expected = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(const_cast<char*>(c.image.data())),
                                                  static_cast<DWORD>(c.image.size()), TRUE, 0x00030000, 0, 0, 0);
        const CDrawnPicture drawn = CDrawnPicture::OfResource(c.given.data(), static_cast<DWORD>(c.given.size()), TRUE, kSkinPictureLimit);
        EXPECT_EQ(c.image.size(), drawn.GetBytes().size());
        HICON made = drawn.NewIcon(0, 0, 0);
        EXPECT_EQ(PixelsOf(expected), PixelsOf(made));
        DestroyIcon(expected);
        if (made) DestroyIcon(made);
    }

    const Bytes bitmap = InfoHeader(13, 7, 24) + PatternBits(13, 7, 24);
    HBITMAP expected = static_cast<HBITMAP>(
        LoadImageA(nullptr, Write("resource.bmp", BitmapFile(bitmap.substr(0, 40), bitmap.substr(40))), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    HBITMAP made = CDrawnPicture::OfResource(bitmap.data(), static_cast<DWORD>(bitmap.size()), FALSE, kSkinPictureLimit).NewBitmap(0);
    EXPECT_EQ(PixelsOf(expected), PixelsOf(made));
    DeleteObject(expected);
    if (made) DeleteObject(made);
    EXPECT_TRUE(CDrawnPicture::OfResource(png.data(), static_cast<DWORD>(png.size()), FALSE, kSkinPictureLimit).IsEmpty())
        << "no bitmap is made of a PNG";
}

// The pictures the product ships are taken, and drawn as from their files.
TEST_F(DrawnPictureTest, TheShippedPicturesDrawAsFromTheirFiles)
{
    int pictures = 0;
    std::function<void(const CString&)> walk = [&](const CString& folder) {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA(folder + "\\*", &found);
        ASSERT_NE(INVALID_HANDLE_VALUE, find);
        do {
            const CString name = found.cFileName, path = folder + "\\" + name;
            if (name == "." || name == "..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                walk(path);
            } else if (CPictureHeader::OfFile(path).GetFormat() != CPictureHeader::Unknown) {
                ++pictures;
                const CDrawnPicture drawn = CDrawnPicture::OfFile(path, kSkinPictureLimit);
                ASSERT_FALSE(drawn.IsEmpty()) << static_cast<const char*>(path);
                EXPECT_EQ(FilePixels(path), DrawnPixels(drawn)) << static_cast<const char*>(path);
            }
        } while (FindNextFileA(find, &found));
        FindClose(find);
    };
    walk(TestPaths::FromUnixPath(KAVRI_APP_SOURCE));
    EXPECT_GT(pictures, 100);
}
