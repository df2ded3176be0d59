#pragma once
// CLayerImage: the picture of one skinned layer. A stack of optional drawing properties
// (background colour and border, nine-slice background image, fitted and turned foreground
// image, bar, slider cursor, label text, HTML text, edit text, focus frame) composed into a
// cached 32-bit ARGB bitmap, drawn again only after a setter has marked it for redraw.
// Every setter returns TRUE; callers ignore the value.
#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include "CString.h"
#include "CPoint.h"
#include "CSize.h"

class CHtmlPainter;
class CEasyPidl;

class CLayerImage
{
public:
    // keepBitmap: hold the picture and its image caches between renderings (buttons, links,
    // statics, scroll bars); FALSE rebuilds everything at each rendering (icon controls). The
    // picture and its caches are made at the first rendering: a layer never shown holds none.
    CLayerImage(int width, int height, BOOL keepBitmap);
    ~CLayerImage();
    CLayerImage(const CLayerImage&) = delete;
    CLayerImage& operator=(const CLayerImage&) = delete;

    // --- accessors
    Gdiplus::Bitmap* GetBitmap() const { return m_bitmap; }
    BOOL ReleaseBitmap();
    BOOL IsValid() const { return m_valid; }
    BOOL IsCursorVisible() const { return m_cursorVisible; }
    int GetCursorPercent() const { return m_cursorPercent; }

    // --- looks
    BOOL ShowFocusFrame(BOOL show);
    BOOL SetHighlighted(BOOL highlighted);
    BOOL SetHighlightColor(int alpha, int red, int green, int blue);
    BOOL SetFocusFrame(int width, int alpha, int red, int green, int blue);
    BOOL SetBackgroundColor(int alpha, int red, int green, int blue);
    BOOL SetBorder(int width, int alpha, int red, int green, int blue);
    BOOL SetBackgroundAlphaPercent(int percent);
    BOOL SetBackgroundLumPercent(int percent);
    BOOL SetImageLast(BOOL last);

    // --- foreground image
    BOOL SetImageVisible(BOOL visible);
    BOOL SetImageZoomPercent(int percent);
    int GetImageZoomPercent() const { return m_imageZoom; }
    BOOL SetImageHAlign(int align);
    BOOL SetImageVAlign(int align);
    BOOL SetImageAlphaPercent(int percent);
    BOOL SetImageLumPercent(int percent);
    // Whether the image's luminosity is already what SetImageLumPercent(percent) gives.
    BOOL HasImageLumPercent(int percent) const;
    BOOL SetAngle(int degrees);

    // --- bar
    BOOL SetMeter(int direction, int alpha, int red, int green, int blue);
    BOOL SetMeterMargins(int left, int top, int right, int bottom);
    BOOL SetMeterLevel(int percent);

    // --- slider cursor
    BOOL SetCursorVisible(BOOL visible);
    BOOL SetCursorHorizontal(int horizontal);
    BOOL SetCursorPercent(int percent);
    BOOL SetCursorLumPercent(int percent);
    BOOL SetCursorMargins(int left, int top, int right, int bottom);

    // --- label text
    BOOL SetTextVisible(BOOL visible);
    BOOL SetTextMargins(int left, int top, int right, int bottom);
    BOOL SetTextOutline(int alpha, int red, int green, int blue);
    BOOL SetTextShadowed(BOOL shadowed);
    BOOL SetTextUnderline(BOOL underline);
    BOOL SetTextBox(int alpha, int red, int green, int blue);
    BOOL SetTextBoxFrame(int width, int alpha, int red, int green, int blue);
    BOOL UpdateText(CString text);
    const CString& GetText() const { return m_label.text; }

    // --- HTML text
    BOOL SetHtmlHPosition(int position);
    BOOL SetHtmlVPosition(int position);
    BOOL SetHtmlAlphaPercent(int percent);

    // --- loaders: each replaces a whole property
    BOOL SetText(CString text, CString fontName, int fontSize, int fontType, int vAlign,
                 int hAlign, int verticalText, int alpha, int red, int green, int blue);
    BOOL SetBackgroundImage(CString path, int cutLeft, int cutTop, int cutRight, int cutBottom);
    BOOL SetImage(CString path, int left, int top, int right, int bottom);
    BOOL SetImageFromIcon(HICON icon, int left, int top, int right, int bottom);
    BOOL SetImageFromBitmap(HBITMAP bitmap, int left, int top, int right, int bottom);
    // A picture made elsewhere (a slide decoded at the size it is shown), shared and only read;
    // kept through resizes as a device bitmap is. NULL shows no image.
    BOOL SetImagePicture(std::shared_ptr<Gdiplus::Bitmap> picture, int left, int top, int right, int bottom);
    // The item stays the caller's and must outlive its use by this picture.
    BOOL SetImageFromShellItem(CEasyPidl* item, int left, int top, int right, int bottom);
    BOOL SetCursorImage(CString path, int width, int height, int cutLeft, int cutTop,
                        int cutRight, int cutBottom);
    BOOL SetHtmlText(CString text, int left, int top, int right, int bottom);

