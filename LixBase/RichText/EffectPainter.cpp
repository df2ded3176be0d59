#include "EffectPainter.h"
#include "PixelBuffer.h"
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const int RandomMax = 32767;
const COLORREF White = RGB(255, 255, 255);
const COLORREF Black = RGB(0, 0, 0);

inline int Red(DWORD pixel) { return (pixel >> 16) & 0xff; }
inline int Green(DWORD pixel) { return (pixel >> 8) & 0xff; }
inline int Blue(DWORD pixel) { return pixel & 0xff; }
inline DWORD MakePixel(int red, int green, int blue)
{
    return ((DWORD)(red & 0xff) << 16) | ((DWORD)(green & 0xff) << 8) | (DWORD)(blue & 0xff);
}

// GDI colours keep red in the low byte, DIB pixels blue.
inline DWORD PixelFromColour(COLORREF colour)
{
    return MakePixel(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

inline int ClampChannel(double value)
{
    int v = (int)value;
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

int PenStyleFor(int style)
{
    switch (style) {
    case LINE_DASH: return PS_DASH;
    case LINE_DOT: return PS_DOT;
    case LINE_DASHDOT: return PS_DASHDOT;
    case LINE_DASHDOTDOT: return PS_DASHDOTDOT;
    default: return PS_SOLID;
    }
}

void Polyline3(HDC dc, int x1, int y1, int x2, int y2, int x3, int y3)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    LineTo(dc, x3, y3);
}

// Wider pens draw nothing a screen could show, and pens near a million pixels wide corrupt
// the heap of Wine's rasteriser.
const int kMaxPenWidth = 10000;

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    if (!brush) return;
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The cubic bump profile of the textures: t from -127 to 128 gives -127..128.
inline int BumpOf(int t)
{
    return ((t * t * t) / 128) / 128;
}

inline int RowBump(int row, int height)
{
    return BumpOf((255 * row) / height - 127);
}

inline int ColumnBump(int x, int width)
{
    return BumpOf((255 * (width - x)) / width - 127);
}

// Random integer 0..range-1 scaled the way the strokes of the metal texture draw them; the
// divisor never reaches 0, even for images wider than the generator's range.
inline int ScaledRandom(int random, int range)
{
    return random / std::max(RandomMax / std::max(range, 1), 1);
}

} // namespace

CEffectPainter::CEffectPainter()
    : m_imageHasAlpha(FALSE)
{
}

CEffectPainter::~CEffectPainter()
{
}

void CEffectPainter::SetRandomSource(RandomSource source)
{
    m_random = source;
}

int CEffectPainter::Random()
{
    return (m_random ? m_random() : rand()) & RandomMax;
}

// ---------------------------------------------------------------- pixel arithmetic

DWORD CEffectPainter::ToGrey(DWORD pixel)
{
    int y = (int)(0.299 * Red(pixel) + 0.587 * Green(pixel) + 0.114 * Blue(pixel));
    return MakePixel(y, y, y);
}

DWORD CEffectPainter::Invert(DWORD pixel)
{
    return MakePixel(255 - Red(pixel), 255 - Green(pixel), 255 - Blue(pixel));
}

DWORD CEffectPainter::Darken(DWORD pixel, double f)
{
    if (f < 0.0 || f >= 1.0) return pixel;
    return MakePixel((int)(Red(pixel) * f), (int)(Green(pixel) * f), (int)(Blue(pixel) * f));
}

DWORD CEffectPainter::Lighten(DWORD pixel, double f)
{
    if (f <= 0.0 || f > 1.0) return pixel;
    double factor = 1.0 + f;
    return MakePixel(ClampChannel(Red(pixel) * factor), ClampChannel(Green(pixel) * factor),
                     ClampChannel(Blue(pixel) * factor));
}

DWORD CEffectPainter::Mix(DWORD a, double weightA, DWORD b, double weightB)
{
    return MakePixel(ClampChannel(Red(a) * weightA + Red(b) * weightB),
                     ClampChannel(Green(a) * weightA + Green(b) * weightB),
                     ClampChannel(Blue(a) * weightA + Blue(b) * weightB));
}

// ---------------------------------------------------------------- fills

void CEffectPainter::FillEffect(HDC dc, int effect, const RECT* rect, COLORREF c1, COLORREF c2,
                                COLORREF c3, int granularity, int blend)
{
    if (!rect) return;
    int width = rect->right - rect->left;
    int height = rect->bottom - rect->top;
    if (width <= 0 || height <= 0) return;
    switch (effect) {
    case EFFECT_HGRADIENT: FillGradient(dc, rect, c1, c3, TRUE); break;
    case EFFECT_VGRADIENT: FillGradient(dc, rect, c1, c3, FALSE); break;
    case EFFECT_HCGRADIENT: FillHalves(dc, *rect, TRUE, c1, c3, c1); break;
    case EFFECT_VCGRADIENT: FillHalves(dc, *rect, FALSE, c1, c3, c1); break;
    case EFFECT_3HGRADIENT: FillHalves(dc, *rect, TRUE, c1, c2, c3); break;
    case EFFECT_3VGRADIENT: FillHalves(dc, *rect, FALSE, c1, c2, c3); break;
    default:
        if (effect >= EFFECT_NOISE && effect <= EFFECT_LAST) {
            // Only the part inside the clip box is built: a huge rectangle costs nothing more.
            RECT visible = *rect;
            RECT clip;
            if (GetClipBox(dc, &clip) != ERROR && !IntersectRect(&visible, rect, &clip)) return;
            OffsetRect(&visible, -rect->left, -rect->top);
            if (!BuildTexture(width, height, visible, effect, granularity, blend, c1, c2, c3))
                return;
            m_paletteBitmap.Draw(dc, rect->left + visible.left, rect->top + visible.top);
        } else {
            FillSolid(dc, *rect, c1);
        }
        break;
    }
}

// Two gradients meeting in the middle colour at the rectangle's half.
void CEffectPainter::FillHalves(HDC dc, const RECT& rect, BOOL horizontal, COLORREF start,
                                COLORREF middle, COLORREF end)
{
    RECT first = rect, second = rect;
    if (horizontal)
        first.right = second.left = rect.left + (rect.right - rect.left) / 2;
    else
        first.bottom = second.top = rect.top + (rect.bottom - rect.top) / 2;
    FillGradient(dc, &first, start, middle, horizontal);
    FillGradient(dc, &second, middle, end, horizontal);
}

void CEffectPainter::FillGradient(HDC dc, const RECT* rect, COLORREF from, COLORREF to,
                                  BOOL horizontal)
{
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return;
    int start = horizontal ? rect->left : rect->top;
    int length = horizontal ? rect->right - rect->left : rect->bottom - rect->top;
    const int bands = 64;
    for (int i = 0; i < bands; ++i) {
        int bandStart = start + ((i * length) >> 6);
        int bandEnd = start + (((i + 1) * length) >> 6);
        if (bandEnd == bandStart) continue;
        COLORREF colour = RGB((GetRValue(from) * (bands - i) + GetRValue(to) * i) >> 6,
                              (GetGValue(from) * (bands - i) + GetGValue(to) * i) >> 6,
                              (GetBValue(from) * (bands - i) + GetBValue(to) * i) >> 6);
        RECT band = *rect;
        if (horizontal) {
            band.left = bandStart;
            band.right = bandEnd;
        } else {
            band.top = bandStart;
            band.bottom = bandEnd;
        }
        FillSolid(dc, band, colour);
    }
}

void CEffectPainter::TileBlt(HDC dc, int x, int y, int width, int height, HDC source,
                             int sourceX, int sourceY, int tileWidth, int tileHeight)
{
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) return;
    // Tiles outside the clip box are skipped: a huge area costs only what shows.
    int firstLeft = 0, firstTop = 0;
    int endLeft = width, endTop = height;
    RECT clip;
    if (GetClipBox(dc, &clip) != ERROR) {
        firstLeft = std::max(0, static_cast<int>(clip.left - x) / tileWidth * tileWidth);
        firstTop = std::max(0, static_cast<int>(clip.top - y) / tileHeight * tileHeight);
        endLeft = std::min<long long>(width, static_cast<long long>(clip.right) - x);
        endTop = std::min<long long>(height, static_cast<long long>(clip.bottom) - y);
    }
    for (int left = firstLeft; left < endLeft; left += tileWidth) {
        int columnWidth = std::min(tileWidth, width - left);
        for (int top = firstTop; top < endTop; top += tileHeight) {
            int rowHeight = std::min(tileHeight, height - top);
            BitBlt(dc, x + left, y + top, columnWidth, rowHeight, source, sourceX, sourceY,
                   SRCCOPY);
        }
    }
}

