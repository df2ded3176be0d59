#pragma once
// Small drawing helpers of the layer picture: clamps, image files, ARGB bitmaps, icons turned
// into bitmaps with their alpha, colour matrices and the nine-slice drawing.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include "CString.h"

namespace LayerImageSupport {

inline int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

inline int ClampByte(int value)
{
    return Clamp(value, 0, 255);
}

BOOL FileExists(const CString& path);

// The quality every layer picture is drawn with.
void SetDrawingQuality(Gdiplus::Graphics* graphics);

// A new width x height 32-bit ARGB bitmap, all transparent; NULL when it cannot be made.
Gdiplus::Bitmap* NewArgbBitmap(int width, int height);

// The picture of an image file, or NULL when it cannot be read, has no pixels or is larger than
// a skin's picture may be (kSkinPictureLimit, read from its header before anything is decoded).
// A file is decoded once and its picture shared by every caller while one of them holds it; it
// is decoded again after the file changed on disk. Callers only read it.
std::shared_ptr<Gdiplus::Bitmap> LoadImageFile(const CString& path);

// The nine-slice drawing (below) of an image file at width x height: one picture for every
// caller that asks for the same file, size and cuts while one of them holds it, drawn again
// after the file changed on disk. NULL when the file cannot be read. Callers only read it.
std::shared_ptr<Gdiplus::Bitmap> SharedNineSlice(const CString& path, int width, int height,
                                                 int cutLeft, int cutTop, int cutRight,
                                                 int cutBottom);

// A bitmap of the icon that keeps the icon's own alpha channel, or its mask when it has none.
Gdiplus::Bitmap* BitmapFromIcon(HICON icon);

// Image attributes with the colour matrix of an alpha factor and a luminosity pair: each
// channel becomes scale x itself + add x the two others, alpha becomes alpha x factor.
void SetToneMatrix(Gdiplus::ImageAttributes& attributes, double alphaFactor, double lumScale,
                   double lumAdd);

// The nine-slice drawing: corners keep their pixels, edges stretch along one axis, the centre
// along both. The cuts are margins inside the source.
void DrawNineSlice(Gdiplus::Graphics& graphics, Gdiplus::Image& source, int sourceWidth,
                   int sourceHeight, int cutLeft, int cutTop, int cutRight, int cutBottom,
                   int width, int height, const Gdiplus::ImageAttributes* attributes);

} // namespace LayerImageSupport
