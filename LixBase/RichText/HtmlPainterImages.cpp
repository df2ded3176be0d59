// CHtmlPainter: the image tags ("bmp", "icon", "ilst"): their attributes, where their pictures
// come from, their place in the line, and the tiled background picture of a table.
#include "HtmlPainter.h"
#include "HtmlExtent.h"

#include "DrawnPicture.h"
#include "HtmlScan.h"
#include "IconImages.h"

namespace {

enum PassMode { PASS_DRAWING = 0, PASS_MEASURING = 1 };

BOOL EndsWithPercent(const CString& value)
{
    return !value.IsEmpty() && value[value.GetLength() - 1] == '%';
}

int ScaledSize(int size, BOOL percent, int natural)
{
    return percent ? MulDiv(natural, size, 100) : size;
}

// A resource of a library a text names, as data: nullptr when there is none.
const void* ResourceData(HMODULE library, LPCSTR name, LPCSTR type, DWORD* size)
{
    HRSRC found = FindResourceA(library, name, type);
    HGLOBAL loaded = found ? LoadResource(library, found) : nullptr;
    *size = found ? SizeofResource(library, found) : 0;
    return loaded ? LockResource(loaded) : nullptr;
}

// A picture a text names, in a file or in a library it names, is made by the system's loader of
// the one image it draws, weighed within a skin picture's limit: the loader decodes everything it
// is handed, and reads a file again when it loads it. As the loader does, an icon group gives the
// image nearest the size asked for.
HANDLE LoadFromLibrary(HMODULE library, int id, UINT type, int width, int height)
{
    DWORD size = 0;
    if (type == IMAGE_BITMAP) {
        const void* bitmap = ResourceData(library, MAKEINTRESOURCEA(id), RT_BITMAP, &size);
        return bitmap ? CDrawnPicture::OfResource(bitmap, size, FALSE, kSkinPictureLimit).NewBitmap(0) : nullptr;
    }
    const BYTE* group = static_cast<const BYTE*>(ResourceData(library, MAKEINTRESOURCEA(id), RT_GROUP_ICON, &size));
    const int chosen = group ? IconImages::GroupChoice(group, size, width, height, 0) : 0;
    const void* image = chosen ? ResourceData(library, MAKEINTRESOURCEA(chosen), RT_ICON, &size) : nullptr;
    return image ? CDrawnPicture::OfResource(image, size, TRUE, kSkinPictureLimit).NewIcon(width, height, 0) : nullptr;
}

// Pictures named by a library are read from it as data: no code of a file that a text names
// ever runs.
HANDLE LoadFromLibraryFile(const CString& path, int id, UINT type, int width, int height)
{
    HMODULE library = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!library) return nullptr;
    HANDLE picture = LoadFromLibrary(library, id, type, width, height);
    FreeLibrary(library);
    return picture;
}

HANDLE LoadFromFile(const CString& path, UINT type, int width, int height, UINT flags)
{
    if (type == IMAGE_ICON) return CDrawnPicture::OfIconFile(path, kSkinPictureLimit, width, height, flags).NewIcon(width, height, flags);
    return CDrawnPicture::OfBitmapFile(path, kSkinPictureLimit).NewBitmap(flags);
}

} // namespace

HMODULE CHtmlPainter::OwnModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&CHtmlPainter::OwnModule), &module);
    return module;
}

