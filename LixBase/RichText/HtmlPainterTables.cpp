// CHtmlPainter: tables. The measuring pass counts each table's grid, measures its cells and
// settles column widths and row heights; drawing passes stretch the recorded grid to the
// available width and draw backgrounds, borders and the cells' content.
#include "HtmlPainter.h"
#include "HtmlExtent.h"

#include <limits.h>
#include <string.h>
#include <algorithm>

namespace {

enum PassMode { PASS_DRAWING = 0, PASS_MEASURING = 1 };

// No table of a text needs more slots than this; absurd spans must not allocate more.
const int kMaxTableSlots = 1 << 14;

const int kDoubleBorder = 6;

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// Columns (or rows) framed by spacing on both sides and separated by spacing + 1 pixels.
int TableSpan(const std::vector<int>& sizes, int spacing)
{
    long long total = static_cast<long long>(sizes.size()) - 1 + spacing;
    for (int size : sizes) total += static_cast<long long>(size) + spacing;
    return HtmlExtent::Clamp(total);
}

int SumRange(const std::vector<int>& sizes, int first, int count)
{
    long long total = 0;
    for (int i = first; i < first + count && i < static_cast<int>(sizes.size()); ++i)
        total += sizes[i];
    return HtmlExtent::Clamp(total);
}

// Offset of slot `index` from the inner edge, and the extent of `count` slots from there.
int SlotOffset(const std::vector<int>& sizes, int index, int spacing)
{
    long long offset = spacing;
    for (int i = 0; i < index; ++i) offset += static_cast<long long>(spacing) + sizes[i] + 1;
    return HtmlExtent::Clamp(offset);
}

int SlotExtent(const std::vector<int>& sizes, int index, int count, int spacing)
{
    return HtmlExtent::Sum(SumRange(sizes, index, count),
                           (static_cast<long long>(spacing) + 1) * (count - 1));
}

// Grows `count` sizes from `first` so that together they hold `need`; the remainder of the
// even share goes to the slot `remainderAt`.
void Spread(std::vector<int>& sizes, int first, int count, int need, int remainderAt)
{
    int sum = SumRange(sizes, first, count);
    if (sum >= need) return;
    int difference = need - sum;
    for (int i = first; i < first + count; ++i) sizes[i] += difference / count;
    sizes[remainderAt] += difference % count;
}

} // namespace

BOOL CHtmlPainter::FindTagStart(const CString& text, int& position, const char* name)
{
    int length = text.GetLength();
    CString pattern = CString("<") + name;
    const char* p = text;
    int at = position < 0 ? 0 : position;
    while (at < length) {
        int found = text.Find(pattern, at);
        if (found < 0) break;
        if (found == 0 || p[found - 1] != '<') {
            position = found;
            return TRUE;
        }
        at = found + 1;  // "<<" is a literal "<" followed by text
    }
    position = length;
    return FALSE;
}

// The public searches index the text they are given; the layout keeps one index per text.
void CHtmlPainter::FindTableEnd(const CString& text, int& position)
{
    HtmlTagIndex index;
    index.Build(text, text.GetLength(), INT_MAX);
    position = index.TableEnd(position, text.GetLength());
}

void CHtmlPainter::FindRowEnd(const CString& text, int& position)
{
    HtmlTagIndex index;
    index.Build(text, text.GetLength(), INT_MAX);
    position = index.RowEnd(position, text.GetLength());
}

void CHtmlPainter::FindCellEnd(const CString& text, int& position)
{
    HtmlTagIndex index;
    index.Build(text, text.GetLength(), INT_MAX);
    position = index.CellEnd(position, text.GetLength());
}

BOOL CHtmlPainter::NextRow(int& position, int end, TextRange& row) const
{
    row.begin = m_tagIndex.Next(HtmlTagIndex::ROW_OPEN, position, end);
    if (row.begin >= end) return FALSE;
    row.end = m_tagIndex.RowEnd(row.begin, end);
    position = row.end;
    return TRUE;
}

BOOL CHtmlPainter::NextCell(int& position, int end, TextRange& cell) const
{
    cell.begin = m_tagIndex.Next(HtmlTagIndex::CELL_OPEN, position, end);
    if (cell.begin >= end) return FALSE;
    if (m_tagIndex.Next(HtmlTagIndex::ROW_CLOSE, position, end) < cell.begin) return FALSE;
    cell.end = m_tagIndex.CellEnd(cell.begin, end);
    position = cell.end;
    return TRUE;
}

