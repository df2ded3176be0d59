#include "ExtractedPicture.h"
#include <gtest/gtest.h>
#include <memory>

namespace PictureBytes {

namespace {

// Its frames of time for a GIF, its pages for a TIFF.
UINT FramesOf(Gdiplus::Bitmap& bitmap)
{
    const UINT frames = bitmap.GetFrameCount(&Gdiplus::FrameDimensionTime);
    return frames ? frames : bitmap.GetFrameCount(&Gdiplus::FrameDimensionPage);
}

} // namespace

Extracted Extract(Extractor extractor, const Bytes& file, const PictureLimit& limit)
{
    std::vector<BYTE> drawn(file.begin(), file.end());
    const BOOL taken = extractor(&drawn, limit);
    return { taken, Bytes(drawn.begin(), drawn.end()) };
}

void ExpectDrawnAsFirstImage(Extractor extractor, const Bytes& file, const Bytes& sameAs)
{
    const Extracted extracted = Extract(extractor, file);
    ASSERT_TRUE(extracted.taken);
    const std::unique_ptr<Gdiplus::Bitmap> original = DecodedBytes(sameAs), drawn = DecodedBytes(extracted.drawn);
    ASSERT_TRUE(original && original->GetLastStatus() == Gdiplus::Ok);
    ASSERT_TRUE(drawn && drawn->GetLastStatus() == Gdiplus::Ok);
    EXPECT_EQ(1u, FramesOf(*drawn));
    EXPECT_EQ(PixelsOf(original.get()), PixelsOf(drawn.get())) << "the drawn image's pixels differ from the original's first";
}

} // namespace PictureBytes
