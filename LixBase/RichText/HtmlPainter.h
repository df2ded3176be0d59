#pragma once
// CHtmlPainter: measures and draws texts written in the system's HTML/CSS mark-up dialect into a
// device context. The owner sets a maximum width (0: no wrapping), measures once with
// PrepareText and draws as often as needed with DrawPreparedText; both run one layout routine,
// the measuring pass recording line and table metrics that every drawing pass reads back in the
// same order.
//
// The painter is split over several sources by concern: its vocabulary tables, the dialect
// (preprocessing, style sheets, CSS and value grammars, tag effects), the flow layout, images,
// tables and links.
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <vector>
#include "CString.h"
#include "EffectPainter.h"
#include "HtmlDeviceState.h"
#include "HtmlFontCache.h"
#include "HtmlHotArea.h"
#include "HtmlImageAnimation.h"
#include "HtmlImageAttributes.h"
#include "HtmlLineRecord.h"
#include "HtmlPreparedLayout.h"
#include "HtmlTagIndex.h"
#include "HtmlTableLayout.h"
#include "HtmlTextStyle.h"

// The shell calls behind opening a link target; tests put recorders in their place.
struct HtmlOpenCalls
{
    HINSTANCE (WINAPI* shellExecute)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
    UINT (WINAPI* winExec)(LPCSTR, UINT);
};

// Ids of the tag table.
enum HtmlTagId
{
    HTML_TAG_UNKNOWN = 0, HTML_TAG_BOLD, HTML_TAG_ITALIC, HTML_TAG_UNDERLINE, HTML_TAG_STRIKE,
    HTML_TAG_FONT, HTML_TAG_RULE, HTML_TAG_BREAK, HTML_TAG_TAB, HTML_TAG_LEFT, HTML_TAG_CENTER,
    HTML_TAG_RIGHT, HTML_TAG_JUSTIFY, HTML_TAG_BASELINE, HTML_TAG_TOP, HTML_TAG_VCENTER,
    HTML_TAG_BOTTOM, HTML_TAG_BITMAP, HTML_TAG_ICON, HTML_TAG_IMAGE_LIST, HTML_TAG_STRING,
    HTML_TAG_STYLE_RULE, HTML_TAG_SPAN, HTML_TAG_LINK
};

struct HtmlTagEntry
{
    int id = HTML_TAG_UNKNOWN;
    CString styleName;  // empty for element tags, which never touch the style stack
};

class CHtmlPainter
{
public:
    // Tables nested deeper than this are no tables: their tags read as text.
    static const int kMaxTableDepth = 32;

    CHtmlPainter();
    virtual ~CHtmlPainter();
    CHtmlPainter(const CHtmlPainter&) = delete;
    CHtmlPainter& operator=(const CHtmlPainter&) = delete;

    // The two passes. A NULL text is the empty text; the size grows by 1 in both directions
    // for any text with content, and is (0, 0) for one without. Preparing the text of the last
    // measure again, with nothing it was measured under changed, takes that measure's result.
    void PrepareText(HDC dc, const char* text, SIZE* size);
    // Only the rectangle's left, top and right edges are used; nothing is clipped.
    void DrawPreparedText(HDC dc, const RECT* rect);

    void SetMaxWidth(int width) { m_maxWidth = width; }
    int GetMaxWidth() const { return m_maxWidth; }
    void EnableMarkupColors(BOOL enable) { m_markupColors = enable; }
    void SetPlainColor(COLORREF colour) { m_plainColor = colour; }
    void SetNewlinesAsBreaks(BOOL on) { m_newlinesAsBreaks = on; }
    void SetImageShadow(int offsetX, int offsetY, int darkness, BOOL soft, int blurX, int blurY);
    // Pictures of "ilst" tags without a source; the owner keeps the list.
    void SetImageList(HIMAGELIST list) { m_imageList = list; }
    // Library of "iddll" pictures without "srcdll"; the owner keeps the module.
    void SetResourceLibrary(HMODULE library) { m_resourceLibrary = library; }
    CEffectPainter* GetEffectPainter() { return &m_effects; }

