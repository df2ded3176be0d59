// CLayerImage: construction, the nested value records and every setter that changes what the
// picture shows. Rendering lives in LayerImageRender.cpp, the label text in LayerImageText.cpp,
// the HTML text in LayerImageHtml.cpp and the edit text in LayerImageEdit.cpp.
#include "LayerImage.h"
#include "LayerImageSupport.h"

using namespace Gdiplus;
using namespace LayerImageSupport;

void CLayerImage::Argb::Set(int a, int r, int g, int b)
{
    alpha = ClampByte(a);
    red = ClampByte(r);
    green = ClampByte(g);
    blue = ClampByte(b);
}

ARGB CLayerImage::Argb::Value() const
{
    return WithAlpha(alpha);
}

ARGB CLayerImage::Argb::WithAlpha(int a) const
{
    return Color::MakeARGB((BYTE)a, (BYTE)red, (BYTE)green, (BYTE)blue);
}

void CLayerImage::Tone::Reset()
{
    alphaFactor = 1.0;
    lumScale = 1.0;
    lumAdd = 0.0;
}

void CLayerImage::Tone::SetAlphaPercent(int percent)
{
    alphaFactor = Clamp(percent, 0, 100) * 0.01;
}

// Up to 100 the channels are scaled down; above, each channel gains a share of the other two.
void CLayerImage::Tone::SetLumPercent(int percent)
{
    percent = Clamp(percent, 0, 200);
    if (percent <= 100) {
        lumScale = percent * 0.01;
        lumAdd = 0.0;
    } else {
        lumScale = 1.0;
        lumAdd = percent * 0.01 - 1;
    }
}

void CLayerImage::Margins::Set(int l, int t, int r, int b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
}

CLayerImage::CLayerImage(int width, int height, BOOL keepBitmap)
    : m_bitmap(nullptr), m_width(width), m_height(height), m_valid(FALSE),
      m_keepBitmap(keepBitmap), m_focusFrameOn(FALSE), m_focusFrameShown(FALSE),
      m_highlightSet(FALSE), m_highlighted(FALSE), m_backgroundColorOn(FALSE), m_borderOn(FALSE),
      m_backgroundImageOn(FALSE), m_barOn(FALSE), m_imageOn(FALSE), m_cursorImageOn(FALSE),
      m_labelTextOn(FALSE), m_editTextOn(FALSE), m_focusFrameWidth(0), m_focusFrameColor(),
      m_highlightColor(), m_imageLast(FALSE), m_backgroundColor(), m_borderWidth(0),
      m_borderColor(), m_backgroundCache(), m_backgroundWidth(0), m_backgroundHeight(0),
      m_backgroundCut(), m_backgroundTone(), m_htmlOn(FALSE),
      m_htmlPainter(), m_htmlCache(nullptr), m_htmlTone(), m_htmlMargins(),
      m_htmlHPosition(0), m_htmlVPosition(0), m_barDirection(0), m_barColor(), m_barMargins(),
      m_barLevel(0), m_imageFromIcon(FALSE), m_imageFromBitmap(FALSE),
      m_imageFromShellItem(FALSE), m_shellItem(nullptr), m_imageBitmap(nullptr),
      m_imageWidth(0), m_imageHeight(0), m_imageHAlign(0), m_imageVAlign(0),
      m_imageVisible(FALSE), m_imageZoom(100), m_imageAngle(0), m_imageMargins(),
      m_imageTone(), m_cursorVisible(FALSE), m_cursorBitmap(nullptr), m_cursorWidth(0),
      m_cursorHeight(0), m_cursorHorizontal(0), m_cursorPercent(0), m_cursorCut(),
      m_cursorTrack(), m_cursorTone(), m_labelVisible(FALSE), m_label(), m_edit()
{
    m_backgroundTone.Reset();
    m_htmlTone.Reset();
    m_imageTone.Reset();
    m_cursorTone.Reset();
    m_edit.caret = -1;
    m_edit.clickX = -1;
    m_edit.clickY = -1;
    m_edit.hPercent = -1;
    m_edit.vPercent = -1;
}

CLayerImage::~CLayerImage()
{
    delete m_cursorBitmap;
    delete m_bitmap;
    delete m_htmlCache;
}

