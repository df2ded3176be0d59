#include "DrawnPicture.h"
#include <gtest/gtest.h>
#include <objidl.h>
#include <memory>
#include "PngWriter.h"

namespace DrawnPicture {

Bytes Little(unsigned long value, int count)
{
    Bytes out;
    for (int n = 0; n < count; ++n) out += static_cast<char>((value >> (8 * n)) & 0xFF);
    return out;
}

Bytes Big(unsigned long value, int count)
{
    Bytes out;
    for (int n = count - 1; n >= 0; --n) out += static_cast<char>((value >> (8 * n)) & 0xFF);
    return out;
}

namespace {

// A stream over a copy of the bytes, which GDI+ reads as long as its bitmap lives.
IStream* StreamOf(const Bytes& file)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, file.size());
    if (!memory) return nullptr;
    memcpy(GlobalLock(memory), file.data(), file.size());
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) GlobalFree(memory);
    return stream;
}

UINT FramesOf(Gdiplus::Bitmap& bitmap)
{
    const UINT frames = bitmap.GetFrameCount(&Gdiplus::FrameDimensionTime);
    return frames ? frames : bitmap.GetFrameCount(&Gdiplus::FrameDimensionPage);
}

} // namespace

Pixels Decoded(const Bytes& file)
{
    Pixels pixels;
    IStream* stream = StreamOf(file);
    if (!stream) return pixels;
    {
        std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
        pixels.status = bitmap ? bitmap->GetLastStatus() : Gdiplus::OutOfMemory;
        if (pixels.status == Gdiplus::Ok) {
            pixels.width = bitmap->GetWidth();
            pixels.height = bitmap->GetHeight();
            pixels.frames = FramesOf(*bitmap);
            Gdiplus::BitmapData data = {};
            Gdiplus::Rect whole(0, 0, pixels.width, pixels.height);
            pixels.status = bitmap->LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data);
            if (pixels.status == Gdiplus::Ok) {
                for (UINT y = 0; y < pixels.height; ++y) {
                    const auto* row = reinterpret_cast<const Gdiplus::ARGB*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
                    pixels.argb.insert(pixels.argb.end(), row, row + pixels.width);
                }
                bitmap->UnlockBits(&data);
            }
        }
    }
    stream->Release();
    return pixels;
}

Bytes Encoded(int width, int height, const wchar_t* mimeType)
{
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(static_cast<BYTE>(255 - x), static_cast<BYTE>(x * 7), static_cast<BYTE>(y * 11),
                                                 static_cast<BYTE>(x * y)));
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return "";
    const CLSID encoder = PngWriter::EncoderOf(mimeType);
    Bytes file;
    STATSTG stat = {};
    if (bitmap.Save(stream, &encoder, nullptr) == Gdiplus::Ok && SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME))) {
        file.resize(static_cast<size_t>(stat.cbSize.QuadPart));
        const LARGE_INTEGER start = {};
        ULONG read = 0;
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        stream->Read(&file[0], static_cast<ULONG>(file.size()), &read);
    }
    stream->Release();
    return file;
}

Extracted Extract(Extractor extractor, const Bytes& file, const PictureLimit& limit)
{
    std::vector<BYTE> drawn;
    const BOOL taken = extractor(reinterpret_cast<const BYTE*>(file.data()), file.size(), limit, &drawn);
    return { taken, Bytes(drawn.begin(), drawn.end()) };
}

void ExpectDrawnAsFirstImage(Extractor extractor, const Bytes& file, const Bytes& sameAs)
{
    const Extracted extracted = Extract(extractor, file);
    ASSERT_TRUE(extracted.taken);
    const Pixels original = Decoded(sameAs), drawn = Decoded(extracted.drawn);
    ASSERT_EQ(Gdiplus::Ok, original.status);
    ASSERT_EQ(Gdiplus::Ok, drawn.status);
    EXPECT_EQ(1u, drawn.frames);
    EXPECT_EQ(original.width, drawn.width);
    EXPECT_EQ(original.height, drawn.height);
    EXPECT_TRUE(original.argb == drawn.argb) << "the drawn image's pixels differ from the original's first";
}

} // namespace DrawnPicture
