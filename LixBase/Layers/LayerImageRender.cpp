// CLayerImage: the rendering passes, the image caches and resizing.
#include "LayerImage.h"
#include "LayerImageSupport.h"
#include "LayerTurnedImage.h"
#include "EasyPidl.h"
#include <memory>

using namespace Gdiplus;
using namespace LayerImageSupport;

void CLayerImage::SetQuality(Graphics* graphics)
{
    SetDrawingQuality(graphics);
}

BOOL CLayerImage::Render()
{
    if (m_valid)
        return FALSE;
    if (!m_bitmap)
        m_bitmap = NewArgbBitmap(m_width, m_height);
    if (m_bitmap) {
        Graphics graphics(m_bitmap);
        graphics.Clear(Color(0, 0, 0, 0));
        SetQuality(&graphics);
        DrawHighlight(graphics);
        if (!m_imageLast)
            DrawBackground(graphics);
        if (m_imageVisible)
            DrawForegroundImage(graphics);
        DrawBar(graphics);
        if (m_imageLast)
            DrawBackground(graphics);
        DrawCursor(graphics);
        if (m_labelVisible)
            DrawLabelText(graphics);
        if (m_htmlOn)
            DrawHtml(graphics);
        DrawEditText(graphics);
        if (m_focusFrameShown)
            DrawFocusFrame(graphics);
    }
    m_valid = TRUE;
    return TRUE;
}

void CLayerImage::DrawHighlight(Graphics& graphics)
{
    if (!m_highlighted || !m_highlightSet)
        return;
    SolidBrush brush(Color(m_highlightColor.Value()));
    graphics.FillRectangle(&brush, 0, 0, m_width, m_height);
}

// A pen of width w centred on a rectangle inset by w / 2 keeps the whole stroke inside.
static void DrawInsetFrame(Graphics& graphics, Pen& pen, int penWidth, int width, int height)
{
    int half = penWidth / 2;
    graphics.DrawRectangle(&pen, half, half, width - penWidth, height - penWidth);
}

void CLayerImage::DrawBackground(Graphics& graphics)
{
    if (m_backgroundColorOn) {
        SolidBrush brush(Color(m_backgroundColor.Value()));
        graphics.FillRectangle(&brush, 0, 0, m_width, m_height);
    }
    if (m_borderOn) {
        Pen pen(Color(m_borderColor.Value()), (REAL)m_borderWidth);
        DrawInsetFrame(graphics, pen, m_borderWidth, m_width, m_height);
    }
    if (!m_backgroundImageOn)
        return;
    ImageAttributes attributes;
    SetToneMatrix(attributes, m_backgroundTone.alphaFactor, m_backgroundTone.lumScale,
                  m_backgroundTone.lumAdd);
    if (m_keepBitmap) {
        if (!m_backgroundCache)
            BuildBackgroundCache();
        if (m_backgroundCache)
            graphics.DrawImage(m_backgroundCache.get(), Rect(0, 0, m_width, m_height), 0, 0,
                               m_width, m_height, UnitPixel, &attributes);
        return;
    }
    std::shared_ptr<Bitmap> image = LoadImageFile(m_backgroundPath);
    if (image)
        DrawNineSlice(graphics, *image, m_backgroundWidth, m_backgroundHeight,
                      m_backgroundCut.left, m_backgroundCut.top, m_backgroundCut.right,
                      m_backgroundCut.bottom, m_width, m_height, &attributes);
}

void CLayerImage::BuildBackgroundCache()
{
    const Margins& cut = m_backgroundCut;
    m_backgroundCache = SharedNineSlice(m_backgroundPath, m_width, m_height, cut.left, cut.top,
                                        cut.right, cut.bottom);
}

