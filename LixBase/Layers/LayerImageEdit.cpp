// CLayerImage: the edit text, the look of a skinned multi-line edit box. Its owner keeps a
// real, invisible edit control and mirrors text, caret, scroll positions and click points
// here; the pass scrolls the text to the caret or to the given percents, turns a pending click
// into a caret position, and draws scroll zones, line mark, shadow, outline, text and caret.
#include "LayerImage.h"
#include <memory>
#include "LayerImageSupport.h"
#include "TextFont.h"
#include "WideText.h"
#include "TextDrawing.h"

using namespace Gdiplus;
using namespace LayerImageSupport;

namespace {

const ARGB kShadowColor = 0x32323232;
const ARGB kCaretHalo = 0x96FFFFFF;
const int kTabStopCount = 10;
const REAL kTabStopWidth = 20.0f;
// The text follows the caret once it would leave the box: the caret then stays this far inside
// the right edge.
const int kCaretRightRoom = 60;
const int kCaretWidth = 3;
// Slack of the horizontal scroll range, so that the end of a long line is not at the edge.
const int kHorizontalSlack = 51;

} // namespace

// Everything one edit pass measures once and uses in several steps. The text is drawn with
// its origin at (-m, -t): a larger m or t scrolls it left or up.
struct CLayerImage::EditLayout
{
    EditLayout(const EditState& edit)
        : font(edit.fontName, edit.fontSize, edit.fontType, FALSE),
          format(0), m(-edit.margins.left), t(-edit.margins.top), fh(0), caretX(0), caretY(0)
    {
        format.SetAlignment(StringAlignmentNear);
        format.SetLineAlignment(StringAlignmentNear);
        REAL stops[kTabStopCount];
        for (REAL& stop : stops)
            stop = kTabStopWidth;
        format.SetTabStops(0, kTabStopCount, stops);
    }

    // The box of one character of a string laid out from (0, 0).
    BOOL CharacterBox(Graphics& graphics, const CWideText& string, int index, RectF* box) const
    {
        return font.IsReady() && CTextDrawing::MeasureCharacter(graphics, string.Get(),
                                                                string.Length(), index,
                                                                font.Get(), PointF(0, 0),
                                                                format, box);
    }

    void CharacterBoxes(Graphics& graphics, const CWideText& string, std::vector<RectF>* boxes) const
    {
        boxes->clear();
        if (font.IsReady())
            CTextDrawing::MeasureCharacters(graphics, string.Get(), string.Length(), font.Get(),
                                            PointF(0, 0), format, boxes);
    }

    RectF Extent(Graphics& graphics, const CWideText& string) const
    {
        RectF bounds;
        if (font.IsReady())
            CTextDrawing::MeasureString(graphics, string.Get(), string.Length(), font.Get(),
                                        RectF(0, 0, 0, 0), format, &bounds);
        return bounds;
    }

    // Draws the lines that can be seen (see KeepSeenLines) with the text's origin at (x, y).
    void DrawAt(Graphics& graphics, REAL x, REAL y, ARGB color) const
    {
        SolidBrush brush{Color(color)};
        CTextDrawing::DrawString(graphics, seen->Get(), seen->Length(), font.Get(),
                                 RectF(x, y + seenTop, 0, 0), format, brush);
    }

    // Lines lie one font height apart, so the lines outside the box, which cost as much to draw
    // as the others, are left out: only those from the one above the box to the one below it
    // are drawn, from where the first of them stands.
    void KeepSeenLines(const CString& all, int boxTop, int boxBottom)
    {
        int first = 0, last = 0x7FFFFFFF;
        if (fh > 0) {
            first = (int)((t + boxTop) / fh) - 1;
            last = (int)((t + boxBottom) / fh) + 1;
        }
        int start = 0, line = 0;
        for (; line < first; ++line) {
            int feed = all.Find('\n', start);
            if (feed < 0)
                break;
            start = feed + 1;
        }
        int end = start;
        for (int n = line; n <= last && end >= 0; ++n) {
            int feed = all.Find('\n', end);
            end = feed < 0 ? -1 : feed + 1;
        }
        if (end < 0)
            end = all.GetLength();
        seen.reset(new CWideText(all.Mid(start, end - start)));
        seenTop = fh * line;
    }

    std::unique_ptr<CWideText> seen;
    REAL seenTop = 0;
    CTextFont font;
    StringFormat format;
    int m, t;
    REAL fh;
    int caretX, caretY;
};