// ---------------------------------------------------------------- textures

void CEffectPainter::BuildTexturePalette(COLORREF c1, COLORREF c2, COLORREF c3, int blend)
{
    // Entries 0..128 run from c3 to c2, entries 128..255 from c2 to c1.
    for (int i = 0; i <= 128; ++i) {
        m_paletteBitmap.SetPaletteEntry(i,
            (GetRValue(c3) * (128 - i) + GetRValue(c2) * i) / 128,
            (GetGValue(c3) * (128 - i) + GetGValue(c2) * i) / 128,
            (GetBValue(c3) * (128 - i) + GetBValue(c2) * i) / 128);
    }
    for (int k = 1; k <= 128; ++k) {
        m_paletteBitmap.SetPaletteEntry(127 + k,
            (GetRValue(c1) * k + GetRValue(c2) * (128 - k)) / 128,
            (GetGValue(c1) * k + GetGValue(c2) * (128 - k)) / 128,
            (GetBValue(c1) * k + GetBValue(c2) * (128 - k)) / 128);
    }
    m_paletteBitmap.BlendPalette(c1, blend);
}

void CEffectPainter::FillTexture(const RECT* rect, int effect, int granularity, int blend,
                                 COLORREF c1, COLORREF c2, COLORREF c3)
{
    if (!rect) return;
    int width = rect->right - rect->left;
    int height = rect->bottom - rect->top;
    RECT whole = {0, 0, width, height};
    BuildTexture(width, height, whole, effect, granularity, blend, c1, c2, c3);
}