CString CHtmlPainter::OpeningTagAttributes(const TextRange& range, int& position) const
{
    // The range starts at its tag's "<"; a tag without its ">" inside the range has none.
    const char* text = m_text;
    position = range.begin + 1;
    const void* close = memchr(text + position, '>', std::max(0, range.end - position));
    if (!close || close == text + position) return CString();
    int closeAt = static_cast<int>(static_cast<const char*>(close) - text);
    CString name, attributes;
    SplitTag(m_text.Mid(position, closeAt - position), name, attributes);
    position = closeAt + 1;
    return attributes;
}

SIZE CHtmlPainter::ParseTableAttributes(const CString& attributes, HtmlTextStyle& s, BOOL table)
{
    typedef void (*Apply)(CHtmlPainter& painter, const CString& value, HtmlTextStyle& s);
    struct AttributeRow
    {
        const char* name;
        BOOL tableOnly;
        Apply apply;
    };
    static const AttributeRow rows[] = {
        {"cellpadding", TRUE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.margin = h.ParseLength(v, s.margin); }},
        {"cellspacing", TRUE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.padding = h.ParseLength(v, s.padding); }},
        {"background", TRUE, [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             s.backgroundImage = v; }},
        {"border", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.borderWidth = h.ParseLength(v, s.borderWidth);
             if (s.borderWidth == 0) s.borderStyle = 0;
             else if (s.borderStyle == 0) s.borderStyle = LINE_SOLID; }},
        {"borderstyle", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             h.ApplyCssProperty("border-style", v, s); }},
        {"bordercolor", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             h.ApplyCssProperty("border-color", v, s); }},
        {"bordercolorlight", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.borderColorLight = h.ParseColor(v, s.borderColorLight); }},
        {"bordercolordark", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.borderColorDark = h.ParseColor(v, s.borderColorDark); }},
        {"bgcolor", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.backColor = h.ParseColor(v, s.backColor);
             if (s.fillEffect < 0) s.fillEffect = EFFECT_SOLID; }},
        {"bgmidcolor", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.backMidColor = h.ParseColor(v, s.backMidColor); }},
        {"bgendcolor", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.backEndColor = h.ParseColor(v, s.backEndColor); }},
        {"bgeffect", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.fillEffect = h.ParseFillEffect(v, s.fillEffect); }},
        {"align", FALSE, [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             s.textAlign = ParseTextAlign(v, s.textAlign); }},
        {"valign", FALSE, [](CHtmlPainter&, const CString& v, HtmlTextStyle& s) {
             s.verticalAlign = ParseVerticalAlign(v, s.verticalAlign); }},
        {"width", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.width = h.ParseLength(v, s.width); }},
        {"height", FALSE, [](CHtmlPainter& h, const CString& v, HtmlTextStyle& s) {
             s.height = h.ParseLength(v, s.height); }},
    };
    SIZE spans = {1, 1};
    CString name, value;
    int position = 0;
    while (NextAttribute(attributes, position, name, value)) {
        if (name == "rowspan") spans.cy = ParseLength(value, 1);
        else if (name == "colspan") spans.cx = ParseLength(value, 1);
        for (const AttributeRow& row : rows)
            if ((table || !row.tableOnly) && name == row.name) row.apply(*this, value, s);
    }
    if (s.borderStyle == 0 || s.borderWidth == 0) s.borderStyle = s.borderWidth = 0;
    else if (s.borderStyle != LINE_SOLID) s.borderWidth = 1;
    if (!table && s.borderWidth != 0) s.borderWidth = 1;
    spans.cx = Clamp(spans.cx, 1, kMaxTableSlots);
    spans.cy = Clamp(spans.cy, 1, kMaxTableSlots);
    return spans;
}