void CHtmlPainter::ParseImageAttributes(const CString& attributes, HtmlImageAttributes& image)
{
    struct NumberRow
    {
        const char* name;
        int HtmlImageAttributes::*field;
        BOOL identifier;  // an id or a handle, never bounded like a length
    };
    static const NumberRow numbers[] = {
        {"index", &HtmlImageAttributes::index, FALSE},
        {"idres", &HtmlImageAttributes::idres, TRUE},
        {"iddll", &HtmlImageAttributes::iddll, TRUE},
        {"handle", &HtmlImageAttributes::handle, TRUE},
        {"cx", &HtmlImageAttributes::cx, FALSE},
        {"cy", &HtmlImageAttributes::cy, FALSE},
        {"speed", &HtmlImageAttributes::speed, FALSE},
    };
    CString name, value;
    int position = 0;
    while (NextAttribute(attributes, position, name, value)) {
        for (const NumberRow& row : numbers) {
            if (name != row.name) continue;
            int& field = image.*row.field;
            field = row.identifier ? ParseIdentifier(value, field) : ParseLength(value, field);
        }
        if (name == "width") {
            image.width = ParseLength(value, image.width);
            image.widthPercent = EndsWithPercent(value);
        } else if (name == "height") {
            image.height = ParseLength(value, image.height);
            image.heightPercent = EndsWithPercent(value);
        } else if (name == "file") {
            image.file = value;
        } else if (name == "srcdll") {
            image.srcdll = value;
        } else if (name == "mask") {
            image.maskOn = TRUE;
            image.maskColor = ParseColor(value, image.maskColor);
        } else if (name == "style") {
            image.style = image.hotStyle = ParseStyleLetters(value);
        } else if (name == "hotstyle") {
            image.hotStyle = ParseStyleLetters(value);
        }
    }
}

DWORD CHtmlPainter::ParseStyleLetters(const CString& letters) const
{
    DWORD word = 0;
    for (const char* p = letters; *p; ++p) {
        switch (*p) {
        case 'g': word |= IMAGE_GREY; break;
        case 'd': word |= IMAGE_DARKER; break;
        case 'l': word |= IMAGE_LIGHTER; break;
        case 's':
            if (m_shadowOffsetX != 0 || m_shadowOffsetY != 0)
                word |= m_shadowSoft ? IMAGE_BLUR_SHADOW : IMAGE_SHADOW;
            break;
        default: break;
        }
    }
    return word;
}

BOOL CHtmlPainter::HasImageShadow(const HtmlImageAttributes& image)
{
    return ((image.style | image.hotStyle) & (IMAGE_SHADOW | IMAGE_BLUR_SHADOW)) != 0;
}

CHtmlPainter::TagPicture CHtmlPainter::LoadTagPicture(const HtmlImageAttributes& image,
                                                      UINT type, int width, int height)
{
    TagPicture picture;
    HANDLE loaded = nullptr;
    if (image.idres != 0) {
        loaded = LoadImageA(OwnModule(), MAKEINTRESOURCEA(image.idres), type, width, height,
                            LR_DEFAULTCOLOR);
    } else if (!image.file.IsEmpty()) {
        const UINT flags = type == IMAGE_BITMAP ? LR_CREATEDIBSECTION | LR_DEFAULTSIZE : 0;
        loaded = LoadFromFile(image.file, type, width, height, flags);
    } else if (image.iddll != 0) {
        if (!image.srcdll.IsEmpty())
            loaded = LoadFromLibraryFile(image.srcdll, image.iddll, type, width, height);
        else if (m_resourceLibrary)
            loaded = LoadImageA(m_resourceLibrary, MAKEINTRESOURCEA(image.iddll), type, width,
                                height, 0);
    } else if (image.handle != 0) {
        HANDLE given = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(image.handle));
        if (type == IMAGE_BITMAP) picture.bitmap = static_cast<HBITMAP>(given);
        else picture.icon = static_cast<HICON>(given);
        return picture;
    }
    picture.owned = TRUE;
    if (type == IMAGE_BITMAP) picture.bitmap = static_cast<HBITMAP>(loaded);
    else picture.icon = static_cast<HICON>(loaded);
    return picture;
}

void CHtmlPainter::FreeTagPicture(TagPicture& picture)
{
    if (!picture.owned) return;
    if (picture.bitmap) DeleteObject(picture.bitmap);
    if (picture.icon) DestroyIcon(picture.icon);
    picture = TagPicture();
}