BOOL CEffectPainter::BuildTexture(int width, int height, const RECT& part, int effect,
                                  int granularity, int blend, COLORREF c1, COLORREF c2,
                                  COLORREF c3)
{
    if (!m_paletteBitmap.Create(part.right - part.left, part.bottom - part.top, 8)) return FALSE;
    BuildTexturePalette(c1, c2, c3, blend & 0xff);
    // The bitmap's rows run bottom-up: the part's rows are counted from the bottom too.
    TextureArea area = {width, height, part.left, part.right, height - part.bottom,
                        height - part.top};
    int level = granularity & 0xff;
    if (effect == EFFECT_HARDBUMP)
        ComputeHardBump(area, level);
    else if (effect == EFFECT_METAL)
        ComputeMetal(area, level);
    else
        ComputeTextureIndices(effect, area, level);
    return TRUE;
}

BYTE* CEffectPainter::TextureRow(const TextureArea& area, int row)
{
    return m_paletteBitmap.GetBits() + (row - area.firstRow) * m_paletteBitmap.GetStride();
}

void CEffectPainter::ComputeTextureIndices(int effect, const TextureArea& area, int level)
{
    const int width = area.width, height = area.height;
    const int spread = 255 - 2 * level;
    const int noiseDivisor = RandomMax / std::max(2 * level, 1);
    for (int row = area.firstRow; row < area.endRow; ++row) {
        BYTE* line = TextureRow(area, row);
        const int rowBump = RowBump(row, height);
        for (int x = area.left; x < area.right; ++x) {
            int index = 0;
            switch (effect) {
            case EFFECT_NOISE:
                index = 128;
                break;
            case EFFECT_DIAGSHADE:
                index = level + ((spread / 2) * (width - x)) / width
                        + (row * (spread / 2)) / height;
                break;
            case EFFECT_HSHADE:
                index = level + (row * spread) / height;
                break;
            case EFFECT_VSHADE:
                index = level + (spread * (width - x)) / width;
                break;
            case EFFECT_HBUMP:
                index = 128 + (rowBump * (128 - level)) / 128;
                break;
            case EFFECT_VBUMP:
                index = 128 + (ColumnBump(x, width) * (128 - level)) / 128;
                break;
            case EFFECT_SOFTBUMP:
                index = 128 + ((ColumnBump(x, width) + rowBump) * (128 - level)) / 128;
                index = std::max(level, std::min(index, 255 - level));
                break;
            }
            line[x - area.left] = (BYTE)(index + Random() / noiseDivisor - level);
        }
    }
}

