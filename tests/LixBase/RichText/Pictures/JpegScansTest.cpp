// A JPEG handed to the decoder as the segments it draws from: its frame, tables and scans, and the
// fields that choose its colours; scans weighed against the limit and counted.
#include <gtest/gtest.h>
#include "DrawnPicture.h"
#include "ExtractedPicture.h"
#include "JpegScans.h"

using namespace PictureBytes;

namespace {

Bytes Segment(unsigned char kind, const Bytes& payload)
{
    return Bytes{ '\xFF', static_cast<char>(kind) } + Big(static_cast<unsigned long>(payload.size() + 2), 2) + payload;
}

// The segments of a JPEG in turn, from its first after the start of image: each marker's kind
// and where its segment begins.
std::vector<std::pair<unsigned char, size_t>> Segments(const Bytes& jpeg)
{
    std::vector<std::pair<unsigned char, size_t>> segments;
    for (size_t at = 2; at + 4 <= jpeg.size();) {
        const unsigned char kind = jpeg[at + 1];
        segments.push_back({ kind, at });
        if (kind == 0xDA) break;
        at += 2 + ((static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]));
    }
    return segments;
}

// The JPEG with its components named 4, 5 and 6 in its frame and scan: names the decoder does
// not take for those of YCbCr, so that the JFIF and Adobe segments choose its colours.
Bytes Renamed(Bytes jpeg)
{
    for (const auto& segment : Segments(jpeg)) {
        const size_t components = segment.second + (segment.first == 0xC0 ? 10 : 5);
        if (segment.first != 0xC0 && segment.first != 0xDA) continue;
        for (int n = 0; n < 3; ++n) jpeg[components + n * (segment.first == 0xC0 ? 3 : 2)] = static_cast<char>(4 + n);
    }
    return jpeg;
}

const Bytes kAdobeOfNoTransform = Segment(0xEE, Bytes("Adobe\0\x64\0\0\0\0\0", 12));

// A JPEG whose frame of three components is `width` x `height`, then `scans` scans each of
// `components` of them followed by `data` and `between`.
Bytes ScansOf(unsigned width, unsigned height, int scans, int components, const Bytes& data = "\x12\xFF\x00\x34\xFF\xD0",
              const Bytes& between = "")
{
    Bytes jpeg = "\xFF\xD8" + Segment(0xC2, "\x08" + Big(height, 2) + Big(width, 2) + "\x03" + Bytes("\x01\x11\0\x02\x11\0\x03\x11\0", 9));
    for (int n = 0; n < scans; ++n) {
        Bytes header(1, static_cast<char>(components));
        for (int c = 1; c <= components; ++c) header += static_cast<char>(c) + Bytes(1, '\0');
        jpeg += Segment(0xDA, header + Bytes("\0\x3F\0", 3)) + data + between;
    }
    return jpeg + "\xFF\xD9";
}

} // namespace

