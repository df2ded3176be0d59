#pragma once
// CEffectPainter: the GDI drawing kit behind every rich text, table and tooltip: solid,
// gradient and textured fills, styled lines and bevelled frames, tiling, image styles
// (grey, darker, lighter, one colour, inverted), transparency, blends and drop shadows.
//
// Colours passed in are GDI colours 0x00BBGGRR; pixel operations work on 32-bit DIB pixels
// 0xAARRGGBB.
#include <windows.h>
#include <functional>
#include "CSize.h"
#include "PaletteBitmap.h"

// Fill effect ids; the mark-up names them by the words in the comments.
enum EffectFill
{
    EFFECT_SOLID = 0,        // solid (any id outside 1..15 fills solid too)
    EFFECT_HGRADIENT = 1,    // hgradient
    EFFECT_VGRADIENT = 2,    // vgradient
    EFFECT_HCGRADIENT = 3,   // hcgradient
    EFFECT_VCGRADIENT = 4,   // vcgradient
    EFFECT_3HGRADIENT = 5,   // 3hgradient
    EFFECT_3VGRADIENT = 6,   // 3vgradient
    EFFECT_NOISE = 7,        // noise
    EFFECT_DIAGSHADE = 8,    // diagshade
    EFFECT_HSHADE = 9,       // hshade
    EFFECT_VSHADE = 10,      // vshade
    EFFECT_HBUMP = 11,       // hbump
    EFFECT_VBUMP = 12,       // vbump
    EFFECT_SOFTBUMP = 13,    // softbump
    EFFECT_HARDBUMP = 14,    // hardbump
    EFFECT_METAL = 15,       // metal
    EFFECT_LAST = EFFECT_METAL
};

// Line and frame styles.
enum EffectLineStyle
{
    LINE_NONE = 0,
    LINE_SOLID = 1,
    LINE_DASH = 2,
    LINE_DOT = 3,
    LINE_DASHDOT = 4,
    LINE_DASHDOTDOT = 5,
    LINE_DOUBLE = 6
};

// Style flags of a drawn image.
enum EffectImageFlag
{
    IMAGE_GREY = 0x1,
    IMAGE_DARKER = 0x2,
    IMAGE_LIGHTER = 0x4,
    IMAGE_ONE_COLOR = 0x8,
    IMAGE_SHADOW = 0x100,
    IMAGE_BLUR_SHADOW = 0x200,
    IMAGE_INVERT = 0x8000
};

class CEffectPainter
{
public:
    // Pseudo-random integers 0..32767 for the textures' noise.
    typedef std::function<int()> RandomSource;

    CEffectPainter();
    virtual ~CEffectPainter();
    CEffectPainter(const CEffectPainter&) = delete;
    CEffectPainter& operator=(const CEffectPainter&) = delete;

    // The runtime library's rand() unless a source is given; an empty source restores rand().
    void SetRandomSource(RandomSource source);

    // Pixel arithmetic on 0xAARRGGBB values; the alpha byte of a result is 0 unless said.
    static DWORD ToGrey(DWORD pixel);
    static DWORD Invert(DWORD pixel);
    // 0 <= f < 1 darkens; any other f returns the pixel unchanged, alpha included.
    static DWORD Darken(DWORD pixel, double f);
    // 0 < f <= 1 lightens by the factor (1 + f); any other f returns the pixel unchanged.
    static DWORD Lighten(DWORD pixel, double f);
    static DWORD Mix(DWORD a, double weightA, DWORD b, double weightB);