SIZE CHtmlPainter::CountTableGrid(const TextRange& table)
{
    SIZE grid = {0, 0};
    int position = 0;
    OpeningTagAttributes(table, position);
    TextRange row, cell;
    while (grid.cy < kMaxTableSlots && NextRow(position, table.end, row)) {
        ++grid.cy;
        int columns = 0;
        int cellPosition = 0;
        OpeningTagAttributes(row, cellPosition);
        while (NextCell(cellPosition, row.end, cell)) {
            HtmlTextStyle scratch;
            int ignored = 0;
            columns += ParseTableAttributes(OpeningTagAttributes(cell, ignored), scratch,
                                            FALSE).cx;
            columns = std::min(columns, kMaxTableSlots);
        }
        grid.cx = std::max<LONG>(grid.cx, columns);
    }
    // Bound the slots: a huge span widens the grid only as far as the bound allows.
    if (grid.cy > 0 && static_cast<long long>(grid.cx) * grid.cy > kMaxTableSlots)
        grid.cx = std::max<LONG>(1, kMaxTableSlots / grid.cy);
    return grid;
}

void CHtmlPainter::PushTableStyle(const char* name, const CString& attributes, BOOL table)
{
    m_style.styleName = name;
    UpdateStyleStack(FALSE);
    ApplyStyleRule(name, m_style);
    ParseTableAttributes(attributes, m_style, table);
    ApplyFont();
}

void CHtmlPainter::PopTableStyle(const char* name)
{
    m_style.styleName = name;
    if (UpdateStyleStack(TRUE)) ApplyFont();
}

SIZE CHtmlPainter::LayoutTable(const TextRange& tableText, const RECT* rect)
{
    ++m_tableCounter;
    if (m_mode == PASS_MEASURING) {
        SIZE grid = CountTableGrid(tableText);
        m_tables.push_back(HtmlTableLayout(grid.cx, grid.cy));
    }
    // A drawing pass that meets more tables than were measured draws them as empty grids.
    BOOL recorded = m_tableCounter < static_cast<int>(m_tables.size());
    HtmlTableLayout layout = recorded ? m_tables[m_tableCounter] : HtmlTableLayout();
    int tableNumber = m_tableCounter;

    int position = 0;
    PushTableStyle("table", OpeningTagAttributes(tableText, position), TRUE);

    RECT table = {0, 0, 0, 0};
    RECT inner = {0, 0, 0, 0};
    if (m_mode == PASS_DRAWING) {
        table = PlaceTable(rect, layout);
        DrawTableBackground(table);
        inner = table;
        int inset = m_style.borderStyle == kDoubleBorder ? 3 : m_style.borderWidth;
        InflateRect(&inner, -inset, -inset);
    }
    if (layout.Columns() > 0 && layout.Rows() > 0) {
        TextRange rowText;
        for (int row = 0; row < layout.Rows() && NextRow(position, tableText.end, rowText); ++row)
            LayoutTableRow(rowText, &inner, layout, row);
    }

    SIZE size;
    if (m_mode == PASS_MEASURING) {
        SizeTableColumns(layout);
        SizeTableRows(layout);
        size = NaturalTableSize(layout);
    } else {
        size.cx = table.right - table.left;
        size.cy = table.bottom - table.top;
    }
    if (recorded) m_tables[tableNumber] = layout;
    PopTableStyle("table");
    return size;
}

RECT CHtmlPainter::PlaceTable(const RECT* rect, HtmlTableLayout& layout) const
{
    int spacing = m_style.padding;
    long long frame = m_style.borderStyle == kDoubleBorder ? 6 : 2LL * m_style.borderWidth;
    int width = std::max(0, HtmlExtent::Sum(TableSpan(layout.columnWidths, spacing), frame));
    int height = std::max(0, HtmlExtent::Sum(TableSpan(layout.rowHeights, spacing), frame));
    int available = rect->right - rect->left;

    if (width < available) {
        int open = 0;
        for (BOOL fixed : layout.columnFixed)
            if (!fixed) ++open;
        int difference = available - width;
        for (int column = 0; column < layout.Columns() && open > 0; ++column) {
            if (layout.columnFixed[column]) continue;
            int share = difference / open--;
            layout.columnWidths[column] += share;
            difference -= share;
            width += share;
        }
    }
    RECT table;
    table.left = rect->left;
    table.top = rect->top;
    if (width < available) {
        if (m_style.textAlign == HTML_ALIGN_CENTER) table.left += (available - width) / 2;
        else if (m_style.textAlign == HTML_ALIGN_RIGHT) table.left = rect->right - width;
    }
    table.right = table.left + width;
    table.bottom = table.top + height;
    return table;
}

COLORREF CHtmlPainter::BorderColor(COLORREF colour) const
{
    return m_markupColors ? colour : m_plainColor;
}