void CEffectPainter::ComputeHardBump(const TextureArea& area, int level)
{
    const int width = area.width, height = area.height;
    const int noiseDivisor = RandomMax / std::max(2 * level, 1);
    for (int row = area.firstRow; row < area.endRow; ++row) {
        BYTE* line = TextureRow(area, row);
        int value = 128 + (RowBump(row, height) * (64 - level) * 2) / 128;
        for (int x = area.left; x < area.right; ++x)
            line[x - area.left] = (BYTE)(value + Random() / noiseDivisor - level);
    }

    // Bevelled edges, widest in the middle row. Images too small for a bevel (narrower than
    // 6 pixels or lower than 2) keep the plain bump.
    const int bevel = std::min(width / 6, 16);
    const int quarterArea = (height * height) / 4;
    const bool hasBevel = bevel > 0 && quarterArea > 0;
    for (int row = area.firstRow; row < area.endRow; ++row) {
        int f = row - height / 2;
        int reach = hasBevel ? (f * bevel * f) / quarterArea + width / 2 - bevel : 0;
        BYTE* line = TextureRow(area, row);
        for (int x = area.left; x < area.right; ++x) {
            int d = x - width / 2;
            if (hasBevel && d > reach)
                line[x - area.left] = (BYTE)(level + ((width - x) * 128) / bevel);
            else if (hasBevel && d + reach < 0)
                line[x - area.left] = (BYTE)((255 - level) - (x * 128) / bevel);
            line[x - area.left] = (BYTE)(line[x - area.left] + Random() / noiseDivisor - level);
        }
    }
}

void CEffectPainter::ComputeMetal(const TextureArea& area, int level)
{
    const int width = area.width, height = area.height;
    m_paletteBitmap.FillBits(0);
    // Strokes are placed on the whole texture and kept where they cross the part; `y` counts
    // from the top like the bitmap's pixel calls.
    const int partTop = height - area.endRow;
    auto stroke = [&](int x, int y, BYTE value) {
        if (x >= area.left && x < area.right && y >= partTop && y < height - area.firstRow)
            m_paletteBitmap.SetPixel(x - area.left, y - partTop, value);
    };
    const int strokes = 200;
    for (int s = 0; s < strokes; ++s) {
        int cx = ScaledRandom(Random(), width);
        int cy = ScaledRandom(Random(), height);
        int length = ScaledRandom(Random(), std::min(width, height)) / 2;
        BYTE value = (BYTE)(Random() / 819);
        for (int i = 0; i < length; ++i) {
            if (cx - i > 0 && cy + i < height) stroke(cx - i, cy + i, value);
            if (cx + i < width && cy - i > 0) stroke(width - cx + i, cy - i, value);
        }
    }

    const int shade = (255 - 2 * level - 40) / 2;
    const int noiseDivisor = RandomMax / std::max(2 * level, 1);
    for (int row = area.firstRow; row < area.endRow; ++row) {
        BYTE* line = TextureRow(area, row);
        for (int x = area.left; x < area.right; ++x) {
            int add = (shade * (width - x)) / width + (row * shade) / height
                      + Random() / noiseDivisor;
            line[x - area.left] = (BYTE)(line[x - area.left] + add);
        }
    }
}

// ---------------------------------------------------------------- lines and frames

void CEffectPainter::DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour,
                              int style, int width)
{
    if (style == LINE_NONE || width < 1) return;
    width = std::min(width, kMaxPenWidth);
    HPEN pen = CreatePen(PenStyleFor(style), width, colour);
    if (!pen) return;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    if (style == LINE_DOUBLE) {
        // The twin goes below a horizontal line, right of a vertical one.
        int offset = 2 * width;
        if (x1 != x2) {
            y1 += offset;
            y2 += offset;
        }
        if (y1 != y2) {
            x1 += offset;
            x2 += offset;
        }
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2, y2);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void CEffectPainter::DrawFrame(HDC dc, int left, int top, int right, int bottom,
                               COLORREF light, COLORREF dark, int style, int width)
{
    if (style == LINE_NONE || width < 1) return;
    width = std::min(width, kMaxPenWidth);
    const int penStyle = PenStyleFor(style);
    HPEN lightPen = CreatePen(penStyle, width, light);
    if (!lightPen) return;
    HPEN darkPen = dark == light ? lightPen : CreatePen(penStyle, width, dark);
    if (!darkPen) {
        DeleteObject(lightPen);
        return;
    }
    const int half = width / 2;
    left += half;
    top += half;
    right -= half;
    bottom -= half;
    const int inset = 2 * width;
    const bool twin = style == LINE_DOUBLE;

    HGDIOBJ oldPen = SelectObject(dc, lightPen);
    Polyline3(dc, left, bottom, left, top, right, top);
    if (twin)
        Polyline3(dc, left + inset, bottom - inset, left + inset, top + inset, right - inset,
                  top + inset);
    SelectObject(dc, darkPen);
    Polyline3(dc, right, top, right, bottom, left, bottom);
    if (twin)
        Polyline3(dc, right - inset, top + inset, right - inset, bottom - inset, left + inset,
                  bottom - inset);
    SelectObject(dc, oldPen);
    if (darkPen != lightPen) DeleteObject(darkPen);
    DeleteObject(lightPen);
}

void CEffectPainter::DrawBorder(HDC dc, const RECT* rect, COLORREF light, COLORREF dark,
                                int style, int width)
{
    if (rect) DrawFrame(dc, rect->left, rect->top, rect->right, rect->bottom, light, dark, style,
                        width);
}

// ---------------------------------------------------------------- image sizes

void CEffectPainter::GetIconSize(HICON icon, CSize& size)
{
    size = CSize(0, 0);
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info)) return;
    size = CSize(2 * (int)info.xHotspot, 2 * (int)info.yHotspot);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
}

