// The size of a picture read from its header: every format GDI+ writes, icons and metafiles,
// headers made to claim huge sizes or to lie, and files that are no picture; and pictures whose
// data holds more than their size needs.
#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>
#include <zlib.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "DrawnPicture.h"
#include "PictureFiles.h"
#include "PictureHeader.h"
#include "PngWriter.h"
#include "TestPaths.h"

namespace {

using DrawnPicture::Big;
using DrawnPicture::Bytes;
using DrawnPicture::Little;

// A bitmap info header as a DIB, a bitmap file or an icon image begins with.
Bytes InfoHeader(long width, long height)
{
    return Little(40, 4) + Little(width, 4) + Little(height, 4) + Little(1, 2) + Little(32, 2) + Bytes(24, '\0');
}

// The start of a PNG: its signature and header chunk (the checksum is not read).
Bytes PngStart(unsigned long width, unsigned long height)
{
    return Bytes("\x89PNG\r\n\x1a\n", 8) + Big(13, 4) + "IHDR" + Big(width, 4) + Big(height, 4) + Bytes(9, '\0');
}

// An icon file of images given as their bytes, with the sizes its directory claims.
Bytes IconFile(const std::vector<std::pair<int, Bytes>>& images)
{
    Bytes directory = Little(0, 2) + Little(1, 2) + Little(static_cast<unsigned long>(images.size()), 2), data;
    unsigned long offset = 6 + 16 * static_cast<unsigned long>(images.size());
    for (const auto& image : images) {
        const int claimed = image.first;
        directory += Bytes(1, static_cast<char>(claimed & 0xFF)) + Bytes(1, static_cast<char>(claimed & 0xFF)) +
                     Bytes(2, '\0') + Little(1, 2) + Little(32, 2) + Little(static_cast<unsigned long>(image.second.size()), 4) +
                     Little(offset, 4);
        offset += static_cast<unsigned long>(image.second.size());
        data += image.second;
    }
    return directory + data;
}

// A JPEG of `segments` comment segments before its frame header.
Bytes Jpeg(int segments, unsigned width, unsigned height)
{
    Bytes out("\xFF\xD8", 2);
    out += Bytes("\xFF\xE0", 2) + Big(16, 2) + "JFIF" + Bytes(10, '\0');
    for (int n = 0; n < segments; ++n) out += Bytes("\xFF\xFE", 2) + Big(4, 2) + "ab";
    out += Bytes("\xFF\xFF\xC0", 3) + Big(17, 2) + Bytes(1, 8) + Big(height, 2) + Big(width, 2) + Bytes(12, '\0');
    return out;
}

// A directory entry of a little-endian TIFF: one value of a short (3) or a long (4).
Bytes TiffEntry(unsigned tag, unsigned type, unsigned long value)
{
    return Little(tag, 2) + Little(type, 2) + Little(1, 4) + Little(value, 4);
}

// An uncompressed TIFF of grey pixels in one strip, of `pixels` bytes, whose directory gives its
// size by the entries given (in their order, before the others).
Bytes GreyTiff(const std::vector<Bytes>& sizeEntries, unsigned long pixels)
{
    std::vector<Bytes> entries = sizeEntries;
    const unsigned long dataAt = 8 + 2 + 12 * static_cast<unsigned long>(sizeEntries.size() + 7) + 4;
    entries.insert(entries.end(), { TiffEntry(258, 3, 8), TiffEntry(259, 3, 1), TiffEntry(262, 3, 1),
                                    TiffEntry(273, 4, dataAt), TiffEntry(277, 3, 1), TiffEntry(278, 4, 65535),
                                    TiffEntry(279, 4, pixels) });
    Bytes tiff = "II*" + Bytes(1, '\0') + Little(8, 4) + Little(static_cast<unsigned long>(entries.size()), 2);
    for (const Bytes& entry : entries) tiff += entry;
    return tiff + Little(0, 4) + Bytes(pixels, '\0');
}

// The shape of a PNG's pixels, as its header chunk gives it.
struct PngLayout
{
    int width, height, bitDepth, colourType;
    bool interlaced;