void CHtmlPainter::DrawTableBackground(const RECT& table)
{
    const HtmlTextStyle& s = m_style;
    if (s.fillEffect >= 0)
        m_effects.FillEffect(m_dc, s.fillEffect, &table, s.backColor, s.backMidColor,
                             s.backEndColor, 5, 0);
    else if (!s.backgroundImage.IsEmpty())
        DrawBackgroundImage(m_dc, table.left, table.top, table.right - table.left,
                            table.bottom - table.top, s.backgroundImage);
    if (s.borderWidth >= 1)
        m_effects.DrawBorder(m_dc, &table, BorderColor(s.borderColorLight),
                             BorderColor(s.borderColorDark), s.borderStyle, s.borderWidth);
}

void CHtmlPainter::LayoutTableRow(const TextRange& rowText, const RECT* inner,
                                  HtmlTableLayout& layout, int rowIndex)
{
    int position = 0;
    PushTableStyle("tr", OpeningTagAttributes(rowText, position), FALSE);
    int columns = layout.Columns(), rows = layout.Rows();
    std::vector<HtmlTableCell>& slots = layout.cells[rowIndex];
    int spacing = m_style.padding;
    int slot = 0;
    TextRange cellText;
    while (NextCell(position, rowText.end, cellText)) {
        while (slot < columns && slots[slot].colSpan < 0) ++slot;
        if (slot >= columns) continue;  // the grid has no slot left for this cell

        RECT cellRect = {0, 0, 0, 0};
        if (m_mode == PASS_DRAWING) {
            int colSpan = Clamp(slots[slot].colSpan, 1, columns - slot);
            int rowSpan = Clamp(slots[slot].rowSpan, 1, rows - rowIndex);
            cellRect.left = inner->left + SlotOffset(layout.columnWidths, slot, spacing);
            cellRect.right = cellRect.left + SlotExtent(layout.columnWidths, slot, colSpan, spacing);
            cellRect.top = inner->top + SlotOffset(layout.rowHeights, rowIndex, spacing);
            cellRect.bottom = cellRect.top + SlotExtent(layout.rowHeights, rowIndex, rowSpan, spacing);
        }
        SIZE spans = LayoutTableCell(cellText, &cellRect, slots[slot]);
        if (m_mode == PASS_MEASURING) {
            // Spans reaching past the grid are cut at its edge.
            int colSpan = std::min<int>(spans.cx, columns - slot);
            int rowSpan = std::min<int>(spans.cy, rows - rowIndex);
            slots[slot].colSpan = colSpan;
            slots[slot].rowSpan = rowSpan;
            for (int c = slot + 1; c < slot + colSpan; ++c)
                slots[c].colSpan = slots[c].rowSpan = -1;
            for (int r = rowIndex + 1; r < rowIndex + rowSpan; ++r)
                layout.cells[r][slot].colSpan = layout.cells[r][slot].rowSpan = -1;
        }
        slot += std::max(1, slots[slot].colSpan);
    }
    PopTableStyle("tr");
}

SIZE CHtmlPainter::LayoutTableCell(const TextRange& cellText, const RECT* cellRect,
                                   HtmlTableCell& cell)
{
    if (m_mode == PASS_MEASURING) cell.contentWidth = cell.contentHeight = 0;
    m_style.styleName = "td";
    UpdateStyleStack(FALSE);
    ApplyStyleRule("td", m_style);
    int position = 0;
    CString attributes = OpeningTagAttributes(cellText, position);
    m_style.width = m_style.height = 0;
    SIZE spans = ParseTableAttributes(attributes, m_style, FALSE);

    RECT content = *cellRect;
    if (m_mode == PASS_MEASURING) {
        // Without a width attribute a cell's content is never wrapped.
        cell.contentWidth = m_style.width;
        cell.fixedWidth = m_style.width > 0;
        content.right = content.left + m_style.width;
        content.bottom = content.top;
    } else {
        DrawCellBox(content, cell);
    }
    LayoutCellContent(TextRange{position, cellText.end}, content, cell);

    if (m_mode == PASS_MEASURING) {
        long long frame = 2LL * m_style.margin + 2LL * m_style.borderWidth;
        cell.cellWidth = HtmlExtent::Sum(std::max(cell.contentWidth, m_style.width), frame);
        cell.cellHeight = HtmlExtent::Sum(std::max(cell.contentHeight, m_style.height), frame);
    }
    PopTableStyle("td");
    return spans;
}