void CEffectPainter::GetBitmapSize(HBITMAP bitmap, CSize& size)
{
    size = CSize(0, 0);
    BITMAP info = {};
    if (bitmap && GetObject(bitmap, sizeof(info), &info)) size = CSize(info.bmWidth, info.bmHeight);
}

namespace {

// A bitmap of the given size in the format of another, holding the other stretched into it.
HBITMAP StretchedLike(HBITMAP source, int sourceWidth, int sourceHeight, int width, int height)
{
    BITMAP format = {};
    if (!source || !GetObject(source, sizeof(format), &format)) return nullptr;
    HBITMAP target = CreateBitmap(width, height, format.bmPlanes, format.bmBitsPixel, nullptr);
    if (!target) return nullptr;
    HDC sourceDC = CreateCompatibleDC(nullptr);
    HDC targetDC = CreateCompatibleDC(nullptr);
    if (sourceDC && targetDC) {
        HGDIOBJ oldSource = SelectObject(sourceDC, source);
        HGDIOBJ oldTarget = SelectObject(targetDC, target);
        SetStretchBltMode(targetDC, COLORONCOLOR);
        StretchBlt(targetDC, 0, 0, width, height, sourceDC, 0, 0, sourceWidth, sourceHeight,
                   SRCCOPY);
        SelectObject(sourceDC, oldSource);
        SelectObject(targetDC, oldTarget);
    }
    if (sourceDC) DeleteDC(sourceDC);
    if (targetDC) DeleteDC(targetDC);
    return target;
}

} // namespace

HICON CEffectPainter::StretchIcon(HICON icon, int width, int height)
{
    ICONINFO info = {};
    if (!icon || width <= 0 || height <= 0 || !GetIconInfo(icon, &info)) return nullptr;
    const int sourceWidth = 2 * (int)info.xHotspot;
    const int sourceHeight = 2 * (int)info.yHotspot;
    HICON result = nullptr;
    HBITMAP colour = StretchedLike(info.hbmColor, sourceWidth, sourceHeight, width, height);
    HBITMAP mask = colour ? StretchedLike(info.hbmMask, sourceWidth, sourceHeight, width, height)
                          : nullptr;
    if (colour && mask) {
        ICONINFO made = {};
        made.fIcon = TRUE;
        made.hbmColor = colour;
        made.hbmMask = mask;
        result = CreateIconIndirect(&made);
    }
    if (colour) DeleteObject(colour);
    if (mask) DeleteObject(mask);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return result;
}

// ---------------------------------------------------------------- image effects

HBITMAP CEffectPainter::ApplyImageEffects(HBITMAP bitmap, int width, int height, DWORD flags,
                                          BOOL transparentOn, COLORREF transparent,
                                          COLORREF oneColour)
{
    if (!bitmap || width <= 0 || height <= 0) return nullptr;
    CPixelBuffer buffer;
    if (!buffer.Create(width, height)) return nullptr;
    HDC sourceDC = CreateCompatibleDC(nullptr);
    if (!sourceDC) return nullptr;
    HGDIOBJ old = SelectObject(sourceDC, bitmap);
    BitBlt(buffer.GetDC(), 0, 0, width, height, sourceDC, 0, 0, SRCCOPY);
    SelectObject(sourceDC, old);
    DeleteDC(sourceDC);
    GdiFlush();

    const DWORD transparentPixel = PixelFromColour(transparent);
    const DWORD onePixel = PixelFromColour(oneColour);
    DWORD* pixels = buffer.GetPixels();
    for (int i = 0; i < buffer.GetCount(); ++i) {
        const DWORD p = pixels[i];
        if (p & 0xff000000) m_imageHasAlpha = TRUE;
        DWORD d = 0;
        if (!transparentOn || p != transparentPixel) {
            d = p;
            if (flags & IMAGE_GREY) d = ToGrey(d);
            if (flags & IMAGE_DARKER) d = Darken(d, 0.75);
            if (flags & IMAGE_LIGHTER) d = Lighten(d, 0.25);
            if (flags & IMAGE_ONE_COLOR) d = onePixel;
        }
        if (flags & IMAGE_INVERT) d = Invert(d);
        pixels[i] = (p & 0xff000000) | d;
    }
    return buffer.Detach();
}

