#include "TextDrawing.h"
#include <memory>
#include <vector>

using namespace Gdiplus;

namespace {

const INT kVerticalFlags = StringFormatFlagsDirectionVertical | StringFormatFlagsDirectionRightToLeft;
// Large enough to never bind: stands for "no size limit" where GDI+ wants a box.
const REAL kUnbounded = 100000.0f;

// The format without the features laid out here: no direction flags, no tab stops.
std::unique_ptr<StringFormat> PlainFormat(const StringFormat& format)
{
    std::unique_ptr<StringFormat> plain(new StringFormat(format.GetFormatFlags() & ~kVerticalFlags));
    plain->SetAlignment(format.GetAlignment());
    plain->SetLineAlignment(format.GetLineAlignment());
    plain->SetTrimming(format.GetTrimming());
    plain->SetHotkeyPrefix(format.GetHotkeyPrefix());
    return plain;
}

BOOL IsVertical(const StringFormat& format)
{
    return (format.GetFormatFlags() & StringFormatFlagsDirectionVertical) != 0;
}

BOOL IsTabbed(const StringFormat& format)
{
    return format.GetTabStopCount() > 0;
}

RectF Unbounded(REAL x, REAL y)
{
    return RectF(x, y, kUnbounded, kUnbounded);
}

// Vertical text is horizontal text in a box turned a quarter clockwise about the box's right
// edge: its first line then lies along that edge, as right-to-left columns run. Plain
// left-to-right columns start at the other edge, which the mirrored line alignment gives.
class TurnedBox
{
public:
    TurnedBox(Graphics& graphics, const RectF& box, const StringFormat& format)
        : m_graphics(graphics), m_box(box), m_format(PlainFormat(format))
    {
        m_state = graphics.Save();
        graphics.TranslateTransform(box.X + box.Width, box.Y);
        graphics.RotateTransform(90.0f);
        if (!(format.GetFormatFlags() & StringFormatFlagsDirectionRightToLeft))
            m_format->SetLineAlignment(Mirrored(format.GetLineAlignment()));
    }
    ~TurnedBox() { m_graphics.Restore(m_state); }

    RectF Box() const { return RectF(0, 0, m_box.Height, m_box.Width); }
    const StringFormat& Format() const { return *m_format; }
    // A box measured in the turned frame, in the caller's frame.
    RectF Unturn(const RectF& turned) const
    {
        return RectF(m_box.X + m_box.Width - turned.Y - turned.Height, m_box.Y + turned.X,
                     turned.Height, turned.Width);
    }

private:
    static StringAlignment Mirrored(StringAlignment alignment)
    {
        if (alignment == StringAlignmentNear)
            return StringAlignmentFar;
        return alignment == StringAlignmentFar ? StringAlignmentNear : alignment;
    }

    Graphics& m_graphics;
    RectF m_box;
    std::unique_ptr<StringFormat> m_format;
    GraphicsState m_state;
};

BOOL FirstRangeBox(Graphics& graphics, const WCHAR* text, int length, int index,
                   const Font& font, const RectF& layout, const StringFormat& format,
                   RectF* bounds)
{
    std::unique_ptr<StringFormat> ranged(new StringFormat(&format));
    CharacterRange range(index, 1);
    ranged->SetMeasurableCharacterRanges(1, &range);
    Region region;
    if (graphics.MeasureCharacterRanges(text, length, &font, layout, ranged.get(), 1, &region) != Ok)
        return FALSE;
    RectF box;
    if (region.GetBounds(&box, &graphics) != Ok || (box.Width <= 0 && box.Height <= 0))
        return FALSE;
    *bounds = box;
    return TRUE;
}

// Text laid out line by line and, inside a line, piece by piece between tab stops.
class TabbedLayout
{
public:
    struct Piece
    {
        int start, length;
        REAL x, y, width;
    };

    TabbedLayout(Graphics& graphics, const WCHAR* text, int length, const Font& font,
                 const PointF& origin, const StringFormat& format)
        : m_format(PlainFormat(format)), m_lineHeight(font.GetHeight(&graphics)), m_width(0),
          m_lines(0)
    {
        ReadStops(format);
        m_format->SetFormatFlags(m_format->GetFormatFlags() | StringFormatFlagsMeasureTrailingSpaces);
        int lineStart = 0;
        for (int i = 0; i <= length; i++) {
            if (i < length && text[i] != L'\n')
                continue;
            REAL y = origin.Y + m_lines * m_lineHeight;
            int lineEnd = (i > lineStart && text[i - 1] == L'\r') ? i - 1 : i;
            REAL x = origin.X;
            int pieceStart = lineStart;
            for (int j = lineStart; j <= lineEnd; j++) {
                if (j < lineEnd && text[j] != L'\t')
                    continue;
                RectF bounds;
                graphics.MeasureString(text + pieceStart, j - pieceStart, &font, Unbounded(x, y),
                                       m_format.get(), &bounds);
                REAL pieceWidth = j > pieceStart ? bounds.Width : 0;
                m_pieces.push_back({pieceStart, j - pieceStart, x, y, pieceWidth});
                x += pieceWidth;
                if (j < lineEnd) {
                    REAL stop = origin.X + NextStop(x - origin.X);
                    m_pieces.push_back({j, 1, x, y, stop - x});
                    x = stop;
                }
                pieceStart = j + 1;
            }
            if (x - origin.X > m_width)
                m_width = x - origin.X;
            m_lines++;
            lineStart = i + 1;
        }
    }