void CHtmlPainter::DrawCellBox(RECT& content, const HtmlTableCell& cell)
{
    const HtmlTextStyle& s = m_style;
    if (s.fillEffect >= 0)
        m_effects.FillEffect(m_dc, s.fillEffect, &content, s.backColor, s.backMidColor,
                             s.backEndColor, 5, 0);
    // Cells take the table's border colours the other way round: they look sunken.
    m_effects.DrawBorder(m_dc, &content, BorderColor(s.borderColorDark),
                         BorderColor(s.borderColorLight), s.borderStyle, 1);
    int inset = s.margin + s.borderWidth;
    InflateRect(&content, -inset, -inset);
    if (s.verticalAlign == HTML_VALIGN_MIDDLE)
        content.top += (content.bottom - content.top - cell.contentHeight) / 2;
    else if (s.verticalAlign == HTML_VALIGN_BOTTOM)
        content.top = content.bottom - cell.contentHeight;
}

void CHtmlPainter::LayoutCellContent(TextRange rest, RECT content, HtmlTableCell& cell)
{
    while (rest.begin < rest.end) {
        int end = m_tagIndex.Next(HtmlTagIndex::CELL_CLOSE, rest.begin, rest.end);
        int table = m_tagIndex.Next(HtmlTagIndex::TABLE_OPEN, rest.begin, rest.end);
        int stop = std::min(end, table);
        SIZE piece;
        if (stop > rest.begin) {
            piece = LayoutFlow(m_text.Mid(rest.begin, stop - rest.begin), &content);
            rest.begin = stop;
        } else if (table < end) {
            int tableEnd = m_tagIndex.TableEnd(table, rest.end);
            piece = LayoutTable(TextRange{table, tableEnd}, &content);
            rest.begin = tableEnd;
        } else {
            break;
        }
        if (m_mode == PASS_MEASURING) {
            cell.contentWidth = std::max<int>(cell.contentWidth, piece.cx);
            cell.contentHeight = HtmlExtent::Sum(cell.contentHeight, piece.cy);
        }
        content.top = HtmlExtent::Sum(content.top, piece.cy);
    }
}

// Every cell that starts in a slot, ordered by its span from the narrowest up (row by row,
// slot by slot among equal spans): single cells fix the sizes before spanning cells widen them.
std::vector<CHtmlPainter::SpanEntry> CHtmlPainter::CellsBySpan(const HtmlTableLayout& layout, BOOL columns)
{
    std::vector<SpanEntry> entries;
    for (int r = 0; r < layout.Rows(); ++r) {
        for (int c = 0; c < layout.Columns(); ++c) {
            const HtmlTableCell& cell = layout.cells[r][c];
            int span = columns ? cell.colSpan : cell.rowSpan;
            if (span >= 1) entries.push_back({span, r, c});
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SpanEntry& a, const SpanEntry& b) { return a.span < b.span; });
    return entries;
}

void CHtmlPainter::SizeTableColumns(HtmlTableLayout& layout)
{
    for (const SpanEntry& e : CellsBySpan(layout, TRUE)) {
        const HtmlTableCell& cell = layout.cells[e.row][e.column];
        if (cell.fixedWidth)
            for (int c = e.column; c < e.column + e.span; ++c) layout.columnFixed[c] = TRUE;
        Spread(layout.columnWidths, e.column, e.span, cell.cellWidth, e.column + e.span - 1);
    }
}

void CHtmlPainter::SizeTableRows(HtmlTableLayout& layout)
{
    for (const SpanEntry& e : CellsBySpan(layout, FALSE))
        Spread(layout.rowHeights, e.row, e.span, layout.cells[e.row][e.column].cellHeight, e.row);
}

SIZE CHtmlPainter::NaturalTableSize(const HtmlTableLayout& layout) const
{
    long long border = m_style.borderStyle == kDoubleBorder ? 3LL * m_style.borderWidth
                                                            : m_style.borderWidth;
    SIZE size;
    size.cx = std::max(0, HtmlExtent::Sum(TableSpan(layout.columnWidths, m_style.padding), 2 * border));
    size.cy = std::max(0, HtmlExtent::Sum(TableSpan(layout.rowHeights, m_style.padding), 2 * border));
    return size;
}