// The frame, tables and scans of a JPEG as GDI+ writes it are drawn from alone: comments, other
// application segments and what follows its end left out. The JFIF and Adobe segments that choose
// the colours of components not named as YCbCr's are kept.
TEST(JpegScansTest, TheSegmentsDrawnFromAreKept)
{
    const Bytes jpeg = Encoded(37, 23, L"image/jpeg");
    ASSERT_EQ(0xE0, static_cast<unsigned char>(jpeg[3])) << "written with a JFIF segment first";
    const Bytes jfif = jpeg.substr(2, Segments(jpeg)[1].second - 2), afterJfif = jpeg.substr(2 + jfif.size());
    const Bytes others = Segment(0xFE, "made by hand") + Segment(0xE1, "Exif" + Bytes(60000, 'x')) + Segment(0xE2, "ICC_PROFILE");
    struct Case
    {
        const char* name;
        Bytes jpeg;
    } cases[] = {
        { "as written", jpeg },
        { "with comments, metadata and more after its end", "\xFF\xD8" + others + jfif + others + afterJfif + "trailing" },
        { "an Adobe segment of no colour transform", Renamed("\xFF\xD8" + kAdobeOfNoTransform + afterJfif) },
        { "a JFIF segment before it", Renamed("\xFF\xD8" + jfif + kAdobeOfNoTransform + afterJfif) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDrawnAsFirstImage(JpegScans::DrawnInPlace, c.jpeg);
        const Bytes drawn = Extract(JpegScans::DrawnInPlace, c.jpeg).drawn;
        EXPECT_EQ(Bytes::npos, drawn.find("made by hand"));
        EXPECT_EQ(Bytes::npos, drawn.find("Exif"));
        EXPECT_EQ(Bytes::npos, drawn.find("trailing"));
        EXPECT_EQ(Bytes("\xFF\xD9"), drawn.substr(drawn.size() - 2));
    }
    // One cut short is handed to the decoder as short.
    const Bytes cutShort = jpeg.substr(0, jpeg.size() - 40);
    EXPECT_EQ(cutShort, Extract(JpegScans::DrawnInPlace, cutShort).drawn);
    // Without those segments the decoder draws other colours: keeping them matters.
    const auto pixels = [](const Bytes& file) { return PixelsOf(DecodedBytes(file).get()); };
    EXPECT_NE(pixels(Renamed("\xFF\xD8" + kAdobeOfNoTransform + afterJfif)), pixels(Renamed("\xFF\xD8" + afterJfif)));
    EXPECT_NE(pixels(Renamed("\xFF\xD8" + jfif + kAdobeOfNoTransform + afterJfif)),
              pixels(Renamed("\xFF\xD8" + kAdobeOfNoTransform + afterJfif)));
}

// The decoder passes over a scan's components at each scan: scans are counted, their components
// too, and their data held to what the frame needs; segments it does not draw from cost nothing.
TEST(JpegScansTest, ScansAreCountedAndWeighed)
{
    Bytes tables;
    for (int n = 0; n < 4096; ++n) tables += Segment(0xC4, Bytes(1, '\0') + Bytes(16, '\0'));
    const Bytes comments = Segment(0xFE, "a comment") + Segment(0xE1, "Exif" + Bytes(200, 'x'));
    // 4,096 segments left out, half of them after each of two scans.
    Bytes manyComments, halfOfThem;
    for (int n = 0; n < 2048; ++n) manyComments += comments;
    for (int n = 0; n < 1024; ++n) halfOfThem += comments;
    const Bytes small = ScansOf(64, 64, 1, 1);
    struct Case
    {
        const char* name;
        Bytes jpeg;
        bool taken;
    } cases[] = {
        { "ten scans over 4096 x 1024", ScansOf(4096, 1024, 10, 1), true },
        { "32 scans of one component over it", ScansOf(4096, 1024, 32, 1), true },
        { "33 scans of one component over it", ScansOf(4096, 1024, 33, 1), false },
        { "ten scans of three components over it", ScansOf(4096, 1024, 10, 3), true },
        { "eleven scans of three components over it", ScansOf(4096, 1024, 11, 3), false },
        { "300 scans of a small one", ScansOf(64, 64, 300, 1), true },
        { "301 scans of a small one", ScansOf(64, 64, 301, 1), false },
        { "4,096 comments and application segments between its scans", ScansOf(256, 256, 2, 1, "\x12", halfOfThem), true },
        { "4,096 left out and a fill byte", ScansOf(256, 256, 1, 1, "\x12", manyComments + "\xFF"), false },
        { "4,095 of them and a restart between segments", ScansOf(256, 256, 1, 1, "\x12", manyComments.substr(13) + "\xFF\xD0"), true },
        { "4,096 left out and a restart between segments", ScansOf(256, 256, 1, 1, "\x12", manyComments + "\xFF\xD0"), false },
        { "4,096 tables", small.substr(0, 2) + tables + small.substr(2), false },
        { "a scan of five components", ScansOf(64, 64, 1, 5), false },
        { "a second frame", small.substr(0, small.size() - 2) + small.substr(2), false },
        { "a second start of image", small.substr(0, small.size() - 2) + small, false },
        { "a scan before its frame", "\xFF\xD8" + small.substr(small.find("\xFF\xDA")), false },
        { "no scan", small.substr(0, small.find("\xFF\xDA")) + "\xFF\xD9", false },
        { "data beyond what its frame needs", ScansOf(16, 16, 1, 1, Bytes(5 << 20, 'x')), false },
        // Twice a byte a sample and room for tables: 1.5 MB and 4 MB for three components of 512 x 512.
        { "data within what its samples need", ScansOf(512, 512, 1, 3, Bytes(5400000, 'x')), true },
        { "data past what its samples need", ScansOf(512, 512, 1, 3, Bytes(5800000, 'x')), false },
        { "a segment cut short", small.substr(0, 2) + Segment(0xDB, Bytes(100, '\0')).substr(0, 50), false },
    };
    PictureFolder files("jpegscans");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Extracted extracted = Extract(JpegScans::DrawnInPlace, c.jpeg);
        EXPECT_EQ(c.taken, !!extracted.taken);
        if (c.taken) {
            EXPECT_EQ(Bytes::npos, extracted.drawn.find("a comment"));
        }
        // Read from a file, what is left out is passed over unread: the same answer.
        EXPECT_EQ(c.taken, !CDrawnPicture::OfFile(files.Write("case.jpg", c.jpeg), kSkinPictureLimit).IsEmpty());
    }
}
