// CLayerImage: the label text pass and text measuring.
#include "LayerImage.h"
#include <algorithm>
#include "LayerImageSupport.h"
#include "TextFont.h"
#include "WideText.h"
#include "TextDrawing.h"

using namespace Gdiplus;
using namespace LayerImageSupport;

namespace {

const INT kVerticalDrawFlags = 0x803;   // right-to-left, vertical, trailing spaces measured
const INT kHorizontalDrawFlags = 0x4804; // no fit black box, trailing spaces measured, no clip
const INT kVerticalMeasureFlags = 0x3;
const INT kHorizontalMeasureFlags = 0x4004;
const ARGB kShadowColor = 0x32323232;

StringAlignment AlignmentOf(int align)
{
    if (align == 1)
        return StringAlignmentNear;
    return align == 2 ? StringAlignmentFar : StringAlignmentCenter;
}

void SetAlignments(StringFormat& format, int vAlign, int hAlign)
{
    format.SetAlignment(AlignmentOf(hAlign));
    format.SetLineAlignment(AlignmentOf(vAlign));
}

// One string drawn at offsets of its layout box, which keeps its size.
struct LabelDrawing
{
    Graphics& graphics;
    const CWideText& text;
    const Font& font;
    const StringFormat& format;
    RectF box;

    void At(REAL dx, REAL dy, const Brush& brush) const
    {
        RectF moved(box.X + dx, box.Y + dy, box.Width, box.Height);
        CTextDrawing::DrawString(graphics, text.Get(), text.Length(), font, moved, format, brush);
    }

    RectF Measure() const
    {
        RectF bounds;
        CTextDrawing::MeasureString(graphics, text.Get(), text.Length(), font, box, format,
                                    &bounds);
        return bounds;
    }
};

// The most characters a label can show: a character is at least a pixel wide, and the lines,
// each at least a font size high, never stand closer; as many lines again are allowed for those
// that begin above or end below the picture. GDI+ lays out every character it is given, seen or
// not (some layouts as often as there are lines), so what lies past these is never handed to it.
int ShownLength(int across, int down, int fontSize)
{
    const int lines = down / (fontSize > 1 ? fontSize : 1) + 2;
    const long long most = static_cast<long long>(across > 0 ? across + 1 : 1) * lines;
    return most < 0x7FFFFFFF ? static_cast<int>(most) : 0x7FFFFFFF;
}

CSize MeasureInBox(const RectF& box, const CString& text, const CString& fontName, int fontSize,
                   int fontType, int vAlign, int hAlign, int verticalText)
{
    Bitmap scratch(1, 1, PixelFormat32bppARGB);
    Graphics graphics(&scratch);
    CWideText wide(text);
    CTextFont font(fontName, fontSize, fontType, FALSE);
    StringFormat format(verticalText == 1 ? kVerticalMeasureFlags : kHorizontalMeasureFlags);
    SetAlignments(format, vAlign, hAlign);
    RectF bounds;
    if (font.IsReady())
        CTextDrawing::MeasureString(graphics, wide.Get(), wide.Length(), font.Get(), box, format,
                                    &bounds);
    return CSize((int)(bounds.Width + 1), (int)(bounds.Height + 1));
}

} // namespace

void CLayerImage::DrawLabelText(Graphics& graphics)
{
    if (!m_labelTextOn)
        return;
    CTextFont font(m_label.fontName, m_label.fontSize, m_label.fontType, m_label.underline);
    if (!font.IsReady())
        return;
    StringFormat format(m_label.verticalText == 1 ? kVerticalDrawFlags : kHorizontalDrawFlags);
    SetAlignments(format, m_label.vAlign, m_label.hAlign);
    const Margins& margins = m_label.margins;
    // The box may pass the picture where margins are negative: the larger of the two bounds it.
    const int width = std::max(m_width, m_width - margins.right - margins.left);
    const int height = std::max(m_height, m_height - margins.bottom - margins.top);
    const BOOL vertical = m_label.verticalText == 1;
    CWideText text(m_label.text.Left(vertical ? ShownLength(height, width, m_label.fontSize)
                                              : ShownLength(width, height, m_label.fontSize)));
    LabelDrawing label{graphics, text, font.Get(), format,
                       RectF((REAL)margins.left, (REAL)margins.top,
                             (REAL)(m_width - margins.right - margins.left),
                             (REAL)(m_height - margins.bottom - margins.top))};
    if (m_label.box.alpha > 0) {
        RectF measured = label.Measure();
        SolidBrush brush(Color(m_label.box.Value()));
        graphics.FillRectangle(&brush, measured.X, measured.Y, measured.Width - 1,
                               measured.Height - 1);
    }
    if (m_label.frame.alpha > 0) {
        RectF measured = label.Measure();
        int fw = m_label.frameWidth;
        Pen pen(Color(m_label.frame.Value()), (REAL)fw);
        graphics.DrawRectangle(&pen, measured.X + fw / 2, measured.Y + fw / 2,
                               measured.Width - fw - 1, measured.Height - fw);
    }
    if (m_label.shadowed) {
        SolidBrush shadow{Color(kShadowColor)};
        REAL d = m_label.outline.alpha > 0 ? 2.0f : 1.0f;
        label.At(d, d, shadow);
        if (m_label.fontSize > 14) {
            label.At(d + 1, d, shadow);
            label.At(d, d + 1, shadow);
            label.At(d + 1, d + 1, shadow);
        }
    }
    if (m_label.outline.alpha > 0) {
        SolidBrush outline{Color(m_label.outline.Value())};
        static const REAL kRing[8][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 1},
                                         {-1, 1},  {1, -1}, {1, 0},  {1, 1}};
        for (const auto& offset : kRing)
            label.At(offset[0], offset[1], outline);
    }
    SolidBrush softEdge{Color(m_label.color.WithAlpha(m_label.color.alpha / 10))};
    static const REAL kHalf[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    for (const auto& offset : kHalf)
        label.At(offset[0], offset[1], softEdge);
    SolidBrush solid{Color(m_label.color.Value())};
    label.At(0, 0, solid);
}

CSize CLayerImage::MeasureText(int width, CString text, CString fontName, int fontSize,
                               int fontType, int vAlign, int hAlign, int verticalText)
{
    return MeasureInBox(RectF(0, 0, (REAL)width, 1000.0f), text, fontName, fontSize, fontType,
                        vAlign, hAlign, verticalText);
}

CSize CLayerImage::MeasureTextForHeight(int height, CString text, CString fontName, int fontSize,
                                        int fontType, int vAlign, int hAlign, int verticalText)
{
    return MeasureInBox(RectF(0, 0, 1000.0f, (REAL)height), text, fontName, fontSize, fontType,
                        vAlign, hAlign, verticalText);
}