    // Fills and textures. Only the low byte of granularity and blend counts.
    void FillEffect(HDC dc, int effect, const RECT* rect, COLORREF c1, COLORREF c2, COLORREF c3,
                    int granularity, int blend);
    void FillGradient(HDC dc, const RECT* rect, COLORREF from, COLORREF to, BOOL horizontal);
    // Builds the texture of effects 7..15 for the rectangle's size in the palette bitmap.
    void FillTexture(const RECT* rect, int effect, int granularity, int blend,
                     COLORREF c1, COLORREF c2, COLORREF c3);
    void TileBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                 int sourceY, int tileWidth, int tileHeight);

    // Lines and bevelled frames.
    void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int style, int width);
    void DrawFrame(HDC dc, int left, int top, int right, int bottom, COLORREF light,
                   COLORREF dark, int style, int width);
    void DrawBorder(HDC dc, const RECT* rect, COLORREF light, COLORREF dark, int style, int width);

    // Image sizes; (0, 0) when there is no image or it cannot be read.
    static void GetIconSize(HICON icon, CSize& size);
    static void GetBitmapSize(HBITMAP bitmap, CSize& size);
    // A new icon of the size (the caller destroys it), or NULL.
    static HICON StretchIcon(HICON icon, int width, int height);

    // A new 32-bit DIB section with the style flags applied (the caller deletes it), or NULL.
    // Sets the image-has-alpha flag when a pixel with alpha is seen.
    HBITMAP ApplyImageEffects(HBITMAP bitmap, int width, int height, DWORD flags,
                              BOOL transparentOn, COLORREF transparent, COLORREF oneColour);

    // Blends the source rectangle over the destination with a constant opacity (percent).
    static void AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source,
                           int sourceX, int sourceY, int percent);
    // Blends the source rectangle over the destination with the source's own alpha bytes.
    static void AlphaBlendPixels(HDC dest, int x, int y, int width, int height, HDC source,
                                 int sourceX, int sourceY);

    // Sums over every kernelWidth x kernelHeight window of a grid of
    // (width + kernelWidth - 1) x (height + kernelHeight - 1) values; sums holds width x height.
    static void BoxSum(const double* grid, int width, int height, int kernelWidth,
                       int kernelHeight, double* sums);
    // Darkening factors 0..1 of a blurred mask: pixels are width x height DIB pixels (their
    // blue byte counts), values receives width x height factors.
    static void BlurMask(int width, int height, const DWORD* pixels, int kernelWidth,
                         int kernelHeight, double* values);
    // Darkens the destination rectangle by a mask that is dark where the shadow falls.
    void DrawShadow(HDC dc, int x, int y, int width, int height, HBITMAP mask, BOOL blurred,
                    int blurWidth, int blurHeight);

    // Image drawing; colour is both the one-colour colour and the shadow colour.
    void DrawBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap,
                    BOOL transparentOn, COLORREF transparent, DWORD flags, BOOL offsetOn,
                    int dx, int dy, int blurWidth, int blurHeight, COLORREF colour);
    void DrawIcon(HDC dc, int x, int y, int width, int height, HICON icon, DWORD flags,
                  BOOL offsetOn, int dx, int dy, int blurWidth, int blurHeight, COLORREF colour);
    void DrawImageStrip(HDC dc, int x, int y, int width, int height, HBITMAP strip, int index,
                        int cellWidth, int cellHeight, BOOL transparentOn, COLORREF transparent,
                        DWORD flags, BOOL offsetOn, int dx, int dy, int blurWidth,
                        int blurHeight, COLORREF colour);

    BOOL ImageHasAlpha() const { return m_imageHasAlpha; }
    CPaletteBitmap& GetPaletteBitmap() { return m_paletteBitmap; }

private:
    int Random();
    void FillHalves(HDC dc, const RECT& rect, BOOL horizontal, COLORREF start, COLORREF middle,
                    COLORREF end);
    void BuildTexturePalette(COLORREF c1, COLORREF c2, COLORREF c3, int blend);
    // A texture of width x height of which only a part is built: columns [left, right) and
    // bitmap rows [firstRow, endRow), rows counted bottom-up as the bitmap stores them.
    struct TextureArea
    {
        int width;
        int height;
        int left;
        int right;
        int firstRow;
        int endRow;
    };
    // Builds the part (a rectangle inside 0, 0, width, height) in the palette bitmap.
    BOOL BuildTexture(int width, int height, const RECT& part, int effect, int granularity,
                      int blend, COLORREF c1, COLORREF c2, COLORREF c3);
    // The bitmap row that holds texture row `row`; its first byte is column `left`.
    BYTE* TextureRow(const TextureArea& area, int row);
    void ComputeTextureIndices(int effect, const TextureArea& area, int level);
    void ComputeHardBump(const TextureArea& area, int level);
    void ComputeMetal(const TextureArea& area, int level);
    void DrawShadowOf(HDC dc, int x, int y, int width, int height, HBITMAP maskSource,
                      BOOL transparentOn, COLORREF transparent, DWORD flags, int blurWidth,
                      int blurHeight, COLORREF colour);

    CPaletteBitmap m_paletteBitmap;
    BOOL m_imageHasAlpha;
    RandomSource m_random;
};