// ---------------------------------------------------------------- blends

namespace {

// Copies the source and destination rectangles into two buffers, mixes every destination
// pixel with the weight the source pixel gives, and copies the result back.
template <typename Weight>
void BlendRectangles(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                     int sourceY, Weight weightOf)
{
    if (width <= 0 || height <= 0) return;
    CPixelBuffer from, to;
    if (!from.Create(width, height) || !to.Create(width, height)) return;
    from.CopyFrom(source, sourceX, sourceY);
    to.CopyFrom(dest, x, y);
    DWORD* s = from.GetPixels();
    DWORD* d = to.GetPixels();
    for (int i = 0; i < to.GetCount(); ++i) {
        double a = weightOf(s[i]);
        d[i] = CEffectPainter::Mix(s[i], a, d[i], 1.0 - a);
    }
    to.CopyTo(dest, x, y);
}

} // namespace

void CEffectPainter::AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source,
                                int sourceX, int sourceY, int percent)
{
    if (width <= 0 || height <= 0) return;
    if (percent >= 100) {
        BitBlt(dest, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
        return;
    }
    const double a = std::max(percent, 0) * 0.01;
    BlendRectangles(dest, x, y, width, height, source, sourceX, sourceY,
                    [a](DWORD) { return a; });
}

void CEffectPainter::AlphaBlendPixels(HDC dest, int x, int y, int width, int height, HDC source,
                                      int sourceX, int sourceY)
{
    BlendRectangles(dest, x, y, width, height, source, sourceX, sourceY,
                    [](DWORD pixel) { return (pixel >> 24) * (1.0 / 255); });
}

// ---------------------------------------------------------------- blur and shadow

void CEffectPainter::BoxSum(const double* grid, int width, int height, int kernelWidth,
                            int kernelHeight, double* sums)
{
    if (width <= 0 || height <= 0 || kernelWidth < 1 || kernelHeight < 1) return;
    const int gridWidth = width + kernelWidth - 1;
    const int gridHeight = height + kernelHeight - 1;
    // Running sums along each row: rowSums[r][x] sums grid[r][x .. x + kernelWidth - 1].
    std::vector<double> rowSums((size_t)gridHeight * width);
    for (int r = 0; r < gridHeight; ++r) {
        const double* line = grid + (size_t)r * gridWidth;
        double sum = 0;
        for (int c = 0; c < kernelWidth; ++c) sum += line[c];
        for (int x = 0; x < width; ++x) {
            rowSums[(size_t)r * width + x] = sum;
            if (x + 1 < width) sum += line[x + kernelWidth] - line[x];
        }
    }
    // Then along each column of those.
    for (int x = 0; x < width; ++x) {
        double sum = 0;
        for (int r = 0; r < kernelHeight; ++r) sum += rowSums[(size_t)r * width + x];
        for (int y = 0; y < height; ++y) {
            sums[(size_t)y * width + x] = sum;
            if (y + 1 < height)
                sum += rowSums[(size_t)(y + kernelHeight) * width + x]
                       - rowSums[(size_t)y * width + x];
        }
    }
}

void CEffectPainter::BlurMask(int width, int height, const DWORD* pixels, int kernelWidth,
                              int kernelHeight, double* values)
{
    if (width <= 0 || height <= 0 || kernelWidth < 1 || kernelHeight < 1) return;
    const int gridWidth = width + kernelWidth - 1;
    const int gridHeight = height + kernelHeight - 1;
    // Outside the image the ground counts as white, so the shadow fades at its borders.
    std::vector<double> grid((size_t)gridWidth * gridHeight, 255.0);
    for (int y = 0; y < height; ++y) {
        double* line = grid.data() + (size_t)(y + kernelHeight / 2) * gridWidth + kernelWidth / 2;
        for (int x = 0; x < width; ++x) line[x] = Blue(pixels[(size_t)y * width + x]);
    }
    BoxSum(grid.data(), width, height, kernelWidth, kernelHeight, values);
    const double scale = 1.0 / ((double)kernelWidth * kernelHeight * 255);
    for (size_t i = 0; i < (size_t)width * height; ++i) values[i] *= scale;
}

void CEffectPainter::DrawShadow(HDC dc, int x, int y, int width, int height, HBITMAP mask,
                                BOOL blurred, int blurWidth, int blurHeight)
{
    if (!mask || width <= 0 || height <= 0) return;
    CPixelBuffer shape;
    if (!shape.Create(width, height)) return;
    if (blurred) {
        blurWidth = std::max(blurWidth, 1) | 1;
        blurHeight = std::max(blurHeight, 1) | 1;
        // A blur as large as the rectangle leaves no room for the shape: no shadow at all.
        if (blurWidth >= width || blurHeight >= height) return;
        CSize size;
        GetBitmapSize(mask, size);
        shape.Fill(0x00ffffff);
        HDC maskDC = CreateCompatibleDC(nullptr);
        if (!maskDC) return;
        HGDIOBJ old = SelectObject(maskDC, mask);
        SetStretchBltMode(shape.GetDC(), COLORONCOLOR);
        StretchBlt(shape.GetDC(), blurWidth / 2, blurHeight / 2, width - blurWidth,
                   height - blurHeight, maskDC, 0, 0, size.cx, size.cy, SRCCOPY);
        SelectObject(maskDC, old);
        DeleteDC(maskDC);
        GdiFlush();
    } else {
        shape.CopyFromBitmap(mask);
    }

    CPixelBuffer target;
    if (!target.Create(width, height)) return;
    target.CopyFrom(dc, x, y);
    std::vector<double> factors((size_t)width * height);
    const DWORD* maskPixels = shape.GetPixels();
    if (blurred) {
        BlurMask(width, height, maskPixels, blurWidth, blurHeight, factors.data());
    } else {
        for (size_t i = 0; i < factors.size(); ++i) factors[i] = Blue(maskPixels[i]) * (1.0 / 255);
    }
    DWORD* pixels = target.GetPixels();
    for (size_t i = 0; i < factors.size(); ++i) pixels[i] = Darken(pixels[i], factors[i]);
    target.CopyTo(dc, x, y);
}

// ---------------------------------------------------------------- image drawing

void CEffectPainter::DrawShadowOf(HDC dc, int x, int y, int width, int height,
                                  HBITMAP maskSource, BOOL transparentOn, COLORREF transparent,
                                  DWORD flags, int blurWidth, int blurHeight, COLORREF colour)
{
    // The shape in the shadow colour on white: its blue channel sets the darkness.
    HBITMAP mask = ApplyImageEffects(maskSource, width, height, IMAGE_INVERT | IMAGE_ONE_COLOR,
                                     transparentOn, transparent, colour ^ 0x00ffffff);
    if (!mask) return;
    DrawShadow(dc, x, y, width, height, mask, (flags & IMAGE_BLUR_SHADOW) != 0, blurWidth,
               blurHeight);
    DeleteObject(mask);
}

namespace {

const DWORD ShadowFlags = IMAGE_SHADOW | IMAGE_BLUR_SHADOW;

// Draws a prepared image at (x, y): with its own alpha when it has some, otherwise cut out
// through its mask (AND) and laid in (OR).
void PutImage(HDC dc, int x, int y, int width, int height, HBITMAP mask, HBITMAP image,
              BOOL hasAlpha)
{
    HDC imageDC = CreateCompatibleDC(dc);
    if (!imageDC) return;
    HGDIOBJ old = SelectObject(imageDC, image);
    if (hasAlpha) {
        CEffectPainter::AlphaBlendPixels(dc, x, y, width, height, imageDC, 0, 0);
    } else {
        SelectObject(imageDC, mask);
        BitBlt(dc, x, y, width, height, imageDC, 0, 0, SRCAND);
        SelectObject(imageDC, image);
        BitBlt(dc, x, y, width, height, imageDC, 0, 0, SRCPAINT);
    }
    SelectObject(imageDC, old);
    DeleteDC(imageDC);
}

} // namespace

void CEffectPainter::DrawBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap,
                                BOOL transparentOn, COLORREF transparent, DWORD flags,
                                BOOL offsetOn, int dx, int dy, int blurWidth, int blurHeight,
                                COLORREF colour)
{
    m_imageHasAlpha = FALSE;
    if (!bitmap || width <= 0 || height <= 0) return;
    // A 32-bit copy at the drawn size keeps the alpha bytes of the source.
    CPixelBuffer copyBuffer;
    if (!copyBuffer.Create(width, height)) return;
    copyBuffer.CopyFromBitmap(bitmap);
    HBITMAP copy = copyBuffer.Detach();

    HBITMAP mask = ApplyImageEffects(copy, width, height, IMAGE_INVERT | IMAGE_ONE_COLOR,
                                     transparentOn, transparent, White);
    HBITMAP image = ApplyImageEffects(copy, width, height, flags, transparentOn, transparent,
                                      colour);
    if (mask && image) {
        if (offsetOn && (flags & ShadowFlags)) {
            DrawShadowOf(dc, x + dx, y + dy, width, height, copy, transparentOn, transparent,
                         flags, blurWidth, blurHeight, colour);
        } else if (offsetOn) {
            x += dx;
            y += dy;
        }
        PutImage(dc, x, y, width, height, mask, image, m_imageHasAlpha);
    }
    if (mask) DeleteObject(mask);
    if (image) DeleteObject(image);
    DeleteObject(copy);
}

