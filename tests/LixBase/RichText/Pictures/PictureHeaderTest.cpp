// The size of a picture read from its header: every format GDI+ writes, icons and metafiles,
// headers made to claim huge sizes or to lie, and files that are no picture.
#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "DrawnPicture.h"
#include "PictureBytes.h"
#include "PictureFiles.h"
#include "PictureHeader.h"
#include "PngWriter.h"
#include "TestPaths.h"

namespace {

using namespace PictureBytes;

// The start of a PNG: its signature and header chunk (the checksum is not read).
Bytes PngStart(unsigned long width, unsigned long height)
{
    return Bytes("\x89PNG\r\n\x1a\n", 8) + Big(13, 4) + "IHDR" + Big(width, 4) + Big(height, 4) + Bytes(9, '\0');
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

class PictureHeaderTest : public testing::Test
{
protected:
    CString Write(const char* name, const Bytes& bytes) { return files.Write(name, bytes); }
    // A 37 x 23 picture as GDI+ saves it in that format.
    CString Encoded(const char* name, const wchar_t* mimeType)
    {
        const CString path = files.Path(name);
        Gdiplus::Bitmap bitmap(37, 23, PixelFormat32bppARGB);
        const CLSID encoder = PngWriter::EncoderOf(mimeType);
        EXPECT_EQ(Gdiplus::Ok, bitmap.Save(Wide(path).c_str(), &encoder, nullptr)) << name;
        return path;
    }

    PictureFolder files{ "pictureheader" };
    const CString folder = files.path;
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

// Whether the check takes the file's picture for a use of that limit.
bool Taken(const CString& path, const PictureLimit& limit)
{
    return !CDrawnPicture::OfFile(path, limit).IsEmpty();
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
        // Wine's GIF encoder writes a frame of no data, which its decoder refuses too.
        const std::unique_ptr<Gdiplus::Bitmap> decoded = DecodedFile(path);
        EXPECT_EQ(decoded->GetLastStatus() == Gdiplus::Ok, Taken(path, kSkinPictureLimit));
    }
}

TEST_F(PictureHeaderTest, IconsMetafilesAndResources)
{
    const Bytes png = ReadBytes(Encoded("icon.png", L"image/png"));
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
        const std::unique_ptr<Gdiplus::Bitmap> decoded = DecodedFile(path);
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