    // Links and animations.
    void SetRepaintNotify(HWND window, UINT message, LPARAM lParam);
    void NotifyRepaint(WPARAM linkNumber);
    void SetLinkMessageNotify(HWND window, UINT message, LPARAM lParam);
    void SendLinkMessage(const char* text);
    BOOL TrackHotLink(POINT point);
    int FindHotArea(const POINT* point) const;
    void ClickAt(const POINT* point);
    void LaunchLink(int index);
    int OpenTarget(const char* target, int show);
    void SetOpenCalls(const HtmlOpenCalls& calls) { m_openCalls = calls; }
    BOOL StepAnimations();
    int GetHotLink() const { return m_hotLink; }

    // Vocabulary.
    void SetTagEntry(const char* name, int id, const char* styleName);
    void SetEntityEntry(const char* entity, const char* replacement);
    void SetColorEntry(const char* name, COLORREF colour);
    void SetStyleRuleEntry(const char* selector, const char* declarations);
    // NULL loads the default style sheet.
    void SetStyleSheet(const char* sheet);
    void LoadDefaultStyleSheet();

    // The dialect's grammar. Every parser returns its default for a value it does not know
    // and reads NULL as the empty value; lengths saturate at HtmlExtent::kMax.
    void ApplyStyleRule(const char* selector, HtmlTextStyle& style);
    void ParseCssDeclarations(const char* declarations, HtmlTextStyle& style);
    void SetDefaultStyle();
    int ParseLength(const char* value, int base, BOOL fontSize = FALSE);
    // A resource id or a handle: the whole number, unbounded; the base when empty.
    static int ParseIdentifier(const char* value, int base);
    COLORREF ParseColor(const char* value, COLORREF defaultColor) const;
    static int ParseFontWeight(const char* value, int defaultWeight);
    static int ParseFontStyle(const char* value, int defaultStyle);
    static int ParseTextAlign(const char* value, int defaultAlign);
    static int ParseVerticalAlign(const char* value, int defaultAlign);
    static int ParseTextTransform(const char* value, int defaultTransform);
    static int ParseBorderStyle(const char* value, int defaultStyle);
    int ParseBorderWidth(const char* value, int base);
    static void ParseTextDecoration(const char* value, HtmlTextStyle& style);
    int ParseFillEffect(const char* value, int defaultEffect);

    // Tag searches of the layout; every one moves forward or to the end of the text.
    static BOOL FindTagStart(const CString& text, int& position, const char* name);
    static void FindTableEnd(const CString& text, int& position);
    static void FindRowEnd(const CString& text, int& position);
    static void FindCellEnd(const CString& text, int& position);

    // What the last passes left behind.
    const CString& GetPreparedText() const { return m_text; }
    const std::vector<HtmlLineRecord>& GetLineRecords() const { return m_lines; }
    const std::vector<HtmlTableLayout>& GetTableLayouts() const { return m_tables; }
    const std::vector<HtmlHotArea>& GetHotAreas() const { return m_hotAreas; }
    // Drawing passes append their link areas; an owner that draws again and again empties
    // the list before each pass.
    void ClearHotAreas() { m_hotAreas.clear(); }
    const std::vector<HtmlImageAnimation>& GetAnimations() const { return m_animations; }
    const HtmlTextStyle& GetCurrentStyle() const { return m_style; }
    // Lines laid out by the last pass; a drawing pass equals the measuring pass when the
    // drawing rectangle is at least as wide as the measured width.
    int GetPassLineCount() const { return m_lineNumber; }

private:
    // Pen position of a flow piece while it is laid out.
    struct FlowPoint
    {
        int x = 0;
        int y = 0;
        int maxLineWidth = 0;
        // The pen as the measuring pass moves it: from the layout's left edge, rules of a
        // percentage 1 pixel wide, text unjustified and untrimmed. Every wrap decision reads
        // it, so a drawing pass breaks its lines exactly where the measuring pass did, whatever
        // the alignment; in measuring passes it equals x.
        int layoutX = 0;
    };

    // A picture named by an image tag; owned pictures are freed after the tag.
    struct TagPicture
    {
        HBITMAP bitmap = nullptr;
        HICON icon = nullptr;
        BOOL owned = FALSE;
    };

    // The kept measure.
    HtmlPreparedLayout::Settings MeasureSettings(HDC dc) const;
    void KeepPreparedLayout(const CString& text, const HtmlPreparedLayout::Settings& settings,
                            SIZE size);
    void RestorePreparedLayout(SIZE* size);
    void ForgetPreparedLayout() { m_prepared.valid = false; }

    // Vocabulary tables.
    void InitTagTable();
    void InitEntityTable();
    void InitColorTable();
    BOOL LookupTag(const CString& name, HtmlTagEntry& entry) const;

