#include "LayerImageSupport.h"
#include "DrawnPicture.h"
#include "FileStamp.h"
#include "PixelBuffer.h"
#include <iterator>
#include <map>
#include <string>

using namespace Gdiplus;

namespace LayerImageSupport {

BOOL FileExists(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void SetDrawingQuality(Graphics* graphics)
{
    graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    graphics->SetInterpolationMode(InterpolationModeHighQualityBicubic);
    graphics->SetCompositingQuality(CompositingQualityHighSpeed);
    graphics->SetPixelOffsetMode(PixelOffsetModeHighSpeed);
    graphics->SetSmoothingMode(SmoothingModeHighSpeed);
    graphics->SetTextContrast(20);
}

Bitmap* NewArgbBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    Bitmap* bitmap = new Bitmap(width, height, PixelFormat32bppARGB);
    if (bitmap->GetLastStatus() != Ok) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

namespace {

// The file's pixels are copied so that no memory of the file stays behind the picture. A
// picture past the limit is not decoded: its size is read from its header first (a metafile's
// once it is loaded, which makes no pixels), and only what it draws is decoded.
Bitmap* DecodeImageFile(const CString& path)
{
    const std::unique_ptr<Bitmap> file = CDrawnPicture::OfFile(path, kSkinPictureLimit).Decode();
    if (!file)
        return nullptr;
    int width = (int)file->GetWidth(), height = (int)file->GetHeight();
    if (!CPictureHeader::SizeIsWithin(width, height, kSkinPictureLimit))
        return nullptr;
    Bitmap* copy = NewArgbBitmap(width, height);
    if (!copy)
        return nullptr;
    Graphics graphics(copy);
    graphics.SetCompositingMode(CompositingModeSourceCopy);
    graphics.DrawImage(file.get(), Rect(0, 0, width, height), 0, 0, width, height, UnitPixel);
    return copy;
}

// A map of shared pictures keeps an entry for every file once seen: its entries whose picture no
// holder keeps go whenever it has doubled since the last sweep, so it grows with the pictures
// held, not with every file ever shown.
template <class Map>
void SweepWhenDoubled(Map& shared, size_t& sizeAfterSweep)
{
    if (shared.size() < 64 || shared.size() < 2 * sizeAfterSweep)
        return;
    for (auto entry = shared.begin(); entry != shared.end();)
        entry = entry->second.picture.expired() ? shared.erase(entry) : std::next(entry);
    sizeAfterSweep = shared.size();
}

struct DecodedImage
{
    CFileStamp stamp;
    std::weak_ptr<Bitmap> picture;
    bool failed = false;  // the file of that stamp gives no picture: it is not read again
};

} // namespace

std::shared_ptr<Bitmap> LoadImageFile(const CString& path)
{
    // Only the holders keep a picture alive: none outlives its widgets or the GDI+ session.
    static std::map<std::string, DecodedImage> decoded;
    static size_t sizeAfterSweep = 0;
    SweepWhenDoubled(decoded, sizeAfterSweep);
    std::string key(static_cast<const char*>(path));
    if (!key.empty())
        CharLowerBuffA(&key[0], static_cast<DWORD>(key.size()));
    DecodedImage& entry = decoded[key];
    const CFileStamp stamp = CFileStamp::Of(path);
    std::shared_ptr<Bitmap> picture = entry.picture.lock();
    if ((picture || entry.failed) && stamp == entry.stamp)
        return picture;
    picture.reset(stamp.exists ? DecodeImageFile(path) : nullptr);
    entry.stamp = stamp;
    entry.picture = picture;
    entry.failed = !picture;
    return picture;
}

namespace {

Bitmap* DrawNineSliceBitmap(Image& source, int width, int height, int cutLeft, int cutTop,
                            int cutRight, int cutBottom)
{
    Bitmap* bitmap = NewArgbBitmap(width, height);
    if (!bitmap)
        return nullptr;
    Graphics graphics(bitmap);
    SetDrawingQuality(&graphics);
    DrawNineSlice(graphics, source, (int)source.GetWidth(), (int)source.GetHeight(), cutLeft,
                  cutTop, cutRight, cutBottom, width, height, nullptr);
    return bitmap;
}

struct NineSlice
{
    CFileStamp stamp;  // of the file it was drawn from
    std::weak_ptr<Bitmap> picture;
};

} // namespace

std::shared_ptr<Bitmap> SharedNineSlice(const CString& path, int width, int height, int cutLeft,
                                        int cutTop, int cutRight, int cutBottom)
{
    // Only the holders keep a drawing alive, as for the decoded files.
    static std::map<std::string, NineSlice> drawn;
    static size_t sizeAfterSweep = 0;
    SweepWhenDoubled(drawn, sizeAfterSweep);
    CString key;
    key.Format("%d,%d,%d,%d,%d,%d,", width, height, cutLeft, cutTop, cutRight, cutBottom);
    key += path;
    key.MakeLower();
    NineSlice& entry = drawn[std::string(static_cast<const char*>(key))];
    const CFileStamp stamp = CFileStamp::Of(path);
    std::shared_ptr<Bitmap> picture = entry.picture.lock();
    if (picture && stamp == entry.stamp)
        return picture;
    std::shared_ptr<Bitmap> source = LoadImageFile(path);
    picture.reset(source ? DrawNineSliceBitmap(*source, width, height, cutLeft, cutTop, cutRight,
                                               cutBottom)
                         : nullptr);
    entry.stamp = stamp;
    entry.picture = picture;
    return picture;
}

// Draws the icon into a 32-bit DIB and copies it with its alpha bytes when any is set; an
// icon without alpha keeps the bitmap GDI+ made from its mask.
static Bitmap* CopyIconAlpha(HICON icon, int width, int height)
{
    CPixelBuffer buffer;
    if (!buffer.Create(width, height))
        return nullptr;
    buffer.Fill(0);
    DrawIconEx(buffer.GetDC(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const DWORD* pixels = buffer.GetPixels();
    BOOL hasAlpha = FALSE;
    for (int i = 0; i < buffer.GetCount() && !hasAlpha; i++)
        hasAlpha = (pixels[i] >> 24) != 0;
    Bitmap* result = hasAlpha ? NewArgbBitmap(width, height) : nullptr;
    BitmapData data;
    Rect all(0, 0, width, height);
    if (!result || result->LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data) != Ok)
        return result;
    for (int y = 0; y < height; y++) {
        DWORD* row = (DWORD*)((BYTE*)data.Scan0 + y * data.Stride);
        for (int x = 0; x < width; x++)
            row[x] = buffer.GetPixel(x, y);
    }
    result->UnlockBits(&data);
    return result;
}

Bitmap* BitmapFromIcon(HICON icon)
{
    Bitmap* bitmap = Bitmap::FromHICON(icon);
    if (!bitmap || bitmap->GetLastStatus() != Ok || bitmap->GetWidth() == 0 ||
        bitmap->GetHeight() == 0)
        return bitmap;
    Bitmap* withAlpha = CopyIconAlpha(icon, (int)bitmap->GetWidth(), (int)bitmap->GetHeight());
    if (!withAlpha)
        return bitmap;
    delete bitmap;
    return withAlpha;
}

void SetToneMatrix(ImageAttributes& attributes, double alphaFactor, double lumScale,
                   double lumAdd)
{
    REAL s = (REAL)lumScale, a = (REAL)lumAdd, f = (REAL)alphaFactor;
    ColorMatrix matrix = {{{s, a, a, 0, 0},
                           {a, s, a, 0, 0},
                           {a, a, s, 0, 0},
                           {0, 0, 0, f, 0},
                           {0, 0, 0, 0, 1}}};
    attributes.SetColorMatrix(&matrix, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
}

void DrawNineSlice(Graphics& graphics, Image& source, int sourceWidth, int sourceHeight,
                   int cutLeft, int cutTop, int cutRight, int cutBottom, int width, int height,
                   const ImageAttributes* attributes)
{
    REAL iw = (REAL)sourceWidth, ih = (REAL)sourceHeight, dw = (REAL)width, dh = (REAL)height;
    REAL l = (REAL)cutLeft, t = (REAL)cutTop, r = (REAL)cutRight, b = (REAL)cutBottom;
    // Per column and row: source start, source size, destination start, destination size.
    const REAL columns[3][4] = {{0, l, 0, l}, {l, iw - l - r, l, dw - l - r}, {iw - r, r, dw - r, r}};
    const REAL rows[3][4] = {{0, t, 0, t}, {t, ih - t - b, t, dh - t - b}, {ih - b, b, dh - b, b}};
    // A stretched slice starts half a pixel early: some renderers (Wine) leave the
    // first row or column of a stretched image empty, which would show as a seam at the cuts.
    auto overlap = [](const REAL* slice) { return slice[1] != slice[3] && slice[2] > 0 ? (REAL)0.5 : (REAL)0; };
    for (const auto& row : rows)
        for (const auto& column : columns) {
            REAL dx = overlap(column), dy = overlap(row);
            graphics.DrawImage(&source, RectF(column[2] - dx, row[2] - dy, column[3] + dx, row[3] + dy), column[0],
                               row[0], column[1], row[1], UnitPixel, attributes);
        }
}

} // namespace LayerImageSupport