    int BitsPerPixel() const
    {
        const int channels[] = { 1, 0, 3, 1, 2, 0, 4 };
        return bitDepth * channels[colourType];
    }
};

// The rows of a picture of zero pixels, each after its filter byte: the seven passes' in turn
// when interlaced, a pass of no pixel having no rows.
Bytes ZeroRows(const PngLayout& layout)
{
    // Each pass's first column and row, and its steps between columns and rows.
    const int adam7[7][4] = { { 0, 0, 8, 8 }, { 4, 0, 8, 8 }, { 0, 4, 4, 8 }, { 2, 0, 4, 4 },
                              { 0, 2, 2, 4 }, { 1, 0, 2, 2 }, { 0, 1, 1, 2 } };
    const int whole[1][4] = { { 0, 0, 1, 1 } };
    size_t size = 0;
    for (int n = 0; n < (layout.interlaced ? 7 : 1); ++n) {
        const int* pass = layout.interlaced ? adam7[n] : whole[n];
        int columns = 0;
        for (int x = pass[0]; x < layout.width; x += pass[2]) ++columns;
        for (int y = pass[1]; y < layout.height && columns > 0; y += pass[3])
            size += 1 + (static_cast<size_t>(columns) * layout.BitsPerPixel() + 7) / 8;
    }
    return Bytes(size, '\0');
}

Bytes Deflated(const Bytes& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size, '\0');
    EXPECT_EQ(Z_OK, compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
                             static_cast<uLong>(raw.size())));
    out.resize(size);
    return out;
}

Bytes PngChunk(const char* type, const Bytes& data)
{
    const Bytes typed = type + data;
    return Big(static_cast<unsigned long>(data.size()), 4) + typed +
           Big(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())), 4);
}

// A PNG of that layout (with a palette of one colour where it needs one) whose image data is
// `deflated`, cut into IDAT chunks of at most `chunkSize` bytes.
Bytes Png(const PngLayout& layout, const Bytes& deflated, size_t chunkSize)
{
    Bytes png = Bytes("\x89PNG\r\n\x1a\n", 8) +
                PngChunk("IHDR", Big(layout.width, 4) + Big(layout.height, 4) + Bytes(1, static_cast<char>(layout.bitDepth)) +
                                     Bytes(1, static_cast<char>(layout.colourType)) + Bytes(2, '\0') +
                                     Bytes(1, layout.interlaced ? 1 : 0));
    if (layout.colourType == 3) png += PngChunk("PLTE", Bytes(3, '\x40'));
    for (size_t at = 0; at < deflated.size(); at += chunkSize) png += PngChunk("IDAT", deflated.substr(at, chunkSize));
    return png + PngChunk("IEND", "");
}

// A compressed text, an international text (compressed or not) and a colour profile, whose text
// or profile is `inflated`.
Bytes CompressedText(const Bytes& inflated) { return PngChunk("zTXt", Bytes("Comment\0\0", 9) + Deflated(inflated)); }
Bytes InternationalText(const Bytes& inflated, bool compressed)
{
    return PngChunk("iTXt", Bytes("Comment\0", 8) + Bytes(1, compressed ? 1 : 0) + Bytes(1, '\0') + Bytes("en\0\0", 4) +
                                (compressed ? Deflated(inflated) : inflated));
}
Bytes Profile(const Bytes& inflated) { return PngChunk("iCCP", Bytes("ICC profile\0\0", 13) + Deflated(inflated)); }

// A sound PNG of zero pixels with those chunks before its image data.
Bytes PngCarrying(int side, const Bytes& chunks)
{
    const PngLayout layout = { side, side, 8, 6, false };
    const Bytes png = Png(layout, Deflated(ZeroRows(layout)), 8192);
    const size_t afterHeader = 33;
    return png.substr(0, afterHeader) + chunks + png.substr(afterHeader);
}

// Frames of a GIF, the pixels of each (all of one colour) coded for the decoder to read: each pair
// of pixels after a clear code, so that the codes stay three bits long.
struct GifFrame
{
    int left, top, width, height;
};

Bytes SubBlocks(const Bytes& data)
{
    Bytes out;
    for (size_t at = 0; at < data.size(); at += 255) {
        const Bytes block = data.substr(at, 255);
        out += Bytes(1, static_cast<char>(block.size())) + block;
    }
    return out + Bytes(1, '\0');
}

Bytes GifPixels(long long pixels)
{
    const unsigned kClear = 4, kEnd = 5;
    std::vector<unsigned> codes;
    for (long long n = 0; n < pixels; ++n) {
        if (n % 2 == 0) codes.push_back(kClear);
        codes.push_back(1);
    }
    codes.push_back(kEnd);
    Bytes packed((codes.size() * 3 + 7) / 8, '\0');
    for (size_t n = 0; n < codes.size(); ++n)
        for (int bit = 0; bit < 3; ++bit)
            if (codes[n] & (1u << bit)) packed[(n * 3 + bit) / 8] |= static_cast<char>(1 << ((n * 3 + bit) % 8));
    return Bytes(1, 2) + SubBlocks(packed);
}