    // Dialect.
    void PreprocessText();
    static BOOL NextAttribute(const CString& text, int& position, CString& name, CString& value);
    static void SplitTag(const CString& tag, CString& name, CString& attributes);
    void ApplyTagEffect(int id, const CString& name, const CString& attributes);
    void ApplyFontAttributes(const CString& attributes, BOOL span);
    void ApplyFontStyleLetters(const CString& letters);
    void ApplyLinkTag(const CString& attributes);
    void ApplyCssProperty(const CString& property, const CString& value, HtmlTextStyle& style);
    static void ApplyBorderWidth(CHtmlPainter& painter, const CString& value, HtmlTextStyle& s);
    int ParseCount(const CString& attributes);
    int FontSizeNumber(int number) const;
    int DevicePixelsPerInch() const;
    int FontHeight() const;
    BOOL UnitLength(int number, const CString& unit, int& length);

    // Flow layout.
    void RunLayout(RECT rect, SIZE* size);
    void BeginPassFont();
    void EndPassFont();
    void FillLogFont();
    void SelectStyleFont();
    SIZE LayoutFlow(const CString& piece, const RECT* rect);
    static void NextToken(const CString& text, int& position, CString& run, CString& tag);
    void LayoutRun(CString run, FlowPoint& point);
    void TransformRun(CString& run) const;
    // The widths of every prefix of a run, measured at once.
    class RunWidths
    {
    public:
        explicit RunWidths(const HtmlFontCache::TextMeasure& measure);
        // Width of the characters [begin, end).
        int Width(int begin, int end) const;
        int Height() const { return m_height; }

    private:
        std::vector<int> m_prefix;  // m_prefix[k]: width of the first k + 1 characters
        int m_height = 0;
    };
    // The piece of the run from `start` that fits the room ends at `pieceEnd`; the next line
    // starts at `next`. Returns the piece's width.
    int BreakRun(const CString& run, const RunWidths& widths, int start, int room,
                 BOOL lineEmpty, int& pieceEnd, int& next);
    int DrawTextPiece(CString piece, int width, int top, int room, FlowPoint& point);
    int BeginLine(int x0);
    void EndLine(FlowPoint& point, int count, BOOL softBreak);
    int AlignTextTop(int top, int height);
    int AlignImageTop(int top, int height);
    int AdvanceTab(int x, int count) const;
    void ApplyFont();
    BOOL UpdateStyleStack(BOOL closing);
    void LayoutTag(const CString& tag, FlowPoint& point);
    void LayoutElement(int id, const CString& attributes, FlowPoint& point);
    void LayoutRule(const CString& attributes, FlowPoint& point);
    void LayoutString(const CString& attributes, FlowPoint& point);
    int AvailableWidth() const { return m_layoutRect.right - m_layoutRect.left; }
    BOOL IsLineEmpty(const FlowPoint& point) const { return point.layoutX == m_layoutRect.left; }
    SIZE MeasureText(const CString& text) const;

    // Images.
    void ParseImageAttributes(const CString& attributes, HtmlImageAttributes& image);
    DWORD ParseStyleLetters(const CString& letters) const;
    static BOOL HasImageShadow(const HtmlImageAttributes& image);
    static HMODULE OwnModule();
    TagPicture LoadTagPicture(const HtmlImageAttributes& image, UINT type, int width, int height);
    static void FreeTagPicture(TagPicture& picture);
    void LayoutImage(int id, const CString& attributes, FlowPoint& point);
    void LayoutImageListPicture(const HtmlImageAttributes& image, FlowPoint& point);
    void LayoutStripFrame(const HtmlImageAttributes& image, const TagPicture& picture,
                          FlowPoint& point);
    void PlaceImage(const HtmlImageAttributes& image, const TagPicture& picture, int width,
                    int height, BOOL alignBox, int frame, int frameWidth, int frameHeight,
                    FlowPoint& point);
    DWORD ImageEffectWord(const HtmlImageAttributes& image) const;
    void DrawBackgroundImage(HDC dc, int left, int top, int width, int height,
                             const CString& value);