BOOL CLayerImage::ReleaseBitmap()
{
    if (!m_keepBitmap && m_bitmap) {
        delete m_bitmap;
        m_bitmap = nullptr;
        Invalidate();
    }
    return TRUE;
}

BOOL CLayerImage::SetFlagMarking(BOOL& flag, BOOL value)
{
    if (flag != value) {
        flag = value;
        Invalidate();
    }
    return TRUE;
}

BOOL CLayerImage::SetIntMarking(int& member, int value)
{
    if (member != value) {
        member = value;
        Invalidate();
    }
    return TRUE;
}

BOOL CLayerImage::SetColorMarking(Argb& color, int alpha, int red, int green, int blue)
{
    color.Set(alpha, red, green, blue);
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::ShowFocusFrame(BOOL show)
{
    return SetFlagMarking(m_focusFrameShown, show);
}

BOOL CLayerImage::SetHighlighted(BOOL highlighted)
{
    return SetFlagMarking(m_highlighted, highlighted);
}

BOOL CLayerImage::SetHighlightColor(int alpha, int red, int green, int blue)
{
    m_highlightColor.Set(alpha, red, green, blue);
    if (m_highlightColor.alpha > 0) {
        m_highlightSet = TRUE;
        Invalidate();
    }
    return TRUE;
}

// A frame of width 0 is no frame: it is stored but neither switched on nor redrawn.
static void StoreFrameWidth(int width, int& stored, BOOL& on, BOOL& valid)
{
    stored = Clamp(width, 0, 20);
    if (stored > 0) {
        on = TRUE;
        valid = FALSE;
    }
}

BOOL CLayerImage::SetFocusFrame(int width, int alpha, int red, int green, int blue)
{
    m_focusFrameColor.Set(alpha, red, green, blue);
    StoreFrameWidth(width, m_focusFrameWidth, m_focusFrameOn, m_valid);
    return TRUE;
}

BOOL CLayerImage::SetBorder(int width, int alpha, int red, int green, int blue)
{
    m_borderColor.Set(alpha, red, green, blue);
    StoreFrameWidth(width, m_borderWidth, m_borderOn, m_valid);
    return TRUE;
}

BOOL CLayerImage::SetBackgroundColor(int alpha, int red, int green, int blue)
{
    m_backgroundColor.Set(alpha, red, green, blue);
    if (m_backgroundColor.alpha > 0) {
        m_backgroundColorOn = TRUE;
        Invalidate();
    }
    return TRUE;
}

BOOL CLayerImage::SetBackgroundAlphaPercent(int percent)
{
    m_backgroundTone.SetAlphaPercent(percent);
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetBackgroundLumPercent(int percent)
{
    m_backgroundTone.SetLumPercent(percent);
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetImageLast(BOOL last)
{
    m_imageLast = last;
    return TRUE;
}

BOOL CLayerImage::SetImageVisible(BOOL visible)
{
    return SetFlagMarking(m_imageVisible, visible);
}

BOOL CLayerImage::SetImageZoomPercent(int percent)
{
    return SetIntMarking(m_imageZoom, Clamp(percent, 0, 200));
}

BOOL CLayerImage::SetImageHAlign(int align)
{
    return SetIntMarking(m_imageHAlign, align);
}

BOOL CLayerImage::SetImageVAlign(int align)
{
    return SetIntMarking(m_imageVAlign, align);
}

BOOL CLayerImage::SetImageAlphaPercent(int percent)
{
    Tone changed = m_imageTone;
    changed.SetAlphaPercent(percent);
    if (changed.alphaFactor != m_imageTone.alphaFactor) {
        m_imageTone = changed;
        Invalidate();
    }
    return TRUE;
}

// Only the factor this percent sets is compared; 100 always resets the pair.
BOOL CLayerImage::SetImageLumPercent(int percent)
{
    percent = Clamp(percent, 0, 200);
    Tone changed = m_imageTone;
    changed.SetLumPercent(percent);
    BOOL differs = percent <= 100 ? changed.lumScale != m_imageTone.lumScale
                                  : changed.lumAdd != m_imageTone.lumAdd;
    if (percent == 100 || differs) {
        m_imageTone.lumScale = changed.lumScale;
        m_imageTone.lumAdd = changed.lumAdd;
        Invalidate();
    }
    return TRUE;
}

BOOL CLayerImage::HasImageLumPercent(int percent) const
{
    Tone wanted = m_imageTone;
    wanted.SetLumPercent(percent);
    return wanted.lumScale == m_imageTone.lumScale && wanted.lumAdd == m_imageTone.lumAdd;
}

BOOL CLayerImage::SetAngle(int degrees)
{
    return SetIntMarking(m_imageAngle, degrees < 0 ? 0 : degrees);
}

BOOL CLayerImage::SetMeter(int direction, int alpha, int red, int green, int blue)
{
    m_barDirection = direction;
    m_barColor.Set(alpha, red, green, blue);
    m_barLevel = 100;
    m_barMargins.Set(0, 0, 0, 0);
    m_barOn = m_barColor.alpha > 0;
    if (m_barOn)
        Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetMeterMargins(int left, int top, int right, int bottom)
{
    m_barMargins.Set(left, top, right, bottom);
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetMeterLevel(int percent)
{
    return SetIntMarking(m_barLevel, Clamp(percent, 0, 100));
}

BOOL CLayerImage::SetCursorVisible(BOOL visible)
{
    return SetFlagMarking(m_cursorVisible, visible);
}

BOOL CLayerImage::SetCursorHorizontal(int horizontal)
{
    if (horizontal == 0 || horizontal == 1) {
        m_cursorHorizontal = horizontal;
        Invalidate();
    }
    return TRUE;
}

BOOL CLayerImage::SetCursorPercent(int percent)
{
    return SetIntMarking(m_cursorPercent, Clamp(percent, 0, 100));
}

BOOL CLayerImage::SetCursorLumPercent(int percent)
{
    m_cursorTone.SetLumPercent(percent);
    Invalidate();
    return TRUE;
}

void CLayerImage::UnloadCursorImage()
{
    m_cursorImageOn = FALSE;
    m_cursorPath.Empty();
}

BOOL CLayerImage::SetCursorMargins(int left, int top, int right, int bottom)
{
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    right = right < 0 ? 0 : right;
    bottom = bottom < 0 ? 0 : bottom;
    if (top + bottom >= m_height || left + right >= m_width) {
        UnloadCursorImage();
        return TRUE;
    }
    m_cursorTrack.Set(left, top, right, bottom);
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetTextVisible(BOOL visible)
{
    return SetFlagMarking(m_labelVisible, visible);
}

BOOL CLayerImage::SetTextMargins(int left, int top, int right, int bottom)
{
    m_label.margins.Set(left, top, right, bottom);
    Invalidate();
    if (left + right >= m_width || top + bottom >= m_height)
        m_labelTextOn = FALSE;
    return TRUE;
}

BOOL CLayerImage::SetTextOutline(int alpha, int red, int green, int blue)
{
    return SetColorMarking(m_label.outline, alpha, red, green, blue);
}

BOOL CLayerImage::SetTextShadowed(BOOL shadowed)
{
    return SetFlagMarking(m_label.shadowed, shadowed);
}

BOOL CLayerImage::SetTextUnderline(BOOL underline)
{
    return SetFlagMarking(m_label.underline, underline);
}

BOOL CLayerImage::SetTextBox(int alpha, int red, int green, int blue)
{
    m_label.box.Set(alpha, red, green, blue);
    if (m_label.box.alpha > 0)
        Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetTextBoxFrame(int width, int alpha, int red, int green, int blue)
{
    m_label.frame.Set(alpha, red, green, blue);
    m_label.frameWidth = Clamp(width, 0, 20);
    if (m_label.frame.alpha > 0)
        Invalidate();
    return TRUE;
}

BOOL CLayerImage::UpdateText(CString text)
{
    if (text.Compare(m_label.text) != 0) {
        m_label.text = text;
        Invalidate();
    }
    return TRUE;
}

BOOL CLayerImage::SetText(CString text, CString fontName, int fontSize, int fontType, int vAlign,
                          int hAlign, int verticalText, int alpha, int red, int green, int blue)
{
    m_label.color.Set(alpha, red, green, blue);
    if (m_label.color.alpha > 0) {
        m_labelTextOn = TRUE;
        Invalidate();
    }
    m_labelVisible = TRUE;
    m_label.text = text;
    m_label.fontName = fontName;
    m_label.fontSize = fontSize;
    m_label.fontType = fontType;
    m_label.vAlign = vAlign;
    m_label.hAlign = hAlign;
    m_label.verticalText = verticalText;
    m_label.margins.Set(0, 0, 0, 0);
    m_label.shadowed = FALSE;
    m_label.underline = FALSE;
    m_label.outline.Set(0, 0, 0, 0);
    m_label.box.Set(0, 0, 0, 0);
    m_label.frame.Set(0, 0, 0, 0);
    m_label.frameWidth = 0;
    return TRUE;
}

BOOL CLayerImage::SetHtmlHPosition(int position)
{
    return SetIntMarking(m_htmlHPosition, position);
}

BOOL CLayerImage::SetHtmlVPosition(int position)
{
    return SetIntMarking(m_htmlVPosition, position);
}

BOOL CLayerImage::SetHtmlAlphaPercent(int percent)
{
    m_htmlTone.SetAlphaPercent(percent);
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetHtmlText(CString text, int left, int top, int right, int bottom)
{
    delete m_htmlCache;
    m_htmlCache = nullptr;
    if (text.IsEmpty()) {
        m_htmlOn = FALSE;
        m_htmlText.Empty();
        return TRUE;
    }
    m_htmlOn = TRUE;
    m_htmlText = text;
    m_htmlMargins.Set(left, top, right, bottom);
    m_htmlTone.Reset();
    m_htmlHPosition = 0;
    m_htmlVPosition = 0;
    Invalidate();
    if (m_keepBitmap)
        BuildHtmlCache();
    return TRUE;
}

BOOL CLayerImage::SetBackgroundImage(CString path, int cutLeft, int cutTop, int cutRight,
                                     int cutBottom)
{
    m_backgroundSource.reset();
    if (!FileExists(path)) {
        m_backgroundImageOn = FALSE;
        m_backgroundPath.Empty();
        return TRUE;
    }
    m_backgroundPath = path;
    std::shared_ptr<Bitmap> image = LoadImageFile(path);
    if (!image) {
        m_backgroundImageOn = FALSE;
        return TRUE;
    }
    if (m_keepBitmap)
        m_backgroundSource = image;
    m_backgroundImageOn = TRUE;
    Invalidate();
    m_backgroundWidth = (int)image->GetWidth();
    m_backgroundHeight = (int)image->GetHeight();
    m_backgroundCut.Set(cutLeft, cutTop, cutRight, cutBottom);
    m_backgroundTone.Reset();
    int cutWidth = cutLeft + cutRight, cutHeight = cutTop + cutBottom;
    if (m_backgroundWidth <= cutWidth || m_backgroundHeight <= cutHeight || m_width <= cutWidth ||
        m_height <= cutHeight)
        m_backgroundImageOn = FALSE;
    m_backgroundCache.reset();  // made again at the next rendering
    return TRUE;
}

void CLayerImage::SelectImageSource(BOOL fromIcon, BOOL fromBitmap, BOOL fromShellItem)
{
    m_imageFromIcon = fromIcon;
    m_imageFromBitmap = fromBitmap;
    m_imageFromShellItem = fromShellItem;
}

void CLayerImage::DeleteImageBitmap()
{
    m_imageBitmap.reset();
}

void CLayerImage::FillImageDefaults(int width, int height, int left, int top, int right,
                                    int bottom)
{
    m_imageOn = TRUE;
    Invalidate();
    m_imageVisible = TRUE;
    m_imageHAlign = 0;
    m_imageVAlign = 0;
    m_imageZoom = 100;
    m_imageAngle = 0;
    m_imageWidth = width;
    m_imageHeight = height;
    m_imageMargins.Set(left, top, right, bottom);
    m_imageTone.Reset();
}

BOOL CLayerImage::SetImage(CString path, int left, int top, int right, int bottom)
{
    if (!FileExists(path)) {
        m_imageOn = FALSE;
        SelectImageSource(FALSE, FALSE, FALSE);
        if (!m_imagePath.IsEmpty())
            Invalidate();
        m_imagePath.Empty();
        return TRUE;
    }
    m_imagePath = path;
    SelectImageSource(FALSE, FALSE, FALSE);
    std::shared_ptr<Bitmap> image = LoadImageFile(path);
    if (!image) {
        m_imageOn = FALSE;
        return TRUE;
    }
    FillImageDefaults((int)image->GetWidth(), (int)image->GetHeight(), left, top, right, bottom);
    DeleteImageBitmap();
    if (m_keepBitmap)
        m_imageBitmap = image;
    return TRUE;
}

// Takes ownership of a bitmap just made from an icon, a device bitmap or a shell icon.
BOOL CLayerImage::AdoptImageBitmap(Bitmap* bitmap, int left, int top, int right, int bottom)
{
    m_imageBitmap.reset(bitmap);
    if (!bitmap || bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0) {
        m_imageOn = FALSE;
        return FALSE;
    }
    FillImageDefaults((int)bitmap->GetWidth(), (int)bitmap->GetHeight(), left, top, right,
                      bottom);
    return TRUE;
}

BOOL CLayerImage::SetImageFromIcon(HICON icon, int left, int top, int right, int bottom)
{
    if (!icon)
        return TRUE;
    m_imagePath.Empty();
    SelectImageSource(TRUE, FALSE, FALSE);
    AdoptImageBitmap(BitmapFromIcon(icon), left, top, right, bottom);
    return TRUE;
}

BOOL CLayerImage::SetImageFromBitmap(HBITMAP bitmap, int left, int top, int right, int bottom)
{
    if (!bitmap)
        return TRUE;
    m_imagePath.Empty();
    SelectImageSource(FALSE, TRUE, FALSE);
    AdoptImageBitmap(Bitmap::FromHBITMAP(bitmap, nullptr), left, top, right, bottom);
    return TRUE;
}

BOOL CLayerImage::SetImagePicture(std::shared_ptr<Bitmap> picture, int left, int top, int right, int bottom)
{
    m_imagePath.Empty();
    SelectImageSource(FALSE, TRUE, FALSE);
    m_imageBitmap = std::move(picture);
    if (m_imageBitmap && m_imageBitmap->GetWidth() > 0 && m_imageBitmap->GetHeight() > 0) {
        FillImageDefaults((int)m_imageBitmap->GetWidth(), (int)m_imageBitmap->GetHeight(), left, top, right, bottom);
        return TRUE;
    }
    m_imageOn = FALSE;
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetImageFromShellItem(CEasyPidl* item, int left, int top, int right,
                                        int bottom)
{
    if (!item)
        return TRUE;
    m_imagePath.Empty();
    SelectImageSource(FALSE, FALSE, TRUE);
    m_shellItem = item;
    Bitmap* bitmap = LoadShellIconBitmap();
    if (!bitmap) {
        m_imageOn = FALSE;
        return TRUE;
    }
    if (AdoptImageBitmap(bitmap, left, top, right, bottom) && !m_keepBitmap)
        DeleteImageBitmap();
    return TRUE;
}

BOOL CLayerImage::SetCursorImage(CString path, int width, int height, int cutLeft, int cutTop,
                                 int cutRight, int cutBottom)
{
    if (!FileExists(path)) {
        UnloadCursorImage();
        return TRUE;
    }
    width = Clamp(width, 1, m_width);
    height = Clamp(height, 1, m_height);
    m_cursorCut.Set(cutLeft < 0 ? 0 : cutLeft, cutTop < 0 ? 0 : cutTop,
                    cutRight < 0 ? 0 : cutRight, cutBottom < 0 ? 0 : cutBottom);
    if (m_cursorCut.left + m_cursorCut.right >= width ||
        m_cursorCut.top + m_cursorCut.bottom >= height) {
        UnloadCursorImage();
        return TRUE;
    }
    Invalidate();
    m_cursorVisible = FALSE;
    m_cursorPath = path;
    m_cursorWidth = width;
    m_cursorHeight = height;
    m_cursorHorizontal = 0;
    m_cursorPercent = 0;
    m_cursorTrack.Set(0, 0, 0, 0);
    m_cursorTone.Reset();
    m_cursorImageOn = TRUE;
    BuildCursorBitmap();
    return TRUE;
}