BOOL CLayerImage::BuildCursorBitmap()
{
    delete m_cursorBitmap;
    m_cursorBitmap = NewArgbBitmap(m_cursorWidth, m_cursorHeight);
    std::shared_ptr<Bitmap> image = LoadImageFile(m_cursorPath);
    if (!m_cursorBitmap || !image)
        return FALSE;
    Graphics graphics(m_cursorBitmap);
    SetQuality(&graphics);
    DrawNineSlice(graphics, *image, (int)image->GetWidth(), (int)image->GetHeight(),
                  m_cursorCut.left, m_cursorCut.top, m_cursorCut.right, m_cursorCut.bottom,
                  m_cursorWidth, m_cursorHeight, nullptr);
    return TRUE;
}

Bitmap* CLayerImage::LoadShellIconBitmap()
{
    HICON icon = m_shellItem ? m_shellItem->GetShellIcon() : nullptr;
    if (!icon)
        return nullptr;
    Bitmap* bitmap = BitmapFromIcon(icon);
    DestroyIcon(icon);
    return bitmap;
}

void CLayerImage::DrawForegroundImage(Graphics& graphics)
{
    if (!m_imageOn)
        return;
    if (m_keepBitmap || m_imageFromIcon || m_imageFromBitmap) {
        if (m_imageBitmap)
            DrawFittedImage(graphics, m_imageBitmap, TRUE);
        return;
    }
    // Pictures that keep nothing read their source again at every rendering.
    if (m_imageFromShellItem) {
        DeleteImageBitmap();
        m_imageBitmap.reset(LoadShellIconBitmap());
        if (m_imageBitmap)
            DrawFittedImage(graphics, m_imageBitmap, FALSE);
        DeleteImageBitmap();
        return;
    }
    std::shared_ptr<Bitmap> image = LoadImageFile(m_imagePath);
    if (image)
        DrawFittedImage(graphics, image, TRUE);
}

// Fits the image into its margins with its aspect kept, zooms, aligns (unless the source
// ignores its placement) and turns it about its own centre.
void CLayerImage::DrawFittedImage(Graphics& graphics, const std::shared_ptr<Bitmap>& image,
                                  BOOL aligned)
{
    double aw = m_width - m_imageMargins.left - m_imageMargins.right;
    double ah = m_height - m_imageMargins.top - m_imageMargins.bottom;
    double sx = aw / m_imageWidth, sy = ah / m_imageHeight;
    double scale = (sx <= sy ? sx : sy) * m_imageZoom * 0.01;
    double drawnWidth = m_imageWidth * scale, drawnHeight = m_imageHeight * scale;
    // Margins that leave no room (or no zoom) leave nothing to draw: a negative size would
    // mirror the image outside its box.
    if (aw <= 0 || ah <= 0 || drawnWidth <= 0 || drawnHeight <= 0)
        return;
    int x = 0, y = 0;
    if (aligned) {
        switch (m_imageHAlign) {
        case 1: x = m_imageMargins.left; break;
        case 2: x = (int)(m_imageMargins.left + aw - drawnWidth); break;
        default: x = (int)(m_imageMargins.left + (aw - drawnWidth) * 0.5); break;
        }
        switch (m_imageVAlign) {
        case 1: y = m_imageMargins.top; break;
        case 2: y = (int)(m_imageMargins.top + ah - drawnHeight); break;
        case 3: y = (int)(m_imageMargins.top + (ah - drawnHeight) * 0.25); break;
        case 4: y = (int)(m_imageMargins.top + (ah - drawnHeight) * 0.75); break;
        default: y = (int)(m_imageMargins.top + (ah - drawnHeight) * 0.5); break;
        }
    }
    RectF box((REAL)x, (REAL)y, (REAL)drawnWidth, (REAL)drawnHeight);
    if (m_imageAngle == 0) {
        m_turnedImage.reset();
        DrawToned(graphics, *image, box);
        return;
    }
    // The turn is the costly part: layers that show the same picture the same way share it.
    const TurnedImageKey key = {m_width, m_height, box, m_imageAngle, m_imageTone.alphaFactor,
                                m_imageTone.lumScale, m_imageTone.lumAdd};
    m_turnedImage = TurnedImage(image, key, [&](Graphics& turned) {
        SetQuality(&turned);
        turned.TranslateTransform(box.X + box.Width / 2, box.Y + box.Height / 2);
        turned.RotateTransform((REAL)m_imageAngle);
        DrawToned(turned, *image, RectF(-box.Width / 2, -box.Height / 2, box.Width, box.Height));
    });
    if (m_turnedImage)
        graphics.DrawImage(m_turnedImage.get(), 0, 0, m_width, m_height);
}