void CEffectPainter::DrawIcon(HDC dc, int x, int y, int width, int height, HICON icon,
                              DWORD flags, BOOL offsetOn, int dx, int dy, int blurWidth,
                              int blurHeight, COLORREF colour)
{
    m_imageHasAlpha = FALSE;
    if (!icon || width <= 0 || height <= 0) return;
    CSize natural;
    GetIconSize(icon, natural);
    HICON copy = natural == CSize(width, height) ? CopyIcon(icon)
                                                 : StretchIcon(icon, width, height);
    if (!copy) return;
    ICONINFO info = {};
    if (!GetIconInfo(copy, &info)) {
        DestroyIcon(copy);
        return;
    }
    const bool oneColour = (flags & IMAGE_ONE_COLOR) != 0;
    HBITMAP image = ApplyImageEffects(oneColour ? info.hbmMask : info.hbmColor, width, height,
                                      flags, TRUE, oneColour ? White : Black, colour);
    if (image) {
        if (offsetOn && (flags & ShadowFlags)) {
            DrawShadowOf(dc, x + dx, y + dy, width, height, info.hbmMask, TRUE, White, flags,
                         blurWidth, blurHeight, colour);
        } else if (offsetOn) {
            x += dx;
            y += dy;
        }
        // The monochrome mask turns into black and white by the target's colours.
        COLORREF oldText = SetTextColor(dc, Black);
        COLORREF oldBack = SetBkColor(dc, White);
        PutImage(dc, x, y, width, height, info.hbmMask, image, m_imageHasAlpha);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
        DeleteObject(image);
    }
    DestroyIcon(copy);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
}