// A GIF of that screen and a colour table of four colours, its frames' data as `data` gives it.
Bytes Gif(int width, int height, const std::vector<GifFrame>& frames, Bytes (*data)(const GifFrame&))
{
    Bytes gif = "GIF89a" + Little(width, 2) + Little(height, 2) + Bytes(1, '\x81') + Bytes(2, '\0') + Bytes(12, '\x80');
    for (const GifFrame& frame : frames)
        gif += Bytes("\x21\xF9\x04\x04\x0A\0\0\0", 8) + "\x2C" + Little(frame.left, 2) + Little(frame.top, 2) +
               Little(frame.width, 2) + Little(frame.height, 2) + Bytes(1, '\0') + data(frame);
    return gif + "\x3B";
}
Bytes SoundFrameData(const GifFrame& frame) { return GifPixels(static_cast<long long>(frame.width) * frame.height); }
Bytes NoFrameData(const GifFrame&) { return Bytes(1, 2) + SubBlocks(Bytes("\x2C", 1)); }

// A JPEG of one component whose frame header is `frame` (a baseline or progressive one), then
// `scans` scans each of `data`, and `more` before its end.
Bytes JpegOfScans(BYTE frame, unsigned width, unsigned height, int scans, const Bytes& data, const Bytes& more = "")
{
    Bytes out = Bytes("\xFF\xD8\xFF", 3) + Bytes(1, static_cast<char>(frame)) + Big(11, 2) + Bytes(1, 8) + Big(height, 2) +
                Big(width, 2) + Bytes("\x01\x01\x11\x00", 4);
    for (int n = 0; n < scans; ++n) out += Bytes("\xFF\xDA", 2) + Big(8, 2) + Bytes("\x01\x01\x00\x01\x3F\x00", 6) + data;
    return out + more + Bytes("\xFF\xD9", 2);
}

// A page of a little-endian TIFF: its size, compression and strips (or tiles of that side), as
// many as given with the bytes each claims.
struct TiffPage
{
    unsigned long width, length, compression;
    unsigned long tileSide;  // 0: strips
    unsigned long piecesGiven, bytesEach;
};

// The pages in turn, each directory followed by its pieces' offsets and counts; the last page's
// next directory is `lastNext` (0: none).
Bytes Tiff(const std::vector<TiffPage>& pages, unsigned long lastNext = 0)
{
    Bytes tiff = "II*" + Bytes(1, '\0') + Little(8, 4);
    for (size_t n = 0; n < pages.size(); ++n) {
        const TiffPage& page = pages[n];
        const unsigned long at = static_cast<unsigned long>(tiff.size()), entries = 8;
        const unsigned long arrays = at + 2 + entries * 12 + 4, pieces = page.piecesGiven;
        const unsigned long rows = page.tileSide ? 0 : (page.length + pieces - 1) / pieces;
        const unsigned long offsetsAt = pieces > 1 ? arrays : 8, countsAt = pieces > 1 ? arrays + 4 * pieces : page.bytesEach;
        const Bytes sizeEntries = page.tileSide ? TiffEntry(322, 4, page.tileSide) + TiffEntry(323, 4, page.tileSide)
                                                : TiffEntry(278, 4, rows) + TiffEntry(262, 3, 1);
        const unsigned offsetsTag = page.tileSide ? 324 : 273, countsTag = page.tileSide ? 325 : 279;
        tiff += Little(entries, 2) + TiffEntry(256, 4, page.width) + TiffEntry(257, 4, page.length) + TiffEntry(258, 3, 8) +
                TiffEntry(259, 3, page.compression) + sizeEntries + Little(offsetsTag, 2) + Little(4, 2) + Little(pieces, 4) +
                Little(offsetsAt, 4) + Little(countsTag, 2) + Little(4, 2) + Little(pieces, 4) + Little(countsAt, 4);
        const unsigned long next = n + 1 < pages.size() ? arrays + (pieces > 1 ? 8 * pieces : 0) : lastNext;
        tiff += Little(next, 4);
        if (pieces > 1) {
            for (unsigned long p = 0; p < pieces; ++p) tiff += Little(8, 4);
            for (unsigned long p = 0; p < pieces; ++p) tiff += Little(page.bytesEach, 4);
        }
    }
    return tiff;
}

class PictureHeaderTest : public testing::Test
{
protected:
    void SetUp() override { folder = TestPaths::MakeTempFolder("pictureheader"); }
    void TearDown() override { TestPaths::RemoveTree(folder); }

    CString Write(const char* name, const Bytes& bytes)
    {
        const CString path = folder + "\\" + name;
        EXPECT_TRUE(TestPaths::WriteFileBytes(path, bytes.data(), static_cast<int>(bytes.size())));
        return path;
    }
    // A 37 x 23 picture as GDI+ saves it in that format.
    CString Encoded(const char* name, const wchar_t* mimeType)
    {
        const CString path = folder + "\\" + name;
        Gdiplus::Bitmap bitmap(37, 23, PixelFormat32bppARGB);
        const CLSID encoder = PngWriter::EncoderOf(mimeType);
        EXPECT_EQ(Gdiplus::Ok, bitmap.Save(Wide(path).c_str(), &encoder, nullptr)) << name;
        return path;
    }
    // The picture as GDI+ decodes it.
    static std::unique_ptr<Gdiplus::Bitmap> Decoded(const CString& path)
    {
        return std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap::FromFile(Wide(path).c_str()));
    }
    static std::wstring Wide(const CString& path)
    {
        wchar_t wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
        return wide;
    }
    Bytes Read(const CString& path)
    {
        HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        Bytes bytes(GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(file);
        return bytes;
    }

    CString folder;
};

