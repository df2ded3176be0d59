// CHtmlPainter: the two passes over a text and the layout of its flow pieces (lines, word wrap,
// alignment, justification, tab stops, rules, breaks and resource strings).
#include "HtmlPainter.h"
#include "HtmlExtent.h"

#include <algorithm>
#include <vector>

namespace {

enum PassMode { PASS_DRAWING = 0, PASS_MEASURING = 1 };

// Repeat counts of breaks and tabs are bounded so that their distances cannot overflow.
const int kMaxRepeat = 1000;

const char kBreakChars[] = " -.,!:;)}]?";

// What CString's trimming takes for white space.
bool IsWhiteSpace(char c)
{
    return c != 0 && strchr(" \t\r\n\v\f", c) != nullptr;
}

int CountSpaces(const CString& text)
{
    int count = 0;
    for (const char* p = text; *p; ++p)
        if (*p == ' ') ++count;
    return count;
}

int Bounded(int count)
{
    if (count < 1) return 1;
    return count > kMaxRepeat ? kMaxRepeat : count;
}

// Division that rounds toward minus infinity, for positions left of the layout's edge.
int FloorDiv(int a, int b)
{
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

void CHtmlPainter::PrepareText(HDC dc, const char* text, SIZE* size)
{
    SetTextJustification(dc, 0, 0);
    if (!text) text = "";
    HtmlPreparedLayout::Settings settings = MeasureSettings(dc);
    if (m_prepared.valid && m_prepared.settings == settings && m_prepared.text == text) {
        RestorePreparedLayout(size);
        return;
    }
    m_dc = dc;
    CString source(text);
    m_text = source;
    PreprocessText();
    m_tagIndex.Build(m_text, m_text.GetLength(), kMaxTableDepth);
    m_lines.clear();
    m_tables.clear();
    m_hotAreas.clear();
    m_animations.clear();
    m_measureReadPictures = FALSE;
    SIZE measured = {0, 0};
    if (!m_text.IsEmpty()) {
        m_mode = PASS_MEASURING;
        RECT rect = {0, 0, m_maxWidth, 0};
        RunLayout(rect, &measured);
        // Tags alone measure nothing: later drawing passes then draw nothing either.
        if (measured.cx == 0 && measured.cy == 0) m_text.Empty();
        if (m_maxWidth != 0 && measured.cx > m_maxWidth) measured.cx = m_maxWidth;
        measured.cx = std::max<LONG>(0, measured.cx);
        measured.cy = std::max<LONG>(0, measured.cy);
        ++measured.cx;
        ++measured.cy;
    }
    KeepPreparedLayout(source, settings, measured);
    if (size) *size = measured;
    m_dc = nullptr;
}

HtmlPreparedLayout::Settings CHtmlPainter::MeasureSettings(HDC dc) const
{
    HtmlPreparedLayout::Settings settings;
    settings.maxWidth = m_maxWidth;
    settings.hotLink = m_hotLink;
    settings.pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    settings.markupColors = m_markupColors;
    settings.plainColor = m_plainColor;
    settings.newlinesAsBreaks = m_newlinesAsBreaks;
    return settings;
}

void CHtmlPainter::KeepPreparedLayout(const CString& text,
                                      const HtmlPreparedLayout::Settings& settings, SIZE size)
{
    m_prepared.valid = !m_measureReadPictures;
    m_prepared.text = text;
    m_prepared.settings = settings;
    m_prepared.size = size;
    m_prepared.tables = m_tables;
    m_prepared.animations = m_animations;
    m_prepared.style = m_style;
    m_prepared.lineCount = m_lineNumber;
}

// The line records and the prepared text stay as the measure left them: drawing passes only
// read them.
void CHtmlPainter::RestorePreparedLayout(SIZE* size)
{
    m_tables = m_prepared.tables;
    m_animations = m_prepared.animations;
    m_hotAreas.clear();
    m_style = m_prepared.style;
    m_lineNumber = m_prepared.lineCount;
    if (size) *size = m_prepared.size;
}

void CHtmlPainter::DrawPreparedText(HDC dc, const RECT* rect)
{
    if (m_text.IsEmpty() || !rect) return;
    m_mode = PASS_DRAWING;
    m_dc = dc;
    SIZE ignored = {0, 0};
    RunLayout(*rect, &ignored);
    m_dc = nullptr;
}

void CHtmlPainter::RunLayout(RECT rect, SIZE* size)
{
    if (m_mode == PASS_MEASURING) {
        m_hotAreas.clear();
        m_lines.clear();
        m_animations.clear();
    }
    m_lineNumber = 0;
    m_tableCounter = m_linkCounter = m_animationCounter = -1;
    m_styleStack.clear();
    SetDefaultStyle();
    ApplyStyleRule("body", m_style);
    BeginPassFont();

    SIZE total = {0, 0};
    auto add = [&](SIZE piece) {
        if (piece.cx > total.cx) total.cx = piece.cx;
        total.cy = HtmlExtent::Sum(total.cy, piece.cy);
        if (m_mode == PASS_DRAWING) rect.top = HtmlExtent::Sum(rect.top, piece.cy);
    };
    int length = m_text.GetLength();
    int position = 0;
    while (position < length) {
        int tableStart = m_tagIndex.Next(HtmlTagIndex::TABLE_OPEN, position, length);
        if (tableStart > position) add(LayoutFlow(m_text.Mid(position, tableStart - position), &rect));
        if (tableStart >= length) break;
        // Always beyond the table's start: its closing tag, or the end of the text.
        int tableEnd = m_tagIndex.TableEnd(tableStart, length);
        add(LayoutTable(TextRange{tableStart, tableEnd}, &rect));
        position = tableEnd;
    }
    // A line begun after the last break holds nothing and has no record.
    if (m_mode == PASS_MEASURING && static_cast<int>(m_lines.size()) > m_lineNumber)
        m_lines.resize(m_lineNumber);

    EndPassFont();
    m_styleStack.clear();
    *size = total;
}

void CHtmlPainter::FillLogFont()
{
    const int height = m_style.fontSize;
    m_logFont.lfHeight = height > HtmlExtent::kMaxFontHeight    ? HtmlExtent::kMaxFontHeight
                         : height < -HtmlExtent::kMaxFontHeight ? -HtmlExtent::kMaxFontHeight
                                                                : height;
    m_logFont.lfWeight = m_style.fontWeight;
    m_logFont.lfItalic = m_style.italic ? TRUE : FALSE;
    m_logFont.lfUnderline = m_style.underline ? TRUE : FALSE;
    m_logFont.lfStrikeOut = m_style.strikeOut ? TRUE : FALSE;
    lstrcpynA(m_logFont.lfFaceName, m_style.fontFace, LF_FACESIZE);
}

void CHtmlPainter::SelectStyleFont()
{
    m_textMetrics = m_fonts.Choose(m_logFont);
    m_device.SetBackMode(m_style.backMode);
    m_device.SetTextColour(m_style.textColor);
    m_device.SetBackColour(m_style.backColor);
}

void CHtmlPainter::BeginPassFont()
{
    m_logFont = LOGFONTA();
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    FillLogFont();
    m_savedFont = GetCurrentObject(m_dc, OBJ_FONT);
    m_savedBackMode = GetBkMode(m_dc);
    m_savedTextColor = GetTextColor(m_dc);
    m_savedBackColor = GetBkColor(m_dc);
    m_device.Begin(m_dc);
    m_fonts.BeginPass(m_device.PixelsPerInch());
    SelectStyleFont();
}

void CHtmlPainter::EndPassFont()
{
    SetBkMode(m_dc, m_savedBackMode);
    SetBkColor(m_dc, m_savedBackColor);
    SetTextColor(m_dc, m_savedTextColor);
    SelectObject(m_dc, m_savedFont);
    m_fonts.EndPass();
}

void CHtmlPainter::ApplyFont()
{
    FillLogFont();
    SelectStyleFont();
}

SIZE CHtmlPainter::MeasureText(const CString& text) const
{
    if (m_dc && !m_device.IsJustified()) {
        const HtmlFontCache::TextMeasure& measure = m_fonts.Measure(text, text.GetLength());
        return SIZE{measure.Width(), measure.height};
    }
    if (m_dc) m_fonts.Realize(m_dc);  // justified: measured where it is drawn
    HDC dc = m_dc ? m_dc : GetDC(nullptr);
    SIZE extent = {0, 0};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
    if (!m_dc) ReleaseDC(nullptr, dc);
    return extent;
}

SIZE CHtmlPainter::LayoutFlow(const CString& piece, const RECT* rect)
{
    m_flowShadowColor = m_markupColors ? m_shadowColor : m_plainColor;
    m_layoutRect = *rect;
    FlowPoint point;
    point.y = rect->top;
    int firstLine = m_lineNumber;
    point.x = BeginLine(rect->left);
    point.layoutX = rect->left;

    // The piece reads as if enclosed in "<body>" and "</body>"; the tags are applied around
    // it rather than joined to it, so that a "<" at its very end stays a literal "<" and one
    // without a ">" cannot reach into the closing tag.
    LayoutTag("body", point);
    int position = 0;
    while (position < piece.GetLength()) {
        CString run, tag;
        NextToken(piece, position, run, tag);
        if (!run.IsEmpty()) LayoutRun(run, point);
        if (!tag.IsEmpty()) LayoutTag(tag, point);
    }
    LayoutTag("/body", point);
    if (!IsLineEmpty(point)) EndLine(point, 1, FALSE);
    m_device.SetJustification(0, 0);

    // Rules of a percentage width take their share of the widest line.
    if (m_mode == PASS_MEASURING) {
        int widest = point.maxLineWidth;
        for (int line = firstLine; line < m_lineNumber; ++line) {
            const HtmlLineRecord& record = m_lines[line];
            if (record.percentWidth == 0) continue;
            int width = HtmlExtent::Sum(record.lineWidth,
                                        HtmlExtent::Percent(record.percentWidth, widest));
            if (width >= widest) widest = width;
        }
        point.maxLineWidth = widest;
    }
    SIZE size = {point.maxLineWidth, point.y - rect->top};
    return size;
}

void CHtmlPainter::NextToken(const CString& text, int& position, CString& run, CString& tag)
{
    run.Empty();
    tag.Empty();
    int length = text.GetLength();
    int open = text.Find('<', position);
    if (open < 0) open = length;
    run = text.Mid(position, open - position);
    position = open;
    if (position >= length) return;
    const char* p = text;
    if (open + 1 >= length || p[open + 1] == '<') {
        run += '<';
        position = open + 2 > length ? length : open + 2;
        return;
    }
    int close = text.Find('>', open + 1);
    if (close < 0 || close == open + 1) {
        position = open + 1;  // the "<" vanishes; what follows stays text
        return;
    }
    tag = text.Mid(open + 1, close - open - 1);
    position = close + 1;
}

void CHtmlPainter::TransformRun(CString& run) const
{
    switch (m_style.textTransform) {
    case 1: run.MakeUpper(); break;
    case 2: run.MakeLower(); break;
    case 3: {
        run.MakeLower();
        char* p = run.GetBuffer(run.GetLength());
        for (int i = 0; p[i]; ++i)
            if ((i == 0 || p[i - 1] == ' ') && p[i] >= 'a' && p[i] <= 'z') p[i] -= 'a' - 'A';
        run.ReleaseBuffer();
        break;
    }
    default: break;
    }
}

void CHtmlPainter::LayoutRun(CString run, FlowPoint& point)
{
    TransformRun(run);
    if (run.IsEmpty()) return;
    // Every prefix is measured once; each line then takes its piece from an offset, so a long
    // run costs its length, not its length times its lines.
    m_device.SetJustification(0, 0);
    RunWidths widths(m_fonts.Measure(run, run.GetLength()));
    const int length = run.GetLength();
    int start = 0;
    while (start < length) {
        m_device.SetJustification(0, 0);
        int top = AlignTextTop(point.y, widths.Height());
        int available = AvailableWidth();
        int room = m_layoutRect.left + available - point.x;
        int layoutRoom = m_layoutRect.left + available - point.layoutX;
        int pieceEnd = length, next = length;
        int width = 0;
        if (m_maxWidth != 0 && layoutRoom < widths.Width(start, length) && available != 0) {
            width = BreakRun(run, widths, start, layoutRoom, IsLineEmpty(point), pieceEnd, next);
        } else {
            width = widths.Width(start, length);
        }
        CString piece = run.Mid(start, pieceEnd - start);
        start = next;
        int drawn = width;
        if (m_mode == PASS_DRAWING && width != 0) drawn = DrawTextPiece(piece, width, top, room, point);
        if (m_mode == PASS_MEASURING) {
            m_line.lineAlign = m_style.textAlign;
            m_line.breakCount += CountSpaces(piece);
        }
        point.x = HtmlExtent::Sum(point.x, drawn);
        point.layoutX = HtmlExtent::Sum(point.layoutX, width);
        if (start < length) EndLine(point, 1, TRUE);
    }
}

int CHtmlPainter::DrawTextPiece(CString piece, int width, int top, int room, FlowPoint& point)
{
    // The last piece of a line: its trailing spaces are neither drawn nor justified.
    if (m_lineRemainingWidth == width && piece.GetLength() > 0 &&
        piece[piece.GetLength() - 1] == ' ') {
        piece.TrimRight(' ');
        int trimmed = MeasureText(piece).cx;
        m_lineRemainingSpaces = CountSpaces(piece);
        m_lineRemainingWidth += trimmed - width;
        width = trimmed;
    }
    if (m_line.lineAlign == HTML_ALIGN_JUSTIFY && m_line.softBreak)
        m_device.SetJustification(room - m_lineRemainingWidth, m_lineRemainingSpaces);
    m_lineRemainingWidth -= width;
    SIZE extent = MeasureText(piece);
    AddHotArea(point.x, top, point.x + extent.cx, top + extent.cy);
    m_fonts.Realize(m_dc);
    TextOutA(m_dc, point.x, top, piece, piece.GetLength());
    m_lineRemainingSpaces -= CountSpaces(piece);
    if (m_style.overline) {
        HPEN pen = CreatePen(PS_SOLID, m_style.fontWeight >= 700 ? 2 : 1, GetTextColor(m_dc));
        HGDIOBJ old = SelectObject(m_dc, pen);
        MoveToEx(m_dc, point.x, top, nullptr);
        LineTo(m_dc, point.x + extent.cx, top);
        SelectObject(m_dc, old);
        DeleteObject(pen);
    }
    return extent.cx;
}

CHtmlPainter::RunWidths::RunWidths(const HtmlFontCache::TextMeasure& measure)
    : m_prefix(measure.prefix), m_height(measure.height)
{
}

int CHtmlPainter::RunWidths::Width(int begin, int end) const
{
    if (end <= begin) return 0;
    return m_prefix[end - 1] - (begin > 0 ? m_prefix[begin - 1] : 0);
}

int CHtmlPainter::BreakRun(const CString& run, const RunWidths& widths, int start, int room,
                           BOOL lineEmpty, int& pieceEnd, int& next)
{
    const char* p = run;
    const int length = run.GetLength();
    // The last break character whose text before it fits; the piece keeps the break
    // character, then loses its trailing white space, and the rest its leading white space.
    // Widths only grow, so the search ends at the room.
    int fitting = -1;
    if (room >= 0) {
        for (int at = start + 1; at < length; ++at) {
            if (widths.Width(start, at) > room) break;
            if (strchr(kBreakChars, p[at])) fitting = at;
        }
    }
    if (fitting > 0) {
        pieceEnd = fitting + 1;
        while (pieceEnd > start && IsWhiteSpace(p[pieceEnd - 1])) --pieceEnd;
        next = fitting + 1;
        while (next < length && IsWhiteSpace(p[next])) ++next;
        return MeasureText(run.Mid(start, pieceEnd - start)).cx;
    }
    // A line that holds nothing yet takes at least one character, so every line moves on.
    if (lineEmpty) {
        int fit = start;
        while (fit < length && widths.Width(start, fit + 1) <= room) ++fit;
        if (fit >= length) {
            pieceEnd = next = length;
            return widths.Width(start, length);
        }
        if (fit < start + 1) fit = start + 1;
        pieceEnd = next = fit;
        return widths.Width(start, fit);
    }
    pieceEnd = next = start;
    return 0;
}

int CHtmlPainter::BeginLine(int x0)
{
    int available = AvailableWidth();
    if (m_mode == PASS_MEASURING) {
        m_line = HtmlLineRecord();
        m_line.lineAlign = m_style.textAlign;
        m_lines.resize(m_lineNumber);
        m_lines.push_back(m_line);
        return x0;
    }
    // A drawing pass narrower than the measured one can run out of records: such lines stay
    // plain left-aligned lines of the current font's height.
    if (m_lineNumber < static_cast<int>(m_lines.size())) {
        m_line = m_lines[m_lineNumber];
    } else {
        m_line = HtmlLineRecord();
        m_line.lineHeight = m_textMetrics.tmHeight;
    }
    if (m_line.percentWidth != 0)
        m_line.lineWidth = HtmlExtent::Sum(m_line.lineWidth,
                                           HtmlExtent::Percent(available, m_line.percentWidth));
    if (m_line.lineAlign == HTML_ALIGN_JUSTIFY && m_line.softBreak)
        m_device.SetJustification(available - m_line.lineWidth, m_line.breakCount);
    else
        m_device.SetJustification(0, 0);
    int x = x0;
    if (m_line.lineAlign == HTML_ALIGN_CENTER)
        x = m_layoutRect.left + (available - m_line.lineWidth) / 2;
    else if (m_line.lineAlign == HTML_ALIGN_RIGHT)
        x = m_layoutRect.left + available - m_line.lineWidth;
    m_lineRemainingWidth = m_line.lineWidth;
    m_lineRemainingSpaces = m_line.breakCount;
    return x;
}

void CHtmlPainter::EndLine(FlowPoint& point, int count, BOOL softBreak)
{
    count = Bounded(count);
    if (m_mode == PASS_MEASURING) {
        if (m_line.lineHeight == 0) m_line.lineHeight = m_textMetrics.tmHeight;
        int width = point.x - m_layoutRect.left;
        if (width > point.maxLineWidth) point.maxLineWidth = width;
        m_line.lineWidth = width;
        m_line.lineHeight += m_line.lineDescent;
        m_line.softBreak = softBreak;
        m_lines[m_lineNumber] = m_line;
    }
    ++m_lineNumber;
    point.y = HtmlExtent::Sum(point.y, static_cast<long long>(count) * m_line.lineHeight);
    point.x = BeginLine(m_layoutRect.left);
    point.layoutX = m_layoutRect.left;
}

int CHtmlPainter::AlignTextTop(int top, int height)
{
    const TEXTMETRICA& tm = m_textMetrics;
    if (m_mode == PASS_MEASURING) {
        m_line.lineDescent = std::max(m_line.lineDescent, height - static_cast<int>(tm.tmAscent));
        m_line.lineHeight = std::max(m_line.lineHeight, static_cast<int>(tm.tmAscent));
        return top;
    }
    switch (m_style.verticalAlign) {
    case HTML_VALIGN_TOP: return top;
    case HTML_VALIGN_MIDDLE: return top + (m_line.lineHeight - tm.tmHeight) / 2;
    case HTML_VALIGN_BOTTOM: return top + m_line.lineHeight - tm.tmAscent;
    default: return top + m_line.lineHeight - tm.tmAscent - m_line.lineDescent;
    }
}

int CHtmlPainter::AlignImageTop(int top, int height)
{
    if (m_mode == PASS_MEASURING) {
        m_line.lineHeight = std::max(m_line.lineHeight, height);
        return top;
    }
    switch (m_style.verticalAlign) {
    case HTML_VALIGN_TOP: return top;
    case HTML_VALIGN_MIDDLE: return top + (m_line.lineHeight - height) / 2;
    case HTML_VALIGN_BOTTOM: return top + m_line.lineHeight - height;
    default: return top + m_line.lineHeight - m_line.lineDescent - height;
    }
}

int CHtmlPainter::AdvanceTab(int x, int count) const
{
    count = Bounded(count);
    int offset = x - m_layoutRect.left;
    if (offset % m_tabWidth != 0) {
        x = m_layoutRect.left + (FloorDiv(offset, m_tabWidth) + 1) * m_tabWidth;
        --count;
    }
    return HtmlExtent::Sum(x, static_cast<long long>(count) * m_tabWidth);
}

BOOL CHtmlPainter::UpdateStyleStack(BOOL closing)
{
    if (!closing) {
        m_styleStack.push_back(m_style);
        return TRUE;
    }
    BOOL popped = FALSE;
    if (!m_styleStack.empty() && m_styleStack.back().styleName == m_style.styleName) {
        m_style = m_styleStack.back();
        m_styleStack.pop_back();
        popped = TRUE;
    }
    m_style.styleName.Empty();
    return popped;
}

void CHtmlPainter::LayoutTag(const CString& tag, FlowPoint& point)
{
    m_style.styleName.Empty();
    CString name, attributes;
    SplitTag(tag, name, attributes);
    BOOL closing = !name.IsEmpty() && name[0] == '/';
    if (closing) name = name.Mid(1);
    name.MakeLower();
    HtmlTagEntry entry;
    if (!LookupTag(name, entry)) return;
    if (entry.styleName.IsEmpty()) {
        LayoutElement(entry.id, attributes, point);
        return;
    }
    m_style.styleName = entry.styleName;
    if (!UpdateStyleStack(closing)) return;
    if (!closing) ApplyTagEffect(entry.id, name, attributes);
    ApplyFont();
}

void CHtmlPainter::LayoutElement(int id, const CString& attributes, FlowPoint& point)
{
    switch (id) {
    case HTML_TAG_RULE: LayoutRule(attributes, point); break;
    case HTML_TAG_BREAK: EndLine(point, ParseCount(attributes), FALSE); break;
    case HTML_TAG_TAB: {
        int count = ParseCount(attributes);
        point.x = AdvanceTab(point.x, count);
        point.layoutX = AdvanceTab(point.layoutX, count);
        break;
    }
    case HTML_TAG_STRING: LayoutString(attributes, point); break;
    case HTML_TAG_BITMAP:
    case HTML_TAG_ICON:
    case HTML_TAG_IMAGE_LIST: LayoutImage(id, attributes, point); break;
    default: break;
    }
}

void CHtmlPainter::LayoutRule(const CString& attributes, FlowPoint& point)
{
    HtmlTextStyle rule = m_style;
    rule.borderWidth = 1;
    ApplyStyleRule("hr", rule);
    int width = 100;
    BOOL percent = TRUE;
    int size = rule.borderWidth;
    COLORREF colour = rule.textColor;
    CString name, value;
    int position = 0;
    while (NextAttribute(attributes, position, name, value)) {
        if (name == "width") {
            percent = !value.IsEmpty() && value[value.GetLength() - 1] == '%';
            width = ParseLength(value, 100);
        } else if (name == "size") {
            size = ParseLength(value, rule.borderWidth);
        } else if (name == "color") {
            colour = ParseColor(value, rule.textColor);
        }
    }
    int drawn = width;
    int measured = percent ? 1 : width;
    if (percent) {
        if (m_mode == PASS_MEASURING) {
            m_line.percentWidth = HtmlExtent::Sum(m_line.percentWidth, width);
            drawn = 1;
        } else {
            drawn = HtmlExtent::Percent(AvailableWidth(), width);
        }
    }
    if (m_mode == PASS_MEASURING) {
        m_line.lineHeight = std::max(m_line.lineHeight, size + 8);
        m_line.lineAlign = m_style.textAlign;
    } else if (size >= 1) {
        int y = point.y + m_line.lineHeight / 2;
        m_effects.DrawLine(m_dc, point.x, y, point.x + drawn, y, colour, LINE_SOLID, size);
    }
    point.x = HtmlExtent::Sum(point.x, drawn);
    point.layoutX = HtmlExtent::Sum(point.layoutX, measured);
}

void CHtmlPainter::LayoutString(const CString& attributes, FlowPoint& point)
{
    int id = 0;
    CString name, value;
    int position = 0;
    while (NextAttribute(attributes, position, name, value))
        if (name == "idres" || name == "iddll") id = ParseIdentifier(value, id);
    if (id == 0) return;
    char buffer[1024];
    int length = LoadStringA(OwnModule(), id, buffer, sizeof(buffer));
    if (length <= 0) return;
    CString text(buffer, length);
    SIZE extent = MeasureText(text);
    if (m_mode == PASS_MEASURING) m_line.lineAlign = m_style.textAlign;
    int top = AlignTextTop(point.y, extent.cy);
    if (m_mode == PASS_DRAWING) {
        AddHotArea(point.x, top, point.x + extent.cx, top + extent.cy);
        m_fonts.Realize(m_dc);
        TextOutA(m_dc, point.x, top, text, length);
    }
    point.x = HtmlExtent::Sum(point.x, extent.cx);
    point.layoutX = HtmlExtent::Sum(point.layoutX, extent.cx);
}