    // --- edit text (the look of a skinned edit box whose owner mirrors text, caret and
    // clicks into the picture)
    BOOL InitEditStyle(CString text, CString fontName, int fontSize, int fontType, int, int, int,
                       int alpha, int red, int green, int blue);
    BOOL SetEditText(CString text, int caret);
    BOOL SetEditFont(CString fontName);
    BOOL SetEditFontSize(int size);
    BOOL SetEditTextColor(int alpha, int red, int green, int blue);
    BOOL SetEditDoubledColor(int alpha, int red, int green, int blue);
    BOOL SetEditShadowed(BOOL shadowed);
    BOOL SetCaretPen(BOOL on, int alpha, int red, int green, int blue);
    BOOL SetLineMark(BOOL on, int alpha, int red, int green, int blue);
    BOOL SetEditScrollColor(int alpha, int red, int green, int blue);
    BOOL SetEditScrollSizes(int hZoneHeight, int vZoneWidth);
    BOOL SetEditMargins(int left, int top, int right, int bottom);
    BOOL SetScrollPercents(int horizontal, int vertical);
    BOOL SetScrollLineOffset(int pixels);
    int GetScrollLineOffset() const { return m_edit.lineOffset; }
    BOOL SetClickPoint(int x, int y);
    BOOL SetClickPoint(CPoint point) { return SetClickPoint(point.x, point.y); }
    int GetEditCaret() const { return m_edit.caret; }
    const CString& GetEditText() const { return m_edit.text; }
    BOOL HasHScrollBar() const { return m_edit.hZoneShown; }
    BOOL HasVScrollBar() const { return m_edit.vZoneShown; }

    // --- rendering
    // FALSE at once when the picture is valid; otherwise draws it again and returns TRUE.
    BOOL Render();
    BOOL Resize(int width, int height);
    static void SetQuality(Gdiplus::Graphics* graphics);

    // --- measuring: the size a text needs in a box `width` wide and 1000 high, or 1000 wide
    // and `height` high
    static CSize MeasureText(int width, CString text, CString fontName, int fontSize,
                             int fontType, int vAlign, int hAlign, int verticalText);
    static CSize MeasureTextForHeight(int height, CString text, CString fontName, int fontSize,
                                      int fontType, int vAlign, int hAlign, int verticalText);

private:
    struct Argb
    {
        int alpha, red, green, blue;
        void Set(int a, int r, int g, int b);
        Gdiplus::ARGB Value() const;
        Gdiplus::ARGB WithAlpha(int a) const;
    };
    // Alpha factor and luminosity pair of one image kind, fed to a colour matrix.
    struct Tone
    {
        double alphaFactor, lumScale, lumAdd;
        void Reset();
        void SetAlphaPercent(int percent);
        void SetLumPercent(int percent);
    };
    struct Margins
    {
        int left, top, right, bottom;
        void Set(int l, int t, int r, int b);
    };
    struct LabelStyle
    {
        CString text, fontName;
        int fontSize, fontType, vAlign, hAlign, verticalText;
        Argb color;
        Margins margins;
        BOOL shadowed, underline;
        Argb outline, box, frame;
        int frameWidth;
    };
    struct EditState
    {
        CString text, fontName;
        int fontSize, fontType;
        Argb color;
        BOOL lineMarkOn;
        Argb lineMark;
        int hPercent, vPercent;
        BOOL hZoneShown, vZoneShown;
        int vZoneWidth, hZoneHeight;
        Argb scrollColor;
        BOOL caretOn;
        Argb caretColor;
        int caret, lineOffset, clickX, clickY;
        Margins margins;
        BOOL shadowed;
        Argb outline;
    };
    struct EditLayout;
    struct HtmlPainterDeleter
    {
        void operator()(CHtmlPainter* painter) const;
    };
    static CHtmlPainter* NewHtmlPainter();
    // The painter of the HTML text, made when a picture first draws one.
    CHtmlPainter& HtmlPainter();

    // Properties
    void Invalidate() { m_valid = FALSE; }
    BOOL SetFlagMarking(BOOL& flag, BOOL value);
    BOOL SetIntMarking(int& member, int value);
    // Stores a value and marks for redraw whether it changed or not.
    template <class T> BOOL StoreMarking(T& member, const T& value)
    {
        member = value;
        Invalidate();
        return TRUE;
    }
    BOOL SetColorMarking(Argb& color, int alpha, int red, int green, int blue);
    void UnloadCursorImage();
    void FillImageDefaults(int width, int height, int left, int top, int right, int bottom);
    BOOL AdoptImageBitmap(Gdiplus::Bitmap* bitmap, int left, int top, int right, int bottom);
    void SelectImageSource(BOOL fromIcon, BOOL fromBitmap, BOOL fromShellItem);
    void DeleteImageBitmap();