struct Expected
{
    CPictureHeader::Format format;
    int width, height;
};

void ExpectHeader(const CPictureHeader& header, const Expected& expected)
{
    EXPECT_EQ(expected.format, header.GetFormat());
    EXPECT_EQ(expected.width, header.GetWidth());
    EXPECT_EQ(expected.height, header.GetHeight());
}

} // namespace

TEST_F(PictureHeaderTest, EveryFormatGdiplusWritesGivesItsSize)
{
    struct Case
    {
        const char* name;
        const wchar_t* mimeType;
        CPictureHeader::Format format;
    } cases[] = {
        { "a.png", L"image/png", CPictureHeader::Png },    { "a.jpg", L"image/jpeg", CPictureHeader::Jpeg },
        { "a.gif", L"image/gif", CPictureHeader::Gif },    { "a.bmp", L"image/bmp", CPictureHeader::Bmp },
        { "a.tif", L"image/tiff", CPictureHeader::Tiff },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Encoded(c.name, c.mimeType);
        const CPictureHeader header = CPictureHeader::OfFile(path);
        ExpectHeader(header, { c.format, 37, 23 });
        EXPECT_TRUE(header.IsWithin(kSkinPictureLimit));
        EXPECT_TRUE(CPictureHeader::FileIsWithin(path, kSkinPictureLimit));
    }
}

TEST_F(PictureHeaderTest, IconsMetafilesAndResources)
{
    const Bytes png = Read(Encoded("icon.png", L"image/png"));
    // The larger of the directory's size and the picture's own.
    ExpectHeader(CPictureHeader::OfFile(Write("png.ico", IconFile({ { 37, png } }))), { CPictureHeader::Icon, 37, 37 });
    // A DIB's height counts its mask below its colours.
    ExpectHeader(CPictureHeader::OfFile(Write("dib.ico", IconFile({ { 16, InfoHeader(16, 32) }, { 32, InfoHeader(32, 64) } }))),
                 { CPictureHeader::Icon, 32, 32 });
    ExpectHeader(CPictureHeader::OfFile(Write("lying.ico", IconFile({ { 16, PngStart(16384, 16384) } }))),
                 { CPictureHeader::Icon, 16384, 16384 });

    HDC metafile = CreateEnhMetaFileA(nullptr, folder + "\\a.emf", nullptr, nullptr);
    Rectangle(metafile, 0, 0, 50, 40);
    DeleteEnhMetaFile(CloseEnhMetaFile(metafile));
    const CPictureHeader emf = CPictureHeader::OfFile(folder + "\\a.emf");
    EXPECT_EQ(CPictureHeader::Metafile, emf.GetFormat());
    EXPECT_TRUE(emf.IsWithin(kSkinPictureLimit)) << "its size is checked once it is loaded";

    const Bytes dib = InfoHeader(40, -30) + Bytes(40 * 30 * 4, '\0');
    ExpectHeader(CPictureHeader::OfResource(dib.data(), static_cast<DWORD>(dib.size())), { CPictureHeader::Bmp, 40, 30 });
    ExpectHeader(CPictureHeader::OfResource(png.data(), static_cast<DWORD>(png.size())), { CPictureHeader::Png, 37, 23 });
    EXPECT_EQ(CPictureHeader::Unknown, CPictureHeader::OfResource(dib.data(), 10).GetFormat()) << "cut short";
}