    // Tables. Table, row and cell texts are ranges of the prepared text.
    struct TextRange
    {
        int begin;
        int end;
    };
    SIZE LayoutTable(const TextRange& tableText, const RECT* rect);
    void LayoutTableRow(const TextRange& rowText, const RECT* inner, HtmlTableLayout& layout,
                        int rowIndex);
    SIZE LayoutTableCell(const TextRange& cellText, const RECT* cellRect, HtmlTableCell& cell);
    void LayoutCellContent(TextRange rest, RECT content, HtmlTableCell& cell);
    SIZE CountTableGrid(const TextRange& table);
    SIZE ParseTableAttributes(const CString& attributes, HtmlTextStyle& style, BOOL table);
    BOOL NextRow(int& position, int end, TextRange& row) const;
    BOOL NextCell(int& position, int end, TextRange& cell) const;
    CString OpeningTagAttributes(const TextRange& range, int& position) const;
    void PushTableStyle(const char* name, const CString& attributes, BOOL table);
    void PopTableStyle(const char* name);
    RECT PlaceTable(const RECT* rect, HtmlTableLayout& layout) const;
    void DrawTableBackground(const RECT& table);
    void DrawCellBox(RECT& content, const HtmlTableCell& cell);
    struct SpanEntry
    {
        int span;
        int row;
        int column;
    };
    static std::vector<SpanEntry> CellsBySpan(const HtmlTableLayout& layout, BOOL columns);
    static void SizeTableColumns(HtmlTableLayout& layout);
    static void SizeTableRows(HtmlTableLayout& layout);
    SIZE NaturalTableSize(const HtmlTableLayout& layout) const;
    COLORREF BorderColor(COLORREF colour) const;

    // Links.
    void AddHotArea(int left, int top, int right, int bottom);
    void LoadHandCursor();

    std::vector<HtmlTableLayout> m_tables;
    HtmlPreparedLayout m_prepared;
    BOOL m_measureReadPictures = FALSE;
    HtmlTagIndex m_tagIndex;  // of the prepared text
    int m_tableCounter = -1;
    HWND m_repaintWindow = nullptr;
    UINT m_repaintMessage = 0;
    LPARAM m_repaintParam = 0;
    HWND m_linkWindow = nullptr;
    UINT m_linkMessage = 0;
    LPARAM m_linkParam = 0;
    HtmlTextStyle m_style;
    HtmlLineRecord m_line;
    CEffectPainter m_effects;
    HCURSOR m_handCursor = nullptr;
    HGDIOBJ m_savedFont = nullptr;
    int m_savedBackMode = 0;
    COLORREF m_savedTextColor = 0;
    COLORREF m_savedBackColor = 0;
    BOOL m_markupColors = TRUE;
    COLORREF m_plainColor = 0;
    RECT m_layoutRect = {0, 0, 0, 0};
    HDC m_dc = nullptr;
    CString m_text;
    int m_mode = 0;                 // 1 measuring, 0 drawing
    int m_tabWidth = 32;
    int m_maxWidth = 0;
    int m_lineNumber = 0;
    int m_hotLink = -2;
    int m_linkCounter = -1;
    int m_animationCounter = -1;
    BOOL m_newlinesAsBreaks = TRUE;
    BOOL m_shadowSoft = TRUE;
    int m_shadowOffsetX = 4;
    int m_shadowOffsetY = 4;
    int m_shadowBlurX = 7;
    int m_shadowBlurY = 7;
    BYTE m_shadowDarkness = 50;
    COLORREF m_shadowColor = RGB(128, 128, 128);
    COLORREF m_flowShadowColor = RGB(128, 128, 128);
    TEXTMETRICA m_textMetrics = {};
    LOGFONTA m_logFont = {};
    mutable HtmlFontCache m_fonts;  // what it keeps never changes a result
    HtmlDeviceState m_device;
    std::vector<HtmlLineRecord> m_lines;
    std::vector<HtmlTextStyle> m_styleStack;
    std::vector<HtmlHotArea> m_hotAreas;
    std::vector<HtmlImageAnimation> m_animations;
    std::map<CString, COLORREF> m_colorTable;
    std::map<CString, CString> m_styleTable;
    std::map<CString, CString> m_entityTable;
    std::map<CString, HtmlTagEntry> m_tagTable;

    // What is left of the recorded width and spaces of the line being drawn.
    int m_lineRemainingWidth = 0;
    int m_lineRemainingSpaces = 0;
    HIMAGELIST m_imageList = nullptr;
    HMODULE m_resourceLibrary = nullptr;
    CString m_styleSheet;
    HtmlOpenCalls m_openCalls;
};