    // Rendering passes
    void DrawHighlight(Gdiplus::Graphics& graphics);
    void DrawBackground(Gdiplus::Graphics& graphics);
    void DrawForegroundImage(Gdiplus::Graphics& graphics);
    void DrawFittedImage(Gdiplus::Graphics& graphics, const std::shared_ptr<Gdiplus::Bitmap>& image,
                         BOOL aligned);
    // The image in the box with the image's tone.
    void DrawToned(Gdiplus::Graphics& graphics, Gdiplus::Image& image, const Gdiplus::RectF& box);
    void DrawBar(Gdiplus::Graphics& graphics);
    void DrawCursor(Gdiplus::Graphics& graphics);
    void DrawFocusFrame(Gdiplus::Graphics& graphics);
    void DrawLabelText(Gdiplus::Graphics& graphics);
    void DrawHtml(Gdiplus::Graphics& graphics);
    void DrawEditText(Gdiplus::Graphics& graphics);

    // Caches
    void BuildBackgroundCache();
    BOOL BuildCursorBitmap();
    void BuildHtmlCache();
    Gdiplus::Bitmap* RenderHtmlBitmap(BOOL forCache);
    Gdiplus::Bitmap* LoadShellIconBitmap();

    // Edit text steps
    void PlaceEditCaret(Gdiplus::Graphics& graphics, EditLayout& layout);
    void FollowEditCaret(EditLayout& layout);
    void ScrollEditText(Gdiplus::Graphics& graphics, EditLayout& layout);
    void HitTestEditClick(Gdiplus::Graphics& graphics, EditLayout& layout);
    void DrawEditZones(Gdiplus::Graphics& graphics);
    void DrawEditStrings(Gdiplus::Graphics& graphics, EditLayout& layout);
    void DrawEditCaret(Gdiplus::Graphics& graphics, EditLayout& layout);

    Gdiplus::Bitmap* m_bitmap;
    int m_width, m_height;
    BOOL m_valid;
    BOOL m_keepBitmap;
    BOOL m_focusFrameOn, m_focusFrameShown;
    BOOL m_highlightSet, m_highlighted;
    BOOL m_backgroundColorOn;
    BOOL m_borderOn;
    BOOL m_backgroundImageOn;
    BOOL m_barOn;
    BOOL m_imageOn;
    BOOL m_cursorImageOn;
    BOOL m_labelTextOn;
    BOOL m_editTextOn;
    int m_focusFrameWidth;
    Argb m_focusFrameColor;
    Argb m_highlightColor;
    BOOL m_imageLast;
    Argb m_backgroundColor;
    int m_borderWidth;
    Argb m_borderColor;

    CString m_backgroundPath;
    // The decoded file, held by a picture that keeps its bitmaps as its foreground image is:
    // the next widget of the same kind and skin finds it decoded.
    std::shared_ptr<Gdiplus::Bitmap> m_backgroundSource;
    // The nine-slice drawing at the picture's size, shared by every picture of that file,
    // size and cuts (the widgets of one kind and skin).
    std::shared_ptr<Gdiplus::Bitmap> m_backgroundCache;
    int m_backgroundWidth, m_backgroundHeight;
    Margins m_backgroundCut;
    Tone m_backgroundTone;

    BOOL m_htmlOn;
    std::unique_ptr<CHtmlPainter, HtmlPainterDeleter> m_htmlPainter;
    Gdiplus::Bitmap* m_htmlCache;
    CString m_htmlText;
    Tone m_htmlTone;
    Margins m_htmlMargins;
    int m_htmlHPosition, m_htmlVPosition;

    int m_barDirection;
    Argb m_barColor;
    Margins m_barMargins;
    int m_barLevel;

    CString m_imagePath;
    BOOL m_imageFromIcon, m_imageFromBitmap, m_imageFromShellItem;
    CEasyPidl* m_shellItem;
    std::shared_ptr<Gdiplus::Bitmap> m_imageBitmap;  // a file's picture is shared
    std::shared_ptr<Gdiplus::Bitmap> m_turnedImage;  // shared with the layers turned alike
    int m_imageWidth, m_imageHeight;
    int m_imageHAlign, m_imageVAlign;
    BOOL m_imageVisible;
    int m_imageZoom;
    int m_imageAngle;
    Margins m_imageMargins;
    Tone m_imageTone;

    CString m_cursorPath;
    BOOL m_cursorVisible;
    Gdiplus::Bitmap* m_cursorBitmap;
    int m_cursorWidth, m_cursorHeight;
    int m_cursorHorizontal;
    int m_cursorPercent;
    Margins m_cursorCut;
    Margins m_cursorTrack;
    Tone m_cursorTone;

    BOOL m_labelVisible;
    LabelStyle m_label;

    EditState m_edit;
};