    const std::vector<Piece>& Pieces() const { return m_pieces; }

    BOOL CharacterBox(Graphics& graphics, const WCHAR* text, int index, const Font& font,
                      RectF* bounds) const
    {
        for (const Piece& piece : m_pieces) {
            if (index < piece.start || index >= piece.start + piece.length)
                continue;
            if (text[index] == L'\t') {
                *bounds = RectF(piece.x, piece.y, piece.width, m_lineHeight);
                return TRUE;
            }
            return FirstRangeBox(graphics, text + piece.start, piece.length, index - piece.start,
                                 font, Unbounded(piece.x, piece.y), *m_format, bounds);
        }
        return FALSE;
    }
    const StringFormat* Format() const { return m_format.get(); }
    REAL LineHeight() const { return m_lineHeight; }
    REAL Width() const { return m_width; }
    REAL Height() const { return m_lines * m_lineHeight; }

private:
    void ReadStops(const StringFormat& format)
    {
        StringFormat readable(&format);
        INT count = readable.GetTabStopCount();
        std::vector<REAL> intervals(count);
        REAL first = 0;
        readable.GetTabStops(count, &first, intervals.data());
        REAL position = first;
        for (REAL interval : intervals) {
            position += interval;
            m_stops.push_back(position);
        }
        m_lastInterval = count > 0 && intervals.back() > 0 ? intervals.back() : 1;
    }

    // Past the last stop the last interval goes on repeating.
    REAL NextStop(REAL offset) const
    {
        for (REAL stop : m_stops)
            if (stop > offset)
                return stop;
        REAL stop = m_stops.empty() ? 0 : m_stops.back();
        while (stop <= offset)
            stop += m_lastInterval;
        return stop;
    }

    std::unique_ptr<StringFormat> m_format;
    std::vector<REAL> m_stops;
    REAL m_lastInterval;
    REAL m_lineHeight;
    REAL m_width;
    int m_lines;
    std::vector<Piece> m_pieces;
};

} // namespace

Status CTextDrawing::DrawString(Graphics& graphics, const WCHAR* text, int length,
                                const Font& font, const RectF& box, const StringFormat& format,
                                const Brush& brush)
{
    if (IsVertical(format)) {
        TurnedBox turned(graphics, box, format);
        return graphics.DrawString(text, length, &font, turned.Box(), &turned.Format(), &brush);
    }
    if (!IsTabbed(format))
        return graphics.DrawString(text, length, &font, box, &format, &brush);
    TabbedLayout layout(graphics, text, length, font, PointF(box.X, box.Y), format);
    Status status = Ok;
    for (const TabbedLayout::Piece& piece : layout.Pieces())
        if (piece.length > 0 && text[piece.start] != L'\t')
            status = graphics.DrawString(text + piece.start, piece.length, &font,
                                         PointF(piece.x, piece.y), layout.Format(), &brush);
    return status;
}

Status CTextDrawing::MeasureString(Graphics& graphics, const WCHAR* text, int length,
                                   const Font& font, const RectF& box,
                                   const StringFormat& format, RectF* bounds)
{
    if (IsVertical(format)) {
        TurnedBox turned(graphics, box, format);
        RectF measured;
        Status status = graphics.MeasureString(text, length, &font, turned.Box(),
                                               &turned.Format(), &measured);
        *bounds = turned.Unturn(measured);
        return status;
    }
    if (!IsTabbed(format))
        return graphics.MeasureString(text, length, &font, box, &format, bounds);
    TabbedLayout layout(graphics, text, length, font, PointF(box.X, box.Y), format);
    *bounds = RectF(box.X, box.Y, layout.Width(), length > 0 ? layout.Height() : 0);
    return Ok;
}

BOOL CTextDrawing::MeasureCharacter(Graphics& graphics, const WCHAR* text, int length,
                                    int index, const Font& font, const PointF& origin,
                                    const StringFormat& format, RectF* bounds)
{
    if (index < 0 || index >= length)
        return FALSE;
    if (!IsTabbed(format))
        return FirstRangeBox(graphics, text, length, index, font, Unbounded(origin.X, origin.Y),
                             format, bounds);
    TabbedLayout layout(graphics, text, length, font, origin, format);
    return layout.CharacterBox(graphics, text, index, font, bounds);
}

void CTextDrawing::MeasureCharacters(Graphics& graphics, const WCHAR* text, int length,
                                     const Font& font, const PointF& origin,
                                     const StringFormat& format, std::vector<RectF>* boxes)
{
    boxes->assign(length, RectF());
    if (!IsTabbed(format)) {
        for (int i = 0; i < length; i++)
            FirstRangeBox(graphics, text, length, i, font, Unbounded(origin.X, origin.Y), format,
                          &(*boxes)[i]);
        return;
    }
    TabbedLayout layout(graphics, text, length, font, origin, format);
    for (int i = 0; i < length; i++)
        layout.CharacterBox(graphics, text, i, font, &(*boxes)[i]);
}