void CHtmlPainter::LayoutImage(int id, const CString& attributes, FlowPoint& point)
{
    if (m_mode == PASS_MEASURING) m_measureReadPictures = TRUE;
    HtmlImageAttributes image;
    ParseImageAttributes(attributes, image);
    BOOL hasSource = image.idres != 0 || !image.file.IsEmpty() || image.iddll != 0 ||
                     image.handle != 0;
    TagPicture picture;
    if (id == HTML_TAG_BITMAP) {
        picture = LoadTagPicture(image, IMAGE_BITMAP, 0, 0);
        CSize natural;
        CEffectPainter::GetBitmapSize(picture.bitmap, natural);
        if (picture.bitmap)
            PlaceImage(image, picture,
                       ScaledSize(image.width, image.widthPercent, natural.cx),
                       ScaledSize(image.height, image.heightPercent, natural.cy), FALSE, 0, 0, 0,
                       point);
    } else if (id == HTML_TAG_ICON) {
        int width = ScaledSize(image.width, image.widthPercent, GetSystemMetrics(SM_CXICON));
        int height = ScaledSize(image.height, image.heightPercent, GetSystemMetrics(SM_CYICON));
        picture = LoadTagPicture(image, IMAGE_ICON, width, height);
        if (picture.icon) PlaceImage(image, picture, width, height, FALSE, 0, 0, 0, point);
    } else if (!hasSource) {
        LayoutImageListPicture(image, point);
    } else {
        picture = LoadTagPicture(image, IMAGE_BITMAP, 0, 0);
        if (picture.bitmap) LayoutStripFrame(image, picture, point);
    }
    FreeTagPicture(picture);
}

void CHtmlPainter::LayoutImageListPicture(const HtmlImageAttributes& image, FlowPoint& point)
{
    if (!m_imageList || image.index < 0 || image.index >= ImageList_GetImageCount(m_imageList))
        return;
    int naturalWidth = 0, naturalHeight = 0;
    ImageList_GetIconSize(m_imageList, &naturalWidth, &naturalHeight);
    TagPicture picture;
    picture.icon = ImageList_GetIcon(m_imageList, image.index, ILD_NORMAL);
    picture.owned = TRUE;
    if (picture.icon)
        PlaceImage(image, picture, ScaledSize(image.width, image.widthPercent, naturalWidth),
                   ScaledSize(image.height, image.heightPercent, naturalHeight), TRUE, 0, 0, 0,
                   point);
    FreeTagPicture(picture);
}

void CHtmlPainter::LayoutStripFrame(const HtmlImageAttributes& image, const TagPicture& picture,
                                    FlowPoint& point)
{
    CSize strip;
    CEffectPainter::GetBitmapSize(picture.bitmap, strip);
    int frameWidth = image.cx, frameHeight = image.cy;
    if (frameWidth == 0 && frameHeight == 0) frameWidth = frameHeight = strip.cx < strip.cy ? strip.cx : strip.cy;
    else if (frameHeight == 0) frameHeight = frameWidth;
    else if (frameWidth == 0) frameWidth = frameHeight;
    int columns = frameWidth > 0 ? strip.cx / frameWidth : 0;
    int rows = frameHeight > 0 ? strip.cy / frameHeight : 0;
    int frameCount = columns * rows;

    // Strips and their animations meet again by their order in the text.
    int frame = image.index;
    if (image.speed != 0) {
        if (m_mode == PASS_MEASURING) {
            HtmlImageAnimation animation;
            animation.frame = image.index;
            animation.frameCount = frameCount;
            animation.ticksPerFrame = image.speed;
            m_animations.push_back(animation);
        } else if (++m_animationCounter < static_cast<int>(m_animations.size())) {
            frame = m_animations[m_animationCounter].frame;
        }
    }
    if (frameCount == 0 || frame < 0 || frame >= frameCount) return;
    PlaceImage(image, picture, ScaledSize(image.width, image.widthPercent, frameWidth),
               ScaledSize(image.height, image.heightPercent, frameHeight), TRUE, frame,
               frameWidth, frameHeight, point);
}

DWORD CHtmlPainter::ImageEffectWord(const HtmlImageAttributes& image) const
{
    BOOL hot = m_style.linkKind != HTML_LINK_NONE && m_linkCounter == m_hotLink;
    DWORD word = hot ? image.hotStyle : image.style;
    if (!m_markupColors) word = (word & 0xFF00) | IMAGE_ONE_COLOR;
    return word;
}