void CLayerImage::DrawToned(Graphics& graphics, Image& image, const RectF& box)
{
    ImageAttributes attributes;
    SetToneMatrix(attributes, m_imageTone.alphaFactor, m_imageTone.lumScale, m_imageTone.lumAdd);
    graphics.DrawImage(&image, box, 0, 0, (REAL)m_imageWidth, (REAL)m_imageHeight, UnitPixel,
                       &attributes);
}

// The bar length multiplies by the single-precision 0.01, so a full bar stops one pixel short
// of its track: skins are drawn for it.
static int BarLength(int track, int level)
{
    return (int)((double)(track * level) * (double)0.01f);
}

void CLayerImage::DrawBar(Graphics& graphics)
{
    if (!m_barOn)
        return;
    int tw = m_width - m_barMargins.right - m_barMargins.left;
    int th = m_height - m_barMargins.bottom - m_barMargins.top;
    SolidBrush brush(Color(m_barColor.Value()));
    if (m_barDirection == 0) {
        graphics.FillRectangle(&brush, m_barMargins.left, m_barMargins.top,
                               BarLength(tw, m_barLevel), th);
        return;
    }
    int length = BarLength(th, m_barLevel);
    graphics.FillRectangle(&brush, m_barMargins.left, m_height - m_barMargins.bottom - length,
                           tw, length);
}

void CLayerImage::DrawCursor(Graphics& graphics)
{
    if (!m_cursorImageOn || !m_cursorVisible || !m_cursorBitmap)
        return;
    int x, y;
    if (m_cursorHorizontal == 0) {
        x = m_width / 2 - m_cursorWidth / 2;
        y = m_cursorTrack.top +
            ((m_height - m_cursorTrack.bottom - m_cursorTrack.top - m_cursorHeight) *
             m_cursorPercent) / 100;
    } else {
        y = m_height / 2 - m_cursorHeight / 2;
        x = m_cursorTrack.left +
            ((m_width - m_cursorTrack.right - m_cursorTrack.left - m_cursorWidth) *
             m_cursorPercent) / 100;
    }
    ImageAttributes attributes;
    SetToneMatrix(attributes, m_cursorTone.alphaFactor, m_cursorTone.lumScale,
                  m_cursorTone.lumAdd);
    graphics.DrawImage(m_cursorBitmap, Rect(x, y, m_cursorWidth, m_cursorHeight), 0, 0,
                       m_cursorWidth, m_cursorHeight, UnitPixel, &attributes);
}

void CLayerImage::DrawFocusFrame(Graphics& graphics)
{
    if (!m_focusFrameOn)
        return;
    Pen pen(Color(m_focusFrameColor.Value()), (REAL)m_focusFrameWidth);
    pen.SetDashStyle(DashStyleDot);
    DrawInsetFrame(graphics, pen, m_focusFrameWidth, m_width, m_height);
}

BOOL CLayerImage::Resize(int width, int height)
{
    m_backgroundCache.reset();
    BOOL reloadable = !(m_imageFromIcon || m_imageFromBitmap || m_imageFromShellItem);
    if (reloadable)
        DeleteImageBitmap();
    delete m_bitmap;
    m_bitmap = nullptr;
    delete m_htmlCache;
    m_htmlCache = nullptr;
    m_width = width;
    m_height = height;
    if (m_keepBitmap) {
        if (m_imageOn && reloadable)
            m_imageBitmap = LoadImageFile(m_imagePath);
        if (m_htmlOn)
            BuildHtmlCache();
    }
    Invalidate();
    return TRUE;
}