// Each format claiming a size past the limit, and the limit's own edges.
TEST_F(PictureHeaderTest, HugeSizesAreReadAndRefused)
{
    ASSERT_TRUE(PictureFiles::WritePlainPng(folder + "\\huge.png", 16384, 16384, RGB(0, 0, 255)));
    ASSERT_TRUE(PictureFiles::WritePlainBitmap(folder + "\\huge.bmp", 16384, 16384, RGB(0, 0, 255)));
    struct Case
    {
        const char* name;
        CString path;
        Expected expected;
    } cases[] = {
        { "PNG", folder + "\\huge.png", { CPictureHeader::Png, 16384, 16384 } },
        { "BMP", folder + "\\huge.bmp", { CPictureHeader::Bmp, 16384, 16384 } },
        { "top-down BMP", Write("down.bmp", "BM" + Bytes(12, '\0') + InfoHeader(9000, -9000)), { CPictureHeader::Bmp, 9000, 9000 } },
        { "JPEG", Write("huge.jpg", Jpeg(3, 16384, 16384)), { CPictureHeader::Jpeg, 16384, 16384 } },
        { "GIF: an image beyond its screen",
          Write("huge.gif", "GIF89a" + Little(100, 2) + Little(100, 2) + Bytes(3, '\0') + "\x21\xF9" + Bytes(1, 4) +
                                Bytes(4, '\0') + Bytes(1, '\0') + "\x2C" + Little(0, 4) + Little(20000, 2) + Little(10, 2) + Bytes(1, '\0')),
          { CPictureHeader::Gif, 20000, 100 } },
        { "TIFF", Write("huge.tif", "II*" + Bytes(1, '\0') + Little(8, 4) + Little(2, 2) + Little(256, 2) + Little(3, 2) +
                                        Little(1, 4) + Little(16384, 4) + Little(257, 2) + Little(4, 2) + Little(1, 4) +
                                        Little(70000, 4)),
          { CPictureHeader::Tiff, 16384, 70000 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPictureHeader header = CPictureHeader::OfFile(c.path);
        ExpectHeader(header, c.expected);
        EXPECT_FALSE(header.IsWithin(kSkinPictureLimit));
    }
    EXPECT_TRUE(CPictureHeader::SizeIsWithin(4096, 1024, kSkinPictureLimit));
    EXPECT_FALSE(CPictureHeader::SizeIsWithin(4097, 1, kSkinPictureLimit));
    EXPECT_FALSE(CPictureHeader::SizeIsWithin(2048, 2049, kSkinPictureLimit));
    EXPECT_TRUE(CPictureHeader::SizeIsWithin(9000, 7000, kPhotoLimit));
    EXPECT_FALSE(CPictureHeader::SizeIsWithin(16384, 16384, kPhotoLimit));
}

TEST_F(PictureHeaderTest, WhatIsNoPictureIsRefused)
{
    const CString cases[] = {
        folder + "\\missing.png",
        Write("empty.png", ""),
        Write("text.png", "This is a text, not a picture."),
        Write("cut.png", PngStart(10, 10).substr(0, 20)),
        Write("zero.png", PngStart(0, 10)),
        Write("long.jpg", Jpeg(5000, 10, 10)),  // more segments before its frame than are read
        Write("none.ico", IconFile({})),
        Write("badimage.ico", IconFile({ { 16, "not an image at all" } })),
        Write("noimage.gif", "GIF89a" + Little(10, 2) + Little(10, 2) + Bytes(3, '\0') + "\x3B"),
    };
    for (const CString& path : cases) {
        SCOPED_TRACE(static_cast<const char*>(path));
        const CPictureHeader header = CPictureHeader::OfFile(path);
        EXPECT_EQ(CPictureHeader::Unknown, header.GetFormat());
        EXPECT_FALSE(header.IsWithin(kPhotoLimit));
    }
    EXPECT_EQ(CPictureHeader::Png, CPictureHeader::OfFile(Write("short.png", PngStart(10, 10))).GetFormat())
        << "the header alone is enough";
}

// The decoder reads the first of two entries giving one size; a check that read the last let
// through a picture of any size.
TEST_F(PictureHeaderTest, ATiffIsTakenAtTheSizeItsDecoderReadsOrRefused)
{
    struct Case
    {
        const char* name;
        std::vector<Bytes> sizeEntries;
    } cases[] = {
        { "width given twice", { TiffEntry(256, 3, 37), TiffEntry(256, 3, 4), TiffEntry(257, 3, 23) } },
        { "length given twice", { TiffEntry(256, 4, 37), TiffEntry(257, 4, 23), TiffEntry(257, 3, 3) } },
        { "both twice, as a long then a short",
          { TiffEntry(256, 4, 37), TiffEntry(256, 3, 4), TiffEntry(257, 4, 23), TiffEntry(257, 3, 3) } },
        { "once each", { TiffEntry(256, 3, 37), TiffEntry(257, 4, 23) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write("twice.tif", GreyTiff(c.sizeEntries, 37 * 23));
        const std::unique_ptr<Gdiplus::Bitmap> decoded = Decoded(path);
        ASSERT_EQ(Gdiplus::Ok, decoded->GetLastStatus());
        const CPictureHeader header = CPictureHeader::OfFile(path);
        if (header.GetFormat() != CPictureHeader::Unknown)
            ExpectHeader(header, { CPictureHeader::Tiff, static_cast<int>(decoded->GetWidth()),
                                   static_cast<int>(decoded->GetHeight()) });
    }
    EXPECT_EQ(CPictureHeader::Tiff, CPictureHeader::OfFile(folder + "\\twice.tif").GetFormat()) << "a size given once is read";
    const Bytes huge = GreyTiff({ TiffEntry(256, 4, 16384), TiffEntry(257, 4, 16384), TiffEntry(256, 3, 4),
                                  TiffEntry(257, 3, 4) }, 16);
    EXPECT_FALSE(CPictureHeader::OfFile(Write("huge.tif", huge)).IsWithin(kSkinPictureLimit));
}

// The decoder inflates all of a PNG's image data, past its last row, before it is done: data
// that inflates far past what the picture needs would hold the thread whatever its size says.
TEST_F(PictureHeaderTest, PngDataBeyondWhatItsSizeNeedsIsRefused)
{
    struct Case
    {
        PngLayout layout;
        size_t chunkSize;
    } layouts[] = {
        { { 13, 7, 1, 0, false }, 8192 }, { { 9, 9, 16, 0, true }, 7 },    { { 1, 1, 8, 2, true }, 1 },
        { { 37, 23, 4, 3, true }, 100 },  { { 3, 17, 8, 4, false }, 3 },  { { 37, 23, 16, 6, true }, 8192 },
        { { 64, 64, 8, 6, false }, 8192 }, { { 3, 2, 2, 3, true }, 1 },
    };
    for (const Case& c : layouts) {
        const PngLayout& layout = c.layout;
        SCOPED_TRACE(testing::Message() << layout.width << " x " << layout.height << ", " << layout.bitDepth
                                        << " bits, colour type " << layout.colourType << (layout.interlaced ? ", interlaced" : ""));
        const Bytes rows = ZeroRows(layout);
        const CString path = Write("sound.png", Png(layout, Deflated(rows), c.chunkSize));
        const std::unique_ptr<Gdiplus::Bitmap> decoded = Decoded(path);
        ASSERT_EQ(Gdiplus::Ok, decoded->GetLastStatus());
        EXPECT_EQ(static_cast<UINT>(layout.width), decoded->GetWidth());
        EXPECT_TRUE(CPictureHeader::FileIsWithin(path, kSkinPictureLimit));
        EXPECT_FALSE(CPictureHeader::FileIsWithin(Write("more.png", Png(layout, Deflated(rows + Bytes(rows.size() * 3, '\0')),
                                                                          c.chunkSize)),
                                                    kSkinPictureLimit));
    }

    const PngLayout small = { 64, 64, 8, 6, false };
    const Bytes deflated = Deflated(ZeroRows(small)), sound = Png(small, deflated, 8192);
    // Blocks of no data, each the byte of its type and the lengths 0 and ~0, before the rows.
    Bytes emptyBlocks, emptyChunks;
    for (int n = 0; n < 400000; ++n) emptyBlocks += Bytes("\0\0\0\xFF\xFF", 5);
    for (int n = 0; n < 1000; ++n) emptyChunks += PngChunk("IDAT", "");
    const size_t afterHeader = 33, beforeEnd = sound.size() - 12;
    struct Hostile
    {
        const char* name;
        Bytes png;
    } hostile[] = {
        { "data inflating to 16 MB", Png(small, Deflated(Bytes(16 << 20, '\0')), 8192) },
        { "2 MB of blocks of no data", Png(small, deflated.substr(0, 2) + emptyBlocks + deflated.substr(2), 65536) },
        { "1,000 chunks of no data after its data", sound.substr(0, beforeEnd) + emptyChunks + sound.substr(beforeEnd) },
        { "a chunk of 2 MB of its own",
          sound.substr(0, afterHeader) + PngChunk("prVt", Bytes(2 << 20, 'x')) + sound.substr(afterHeader) },
    };
    for (const Hostile& h : hostile) {
        SCOPED_TRACE(h.name);
        const CString path = Write("hostile.png", h.png);
        EXPECT_FALSE(CPictureHeader::FileIsWithin(path, kSkinPictureLimit));
        EXPECT_FALSE(CPictureHeader::FileIsWithin(path, kPhotoLimit));
        EXPECT_FALSE(CPictureHeader::FileIsWithin(Write("hostile.ico", IconFile({ { 64, h.png } })), kSkinPictureLimit));
        EXPECT_FALSE(CPictureHeader::ResourceIsWithin(h.png.data(), static_cast<DWORD>(h.png.size()), kSkinPictureLimit));
        ExpectHeader(CPictureHeader::OfFile(path), { CPictureHeader::Png, 64, 64 });  // its size alone is as it says
    }
}

// The decoder inflates every compressed text and colour profile too: one text of 1 MB could
// inflate to nearly 1 GB, held to 1 MB each, to what the picture's size needs, and to 64 MB in a
// file.
TEST_F(PictureHeaderTest, PngCompressedTextsAreWeighed)
{
    const Bytes mega(1 << 20, 'a'), past = mega + "a", half(1 << 19, 'a');
    Bytes texts;
    for (int n = 0; n < 65; ++n) texts += CompressedText(mega);
    struct Case
    {
        const char* name;
        Bytes chunks;
        bool within;
    } cases[] = {
        { "a text of 1 MB", CompressedText(mega), true },
        { "texts and a profile of 1 MB in all", CompressedText(Bytes(16384, 'a')) + InternationalText(half, true) + Profile(half), true },
        { "two texts of 1 MB", CompressedText(mega) + CompressedText(mega), false },
        { "a plain international text", InternationalText(Bytes(20000, 'a'), false), true },
        { "a text inflating past 1 MB", CompressedText(past), false },
        { "an international text inflating past 1 MB", InternationalText(past, true), false },
        { "a profile inflating past 1 MB", Profile(past), false },
        { "65 texts of 1 MB", texts, false },
        { "a keyword without its end", PngChunk("zTXt", Bytes(100, 'k')), false },
        { "an international text cut after its keyword", PngChunk("iTXt", Bytes("Comment\0", 8)), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes png = PngCarrying(64, c.chunks);
        const CString path = Write("texts.png", png);
        EXPECT_EQ(c.within, !!CPictureHeader::FileIsWithin(path, kSkinPictureLimit));
        EXPECT_EQ(c.within, !!CPictureHeader::ResourceIsWithin(png.data(), static_cast<DWORD>(png.size()), kSkinPictureLimit));
        if (c.within) {
            EXPECT_EQ(Gdiplus::Ok, Decoded(path)->GetLastStatus());
        }
    }
}

// Each image of an icon file is weighed once however many entries name it, and its images'
// pixels and texts are counted together.
TEST_F(PictureHeaderTest, IconImagesAreWeighedOnceAndTogether)
{
    const Bytes side256 = PngCarrying(256, ""), withText = PngCarrying(16, CompressedText(Bytes(1 << 20, 'a')));
    auto sameImage = [](const Bytes& image, int entries) {
        Bytes directory = Little(0, 2) + Little(1, 2) + Little(entries, 2);
        for (int n = 0; n < entries; ++n)
            directory += Bytes("\x10\x10\0\0", 4) + Little(1, 2) + Little(32, 2) + Little(static_cast<unsigned long>(image.size()), 4) +
                         Little(6 + 16 * entries, 4);
        return directory + image;
    };
    auto distinctImages = [](const Bytes& image, int count, int claimed) {
        return IconFile(std::vector<std::pair<int, Bytes>>(count, { claimed, image }));
    };
    struct Case
    {
        const char* name;
        Bytes icon;
        bool within;
    } cases[] = {
        { "256 entries naming one image with a text of 1 MB", sameImage(withText, 256), true },
        { "65 images each with a text of 1 MB", distinctImages(withText, 65, 16), false },
        { "64 images of 256 x 256", distinctImages(side256, 64, 0), true },
        { "65 images of 256 x 256", distinctImages(side256, 65, 0), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.within, !!CPictureHeader::FileIsWithin(Write("images.ico", c.icon), kSkinPictureLimit));
    }
}

// The decoder reads every frame of a GIF, not only the one its header shows.
TEST_F(PictureHeaderTest, EveryGifFrameIsWeighed)
{
    const std::vector<GifFrame> sound(5, { 8, 8, 48, 48 });
    const Bytes soundGif = Gif(64, 64, sound, SoundFrameData);
    const CString soundPath = Write("sound.gif", soundGif);
    EXPECT_TRUE(CPictureHeader::FileIsWithin(soundPath, kSkinPictureLimit));
    const std::unique_ptr<Gdiplus::Bitmap> decoded = Decoded(soundPath);
    ASSERT_EQ(Gdiplus::Ok, decoded->GetLastStatus());
    EXPECT_EQ(5u, decoded->GetFrameCount(&Gdiplus::FrameDimensionTime));

    std::vector<GifFrame> large(1, { 0, 0, 16, 16 });
    large.insert(large.end(), 60, { 0, 0, 4000, 4000 });
    struct Case
    {
        const char* name;
        Bytes gif;
    } cases[] = {
        { "60 frames of 4000 x 4000 after one of 16 x 16", Gif(16, 16, large, NoFrameData) },
        { "two frames within the limit, past it together", Gif(16, 16, { { 0, 0, 16, 16 }, { 0, 0, 2048, 1536 }, { 0, 0, 2048, 1536 } }, NoFrameData) },
        { "a frame past the limit's side", Gif(16, 16, { { 0, 0, 16, 16 }, { 4090, 0, 16, 16 } }, NoFrameData) },
        { "data beyond what its frames need",
          Gif(16, 16, { { 0, 0, 16, 16 } }, [](const GifFrame&) { return Bytes(1, 2) + SubBlocks(Bytes(2 << 20, 'x')); }) },
        { "a block the decoder does not know", soundGif.substr(0, soundGif.size() - 1) + "\x07\x3B" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write("hostile.gif", c.gif);
        EXPECT_EQ(CPictureHeader::Gif, CPictureHeader::OfFile(path).GetFormat());
        EXPECT_FALSE(CPictureHeader::FileIsWithin(path, kSkinPictureLimit));
    }
}

// The decoder reads every scan of a JPEG, passing over its components' blocks at each.
TEST_F(PictureHeaderTest, JpegScansAreCountedAndWeighed)
{
    // A scan's data may hold a 0xFF, followed by a zero, and restart markers.
    const Bytes data("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xD7\x78", 10);
    struct Case
    {
        const char* name;
        Bytes jpeg;
        bool within;
    } cases[] = {
        { "a progressive picture of ten scans", JpegOfScans(0xC2, 4096, 1024, 10, data), true },
        { "a small one of 300 scans", JpegOfScans(0xC2, 64, 64, 300, data), true },
        { "a small one of 301 scans", JpegOfScans(0xC2, 64, 64, 301, data), false },
        { "20,000 scans", JpegOfScans(0xC2, 4096, 1024, 20000, ""), false },
        { "40 scans over 4096 x 1024", JpegOfScans(0xC2, 4096, 1024, 40, data), false },
        { "a baseline one of 301 scans", JpegOfScans(0xC0, 16, 16, 301, ""), false },
        { "a second frame past the limit", JpegOfScans(0xC2, 64, 64, 1, data, JpegOfScans(0xC2, 16384, 16384, 1, "").substr(2)), false },
        { "data beyond what its frame needs", JpegOfScans(0xC0, 16, 16, 1, Bytes(5 << 20, 'x')), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write("scans.jpg", c.jpeg);
        EXPECT_EQ(c.within, !!CPictureHeader::FileIsWithin(path, kSkinPictureLimit));
    }
}

// The decoder reads every directory of a TIFF, and expands each strip or tile of a page whole.
TEST_F(PictureHeaderTest, TiffPagesStripsAndTilesAreWeighed)
{
    const TiffPage small = { 37, 23, 1, 0, 1, 37 * 23 };
    struct Case
    {
        const char* name;
        Bytes tiff;
        bool within;
    } cases[] = {
        { "two small pages", Tiff({ small, { 37, 23, 5, 0, 23, 40 } }), true },
        { "tiles", Tiff({ { 100, 100, 32773, 16, 49, 300 } }), true },
        { "a second page past the limit", Tiff({ small, { 4097, 16, 1, 0, 1, 4097 * 16 } }), false },
        { "pages each at the limit", Tiff({ { 2048, 2048, 5, 0, 1, 1000 }, { 2048, 2048, 5, 0, 1, 1000 } }), true },
        { "a strip claiming far more than its rows", Tiff({ { 37, 23, 5, 0, 1, 10 << 20 } }), false },
        { "fewer strips than its rows need", Tiff({ { 37, 23, 1, 0, 2, 37 } }).replace(8 + 2 + 4 * 12 + 8, 4, Little(1, 4)), false },
        { "a tile larger than the limit", Tiff({ { 16, 16, 1, 4096, 1, 100 } }), false },
        { "fewer tiles than its size needs", Tiff({ { 100, 100, 1, 16, 48, 256 } }), false },
        { "a JPEG page", Tiff({ { 37, 23, 7, 0, 1, 100 } }), false },
        { "pages in a loop", Tiff({ small, small }, 8), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Write("pages.tif", c.tiff);
        EXPECT_EQ(CPictureHeader::Tiff, CPictureHeader::OfFile(path).GetFormat());
        EXPECT_EQ(c.within, !!CPictureHeader::FileIsWithin(path, kSkinPictureLimit));
    }
}

// The pictures the product ships pass the check they are loaded through.
TEST_F(PictureHeaderTest, TheShippedPicturesAreWithin)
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
                EXPECT_TRUE(CPictureHeader::FileIsWithin(path, kSkinPictureLimit)) << static_cast<const char*>(path);
            }
        } while (FindNextFileA(find, &found));
        FindClose(find);
    };
    walk(TestPaths::FromUnixPath(KAVRI_APP_SOURCE));
    EXPECT_GT(pictures, 100);
}

// A bitmap whose pixels are held as a JPEG or a PNG holds what the check does not weigh.
TEST_F(PictureHeaderTest, ABitmapHoldingAnotherFormatIsRefused)
{
    auto dib = [](unsigned long compression) {
        Bytes info = InfoHeader(16, 16) + Bytes(16 * 16 * 4, '\0');
        return info.replace(16, 4, Little(compression, 4));
    };
    for (unsigned long compression : { 0ul, 3ul, 4ul, 5ul }) {
        SCOPED_TRACE(compression);
        const bool within = compression < 4;
        const Bytes resource = dib(compression);
        EXPECT_EQ(within, !!CPictureHeader::FileIsWithin(Write("held.bmp", "BM" + Bytes(12, '\0') + resource), kSkinPictureLimit));
        EXPECT_EQ(within, !!CPictureHeader::ResourceIsWithin(resource.data(), static_cast<DWORD>(resource.size()), kSkinPictureLimit));
    }
}