void CEffectPainter::DrawImageStrip(HDC dc, int x, int y, int width, int height, HBITMAP strip,
                                    int index, int cellWidth, int cellHeight, BOOL transparentOn,
                                    COLORREF transparent, DWORD flags, BOOL offsetOn, int dx,
                                    int dy, int blurWidth, int blurHeight, COLORREF colour)
{
    if (!strip || cellWidth <= 0 || cellHeight <= 0 || index < 0) return;
    CSize size;
    GetBitmapSize(strip, size);
    const int columns = size.cx / cellWidth;
    const int rows = size.cy / cellHeight;
    if (columns == 0 || rows == 0 || index >= columns * rows) return;

    CPixelBuffer cell;
    if (!cell.Create(cellWidth, cellHeight)) return;
    HDC stripDC = CreateCompatibleDC(nullptr);
    if (!stripDC) return;
    HGDIOBJ old = SelectObject(stripDC, strip);
    BitBlt(cell.GetDC(), 0, 0, cellWidth, cellHeight, stripDC, cellWidth * (index % columns),
           cellHeight * (index / columns), SRCCOPY);
    SelectObject(stripDC, old);
    DeleteDC(stripDC);
    HBITMAP cellBitmap = cell.Detach();
    DrawBitmap(dc, x, y, width, height, cellBitmap, transparentOn, transparent, flags, offsetOn,
               dx, dy, blurWidth, blurHeight, colour);
    DeleteObject(cellBitmap);
}
