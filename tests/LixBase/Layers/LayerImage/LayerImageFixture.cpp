#include "LayerImageFixture.h"
#include <vector>
#include "PngWriter.h"
#include "TestPaths.h"

using namespace Gdiplus;

namespace {

bool FindPngEncoder(CLSID* clsid)
{
    UINT count = 0, size = 0;
    GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    ImageCodecInfo* codecs = (ImageCodecInfo*)buffer.data();
    GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; i++)
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

} // namespace

void LayerImageTest::SetUp()
{
    m_folder = TestPaths::MakeTempFolder("layerimage");
}

void LayerImageTest::TearDown()
{
    TestPaths::RemoveTree(m_folder);
}

CString LayerImageTest::MakeImage(const char* name, int width, int height,
                                  const std::function<ARGB(int, int)>& pixel)
{
    Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            bitmap.SetPixel(x, y, Color(pixel(x, y)));
    CString path = m_folder + "\\" + name;
    WCHAR widePath[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH);
    CLSID png;
    EXPECT_TRUE(FindPngEncoder(&png));
    EXPECT_EQ(Ok, bitmap.Save(widePath, &png, nullptr));
    return path;
}

CString LayerImageTest::MakeSolidImage(const char* name, int width, int height, ARGB color)
{
    return MakeImage(name, width, height, [color](int, int) { return color; });
}

ARGB PixelAt(const CLayerImage& image, int x, int y)
{
    Color color;
    image.GetBitmap()->GetPixel(x, y, &color);
    return color.GetValue();
}

int AlphaAt(const CLayerImage& image, int x, int y)
{
    return Channel(PixelAt(image, x, y), 24);
}

PixelBox MatchingBounds(Bitmap* bitmap, const std::function<bool(ARGB)>& match)
{
    PixelBox box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int width = (int)bitmap->GetWidth(), height = (int)bitmap->GetHeight();
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            Color color;
            bitmap->GetPixel(x, y, &color);
            if (!match(color.GetValue()))
                continue;
            box.left = x < box.left ? x : box.left;
            box.top = y < box.top ? y : box.top;
            box.right = x + 1 > box.right ? x + 1 : box.right;
            box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
        }
    return box.right < 0 ? PixelBox{0, 0, 0, 0} : box;
}

PixelBox OpaqueBounds(const CLayerImage& image, int alphaAbove)
{
    return MatchingBounds(image.GetBitmap(),
                          [alphaAbove](ARGB value) { return Channel(value, 24) > alphaAbove; });
}

void SavePicture(const char* fileName, const CLayerImage& image)
{
    Bitmap* bitmap = image.GetBitmap();
    ASSERT_NE(nullptr, bitmap);
    int width = (int)bitmap->GetWidth(), height = (int)bitmap->GetHeight();
    std::vector<DWORD> pixels(width * height);
    BitmapData data;
    data.Width = width;
    data.Height = height;
    data.Stride = width * 4;
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = pixels.data();
    Rect all(0, 0, width, height);
    ASSERT_EQ(Ok, bitmap->LockBits(&all, ImageLockModeRead | ImageLockModeUserInputBuf,
                                   PixelFormat32bppPARGB, &data));
    bitmap->UnlockBits(&data);
    EXPECT_FALSE(PngWriter::SaveArgb(fileName, pixels.data(), width, height).IsEmpty());
}