void CHtmlPainter::PlaceImage(const HtmlImageAttributes& image, const TagPicture& picture,
                              int width, int height, BOOL alignBox, int frame, int frameWidth,
                              int frameHeight, FlowPoint& point)
{
    BOOL shadow = HasImageShadow(image);
    int boxWidth = width, boxHeight = height;
    if (width != 0 && height != 0 && shadow) {
        boxWidth += m_shadowOffsetX;
        boxHeight += m_shadowOffsetY;
    }
    // An empty line keeps a picture wider than itself: breaking there would only add an
    // empty line.
    int available = AvailableWidth();
    int room = m_layoutRect.left + available - point.layoutX;
    if (m_maxWidth != 0 && available != 0 && room < boxWidth && !IsLineEmpty(point))
        EndLine(point, 1, TRUE);
    m_lineRemainingWidth -= boxWidth;
    if (m_mode == PASS_MEASURING) m_line.lineAlign = m_style.textAlign;
    int top = AlignImageTop(point.y, alignBox ? boxHeight : height);

    if (m_mode == PASS_DRAWING && width != 0 && height != 0) {
        AddHotArea(point.x, top, point.x + boxWidth, top + boxHeight);
        DWORD word = ImageEffectWord(image);
        if (picture.icon) {
            m_effects.DrawIcon(m_dc, point.x, top, width, height, picture.icon, word, shadow,
                               m_shadowOffsetX, m_shadowOffsetY, m_shadowBlurX, m_shadowBlurY,
                               m_flowShadowColor);
        } else if (frameWidth > 0) {
            m_effects.DrawImageStrip(m_dc, point.x, top, width, height, picture.bitmap, frame,
                                     frameWidth, frameHeight, image.maskOn, image.maskColor,
                                     word, shadow, m_shadowOffsetX, m_shadowOffsetY,
                                     m_shadowBlurX, m_shadowBlurY, m_flowShadowColor);
        } else {
            m_effects.DrawBitmap(m_dc, point.x, top, width, height, picture.bitmap,
                                 image.maskOn, image.maskColor, word, shadow, m_shadowOffsetX,
                                 m_shadowOffsetY, m_shadowBlurX, m_shadowBlurY,
                                 m_flowShadowColor);
        }
    }
    point.x = HtmlExtent::Sum(point.x, boxWidth);
    point.layoutX = HtmlExtent::Sum(point.layoutX, boxWidth);
}

void CHtmlPainter::DrawBackgroundImage(HDC dc, int left, int top, int width, int height,
                                       const CString& value)
{
    if (!m_markupColors || value.GetLength() <= 5) return;
    int end = 0;
    CString kind;
    if (!HtmlScan::NextWord(value, end, " :", kind)) return;
    int colon = value.Find(':', end);
    if (colon < 0) return;
    CString source = value.Mid(colon + 1);
    source.Trim();
    if (!source.IsEmpty() && source[0] == '"') {
        int close = source.Find('"', 1);
        source = source.Mid(1, close < 0 ? source.GetLength() : close - 1);
    } else {
        source = source.SpanExcluding(";");
        source.TrimRight();
    }

    HBITMAP bitmap = nullptr;
    if (kind == "idres")
        bitmap = static_cast<HBITMAP>(LoadImageA(OwnModule(), MAKEINTRESOURCEA(ParseIdentifier(source, 0)),
                                                 IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    else if (kind == "iddll" && m_resourceLibrary)
        bitmap = static_cast<HBITMAP>(LoadImageA(m_resourceLibrary,
                                                 MAKEINTRESOURCEA(ParseIdentifier(source, 0)),
                                                 IMAGE_BITMAP, 0, 0, 0));
    else if (kind == "file")
        bitmap = static_cast<HBITMAP>(LoadFromFile(source, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return;
    CSize size;
    CEffectPainter::GetBitmapSize(bitmap, size);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    m_effects.TileBlt(dc, left, top, width, height, memory, 0, 0, size.cx, size.cy);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}