BOOL CLayerImage::InitEditStyle(CString text, CString fontName, int fontSize, int fontType, int,
                                int, int, int alpha, int red, int green, int blue)
{
    m_edit = EditState();
    m_edit.text = text;
    m_edit.fontName = fontName;
    m_edit.fontSize = fontSize;
    m_edit.fontType = fontType;
    m_edit.color.Set(alpha, red, green, blue);
    m_edit.hPercent = -1;
    m_edit.vPercent = -1;
    m_edit.vZoneWidth = 5;
    m_edit.hZoneHeight = 5;
    m_edit.scrollColor.Set(100, 100, 100, 100);
    m_edit.caret = -1;
    m_edit.clickX = -1;
    m_edit.clickY = -1;
    if (m_edit.color.alpha > 0) {
        m_editTextOn = TRUE;
        Invalidate();
    }
    return TRUE;
}

BOOL CLayerImage::SetEditText(CString text, int caret)
{
    m_edit.text = text;
    m_edit.caret = caret;
    m_edit.lineOffset = 0;
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetEditFont(CString fontName)
{
    return StoreMarking(m_edit.fontName, fontName);
}

BOOL CLayerImage::SetEditFontSize(int size)
{
    return StoreMarking(m_edit.fontSize, size);
}

BOOL CLayerImage::SetEditTextColor(int alpha, int red, int green, int blue)
{
    return SetColorMarking(m_edit.color, alpha, red, green, blue);
}

BOOL CLayerImage::SetEditDoubledColor(int alpha, int red, int green, int blue)
{
    return SetColorMarking(m_edit.outline, alpha, red, green, blue);
}

BOOL CLayerImage::SetEditShadowed(BOOL shadowed)
{
    return StoreMarking(m_edit.shadowed, shadowed);
}

BOOL CLayerImage::SetCaretPen(BOOL on, int alpha, int red, int green, int blue)
{
    m_edit.caretOn = on;
    return SetColorMarking(m_edit.caretColor, alpha, red, green, blue);
}

BOOL CLayerImage::SetLineMark(BOOL on, int alpha, int red, int green, int blue)
{
    m_edit.lineMarkOn = on;
    return SetColorMarking(m_edit.lineMark, alpha, red, green, blue);
}

BOOL CLayerImage::SetEditScrollColor(int alpha, int red, int green, int blue)
{
    return SetColorMarking(m_edit.scrollColor, alpha, red, green, blue);
}

// A zone thicker than the text area is cut to the area plus one pixel.
static int FitZone(int size, int limit)
{
    size = size < 0 ? 0 : size;
    return size > limit ? limit + 1 : size;
}

BOOL CLayerImage::SetEditScrollSizes(int hZoneHeight, int vZoneWidth)
{
    const Margins& margins = m_edit.margins;
    m_edit.hZoneHeight = FitZone(hZoneHeight, m_height - margins.top - margins.bottom);
    m_edit.vZoneWidth = FitZone(vZoneWidth, m_width - margins.left - margins.right);
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetEditMargins(int left, int top, int right, int bottom)
{
    m_edit.margins.Set(left, top, right, bottom);
    if (left + right >= m_width || top + bottom >= m_height)
        m_editTextOn = FALSE;
    Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetScrollPercents(int horizontal, int vertical)
{
    if (horizontal == m_edit.hPercent && vertical == m_edit.vPercent)
        return TRUE;
    m_edit.hPercent = Clamp(horizontal, -1, 100);
    m_edit.vPercent = Clamp(vertical, -1, 100);
    m_edit.lineOffset = 0;
    if (m_edit.hZoneShown || m_edit.vZoneShown)
        Invalidate();
    return TRUE;
}

BOOL CLayerImage::SetScrollLineOffset(int pixels)
{
    return StoreMarking(m_edit.lineOffset, pixels);
}

BOOL CLayerImage::SetClickPoint(int x, int y)
{
    if (x != m_edit.clickX || y != m_edit.clickY) {
        m_edit.clickX = x;
        m_edit.clickY = y;
        Invalidate();
    }
    return TRUE;
}

void CLayerImage::DrawEditText(Graphics& graphics)
{
    if (!m_editTextOn)
        return;
    graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    EditLayout layout(m_edit);
    if (layout.font.IsReady())
        layout.fh = layout.font.Get().GetHeight(&graphics);
    PlaceEditCaret(graphics, layout);
    FollowEditCaret(layout);
    ScrollEditText(graphics, layout);
    HitTestEditClick(graphics, layout);
    const Margins& margins = m_edit.margins;
    graphics.SetClip(Rect(margins.left, margins.top, m_width - margins.left - margins.right,
                          m_height - margins.top - margins.bottom));
    DrawEditZones(graphics);
    layout.KeepSeenLines(m_edit.text, margins.top, m_height - margins.bottom);
    DrawEditStrings(graphics, layout);
    DrawEditCaret(graphics, layout);
    graphics.ResetClip();
    SetQuality(&graphics);
}

// The caret stands at the left edge of a "." put at its index.
void CLayerImage::PlaceEditCaret(Graphics& graphics, EditLayout& layout)
{
    if (m_edit.caret < 0)
        return;
    int index = m_edit.caret < m_edit.text.GetLength() ? m_edit.caret : m_edit.text.GetLength();
    CWideText marked(m_edit.text.Left(index) + ".");
    RectF box;
    if (layout.CharacterBox(graphics, marked, marked.Length() - 1, &box) && box.X >= 0) {
        layout.caretX = (int)box.X - 1;
        layout.caretY = (int)box.Y;
    } else {
        layout.caretX = 1;
        layout.caretY = 2;
    }
}

void CLayerImage::FollowEditCaret(EditLayout& layout)
{
    const Margins& mg = m_edit.margins;
    int vw = m_edit.vZoneWidth, hh = m_edit.hZoneHeight;
    if (hh > 0 && layout.caretX > m_width - mg.left - vw - mg.right - kCaretWidth)
        layout.m = vw + mg.right + layout.caretX - m_width + kCaretRightRoom;
    if (vw > 0 && (m_height - mg.bottom - mg.top) - layout.fh - hh - 2 < layout.caretY)
        layout.t = (int)layout.fh + hh + mg.bottom + layout.caretY - m_height + 2;
}

// Scroll percents replace the caret following; the wheel's line offset is kept within the
// text so that neither its top nor its bottom leaves the box.
void CLayerImage::ScrollEditText(Graphics& graphics, EditLayout& layout)
{
    const Margins& mg = m_edit.margins;
    int vw = m_edit.vZoneWidth, hh = m_edit.hZoneHeight;
    RectF extent = layout.Extent(graphics, CWideText(m_edit.text + "."));
    REAL bw = extent.Width, bh = extent.Height;
    int ah = m_height - mg.bottom - hh - mg.top;
    m_edit.vZoneShown = ah - 2 <= bh;
    if (m_edit.vZoneShown && vw > 0) {
        if (m_edit.vPercent >= 0)
            layout.t = ((int)(bh - ah) * m_edit.vPercent) / 100 - mg.top;
        if (m_edit.lineOffset != 0) {
            int& offset = m_edit.lineOffset;
            if (offset < -(mg.top + layout.t))
                offset = -(mg.top + layout.t);
            if (bh - layout.t - m_height + mg.bottom + hh - 1 < offset)
                offset = (int)bh - m_height - layout.t + mg.bottom + hh - 1;
            layout.t += offset;
        }
    }
    int aw = m_width - mg.right - vw - mg.left;
    m_edit.hZoneShown = aw - 2 <= bw;
    int range = (int)(bw - (aw - kHorizontalSlack));  // how far the longest line scrolls
    if (m_edit.hZoneShown && hh > 0 && m_edit.hPercent >= 0)
        layout.m = (range * m_edit.hPercent) / 100 - mg.left;
    // Following the caret scrolls a text that fits its box never sideways, and a wider one no
    // farther than the end of its longest line: the lines keep their first letters in view.
    else if (!m_edit.hZoneShown)
        layout.m = -mg.left;
    else
        layout.m = Clamp(layout.m, -mg.left, range - mg.left);
}

// Finds the clicked line by counting line feeds from the start of the text, so a text that
// begins with a line break keeps its first, empty line; a font without height puts every
// click on the first line instead of dividing by zero.
void CLayerImage::HitTestEditClick(Graphics& graphics, EditLayout& layout)
{
    if (m_edit.clickX < 0 || m_edit.clickY < 0)
        return;
    int clickX = m_edit.clickX, clickY = m_edit.clickY;
    m_edit.clickX = -1;
    m_edit.clickY = -1;
    int line = layout.fh > 0 ? (int)((clickY + layout.t) / layout.fh) : 0;
    const CString& text = m_edit.text;
    if (line < 0) {
        m_edit.caret = 0;
        return;
    }
    int lineStart = 0;
    for (int n = 0; n < line && lineStart >= 0; n++) {
        int feed = text.Find('\n', lineStart);
        lineStart = feed < 0 ? -1 : feed + 1;
    }
    if (lineStart < 0) {
        m_edit.caret = text.GetLength();
        return;
    }
    int lineEnd = text.Find('\n', lineStart);
    lineEnd = lineEnd < 0 ? text.GetLength() : lineEnd;
    m_edit.caret = lineEnd;
    CString lineText = text.Mid(lineStart, lineEnd - lineStart);
    lineText.TrimRight("\r\n");
    CWideText wideLine(lineText);
    REAL x = (REAL)(clickX + 5 + layout.m);
    REAL y = (REAL)(clickY + layout.t) - layout.fh * line;
    std::vector<RectF> boxes;
    layout.CharacterBoxes(graphics, wideLine, &boxes);
    for (int u = 0; u < (int)boxes.size(); u++) {
        const RectF& box = boxes[u];
        if (x >= box.X && x < box.X + box.Width && y >= box.Y && y < box.Y + box.Height) {
            m_edit.caret = lineStart + u;
            m_edit.lineOffset = 0;
        }
    }
}

void CLayerImage::DrawEditZones(Graphics& graphics)
{
    if (!m_edit.hZoneShown && !m_edit.vZoneShown)
        return;
    const Margins& mg = m_edit.margins;
    int vw = m_edit.vZoneWidth, hh = m_edit.hZoneHeight;
    SolidBrush brush(Color(m_edit.scrollColor.Value()));
    if (m_edit.hZoneShown)
        graphics.FillRectangle(&brush, mg.left, m_height - mg.bottom - hh,
                               m_width - (vw > 0 ? 1 : 0) - mg.right - vw - mg.left, hh);
    if (m_edit.vZoneShown)
        graphics.FillRectangle(&brush, m_width - mg.right - vw, mg.top, vw,
                               m_height - (hh > 0 ? 1 : 0) - mg.bottom - hh - mg.top);
    graphics.FillRectangle(&brush, m_width - mg.right - vw, m_height - mg.bottom - hh, vw, hh);
}

void CLayerImage::DrawEditStrings(Graphics& graphics, EditLayout& layout)
{
    const Margins& mg = m_edit.margins;
    if (m_edit.lineMarkOn && !m_edit.caretOn) {
        SolidBrush mark(Color(m_edit.lineMark.Value()));
        graphics.FillRectangle(&mark, mg.left, layout.caretY - layout.t,
                               m_width - mg.right - mg.left, (int)layout.fh + 1);
    }
    if (!layout.font.IsReady())
        return;
    REAL x = (REAL)-layout.m, y = (REAL)-layout.t;
    if (m_edit.shadowed) {
        REAL d = m_edit.outline.alpha > 0 ? 2.0f : 1.0f;
        layout.DrawAt(graphics, x + d, y + d, kShadowColor);
        if (m_edit.fontSize > 14) {
            layout.DrawAt(graphics, x + d + 1, y + d, kShadowColor);
            layout.DrawAt(graphics, x + d, y + d + 1, kShadowColor);
            layout.DrawAt(graphics, x + d + 1, y + d + 1, kShadowColor);
        }
    }
    if (m_edit.outline.alpha > 0) {
        static const REAL kDiagonals[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& offset : kDiagonals)
            layout.DrawAt(graphics, x + offset[0], y + offset[1], m_edit.outline.Value());
    }
    static const REAL kHalf[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    for (const auto& offset : kHalf)
        layout.DrawAt(graphics, x + offset[0], y + offset[1],
                      m_edit.color.WithAlpha(m_edit.color.alpha / 10));
    layout.DrawAt(graphics, x, y, m_edit.color.Value());
}

void CLayerImage::DrawEditCaret(Graphics& graphics, EditLayout& layout)
{
    if (!m_edit.caretOn)
        return;
    if (layout.caretX > 0) {
        REAL x = (REAL)(layout.caretX - layout.m);
        REAL top = (REAL)(layout.caretY - layout.t + 1);
        REAL bottom = (REAL)(int)(layout.fh + layout.caretY - layout.t);
        Pen halo{Color(kCaretHalo), 3.0f};
        graphics.DrawLine(&halo, x, top, x, bottom);
        Pen caret{Color(m_edit.caretColor.Value()), 1.0f};
        graphics.DrawLine(&caret, x, top, x, bottom);
    }
    if (m_edit.lineMarkOn) {
        const Margins& mg = m_edit.margins;
        Pen frame{Color(m_edit.lineMark.Value()), 1.0f};
        graphics.DrawRectangle(&frame, m_edit.margins.left, layout.caretY - layout.t,
                               m_width - mg.right - mg.left - 1, (int)layout.fh);
    }
}
