// CHtmlPainter: tables. The measuring pass counts each table's grid, measures its cells and
// settles column widths and row heights; drawing passes stretch the recorded grid to the
// available width and draw backgrounds, borders and the cells' content.
#include "HtmlPainter.h"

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
    int total = static_cast<int>(sizes.size()) - 1 + spacing;
    for (int size : sizes) total += size + spacing;
    return total;
}

int SumRange(const std::vector<int>& sizes, int first, int count)
{
    int total = 0;
    for (int i = first; i < first + count && i < static_cast<int>(sizes.size()); ++i)
        total += sizes[i];
    return total;
}

// Offset of slot `index` from the inner edge, and the extent of `count` slots from there.
int SlotOffset(const std::vector<int>& sizes, int index, int spacing)
{
    int offset = spacing;
    for (int i = 0; i < index; ++i) offset += spacing + sizes[i] + 1;
    return offset;
}

int SlotExtent(const std::vector<int>& sizes, int index, int count, int spacing)
{
    return SumRange(sizes, index, count) + (spacing + 1) * (count - 1);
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

void CHtmlPainter::FindTableEnd(const CString& text, int& position)
{
    int open = position + 6;
    int close = position + 6;
    int depth = 1;
    for (;;) {
        int nextOpen = open, nextClose = close;
        BOOL hasOpen = FindTagStart(text, nextOpen, "table");
        if (!FindTagStart(text, nextClose, "/table")) {
            position = text.GetLength();  // unterminated: the table runs to the end
            return;
        }
        if (hasOpen && nextOpen < nextClose) {
            ++depth;
            open = nextOpen + 6;
        } else if (--depth == 0) {
            position = nextClose;
            return;
        } else {
            close = nextClose + 7;
        }
    }
}

void CHtmlPainter::FindRowEnd(const CString& text, int& position)
{
    int length = text.GetLength();
    int at = position + 3;
    int depth = 1;
    while (at < length) {
        int row = at, end = at, table = at;
        BOOL hasRow = FindTagStart(text, row, "tr");
        BOOL hasEnd = FindTagStart(text, end, "/tr");
        BOOL hasTable = FindTagStart(text, table, "table");
        if (hasTable && table < row && table < end) {
            FindTableEnd(text, table);
            at = table + 7;
        } else if (hasRow && row < end) {
            ++depth;
            at = row + 3;
        } else if (hasEnd) {
            if (--depth == 0) {
                position = end;
                return;
            }
            at = end + 4;
        } else {
            break;  // no end follows: the row runs to the end of the text
        }
    }
    position = length;
}

void CHtmlPainter::FindCellEnd(const CString& text, int& position)
{
    int length = text.GetLength();
    int at = position + 3;
    while (at < length) {
        int end = at, table = at;
        FindTagStart(text, end, "/td");
        if (FindTagStart(text, table, "table") && table < end) {
            FindTableEnd(text, table);
            at = table + 7;
            continue;
        }
        position = end;
        return;
    }
    position = length;
}

BOOL CHtmlPainter::NextRow(const CString& tableText, int& position, CString& rowText)
{
    int row = position;
    if (!FindTagStart(tableText, row, "tr")) return FALSE;
    int end = row;
    FindRowEnd(tableText, end);
    rowText = tableText.Mid(row, end - row);
    position = end;
    return TRUE;
}

BOOL CHtmlPainter::NextCell(const CString& rowText, int& position, CString& cellText)
{
    int cell = position, rowEnd = position;
    if (!FindTagStart(rowText, cell, "td")) return FALSE;
    FindTagStart(rowText, rowEnd, "/tr");
    if (rowEnd < cell) return FALSE;
    int end = cell;
    FindCellEnd(rowText, end);
    cellText = rowText.Mid(cell, end - cell);
    position = end;
    return TRUE;
}

CString CHtmlPainter::OpeningTagAttributes(const CString& text, int& position)
{
    CString run, tag, name, attributes;
    position = 0;
    NextToken(text, position, run, tag);
    SplitTag(tag, name, attributes);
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

SIZE CHtmlPainter::CountTableGrid(const CString& tableText)
{
    SIZE grid = {0, 0};
    int position = 0;
    OpeningTagAttributes(tableText, position);
    CString rowText, cellText;
    while (grid.cy < kMaxTableSlots && NextRow(tableText, position, rowText)) {
        ++grid.cy;
        int columns = 0;
        int cellPosition = 0;
        OpeningTagAttributes(rowText, cellPosition);
        while (NextCell(rowText, cellPosition, cellText)) {
            HtmlTextStyle scratch;
            int ignored = 0;
            columns += ParseTableAttributes(OpeningTagAttributes(cellText, ignored), scratch,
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

SIZE CHtmlPainter::LayoutTable(const CString& tableText, const RECT* rect)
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
        CString rowText;
        for (int row = 0; row < layout.Rows() && NextRow(tableText, position, rowText); ++row)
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
    int frame = m_style.borderStyle == kDoubleBorder ? 6 : 2 * m_style.borderWidth;
    int width = std::max(0, TableSpan(layout.columnWidths, spacing) + frame);
    int height = std::max(0, TableSpan(layout.rowHeights, spacing) + frame);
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

void CHtmlPainter::LayoutTableRow(const CString& rowText, const RECT* inner,
                                  HtmlTableLayout& layout, int rowIndex)
{
    int position = 0;
    PushTableStyle("tr", OpeningTagAttributes(rowText, position), FALSE);
    int columns = layout.Columns(), rows = layout.Rows();
    std::vector<HtmlTableCell>& slots = layout.cells[rowIndex];
    int spacing = m_style.padding;
    int slot = 0;
    CString cellText;
    while (NextCell(rowText, position, cellText)) {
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

SIZE CHtmlPainter::LayoutTableCell(const CString& cellText, const RECT* cellRect,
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
    LayoutCellContent(cellText, position, content, cell);

    if (m_mode == PASS_MEASURING) {
        int frame = 2 * m_style.margin + 2 * m_style.borderWidth;
        cell.cellWidth = std::max(cell.contentWidth, m_style.width) + frame;
        cell.cellHeight = std::max(cell.contentHeight, m_style.height) + frame;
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

void CHtmlPainter::LayoutCellContent(const CString& cellText, int position, RECT content,
                                     HtmlTableCell& cell)
{
    int length = cellText.GetLength();
    while (position < length) {
        int end = position, table = position;
        FindTagStart(cellText, end, "/td");
        BOOL hasTable = FindTagStart(cellText, table, "table");
        int stop = std::min(end, table);
        SIZE piece;
        if (stop > position) {
            piece = LayoutFlow(cellText.Mid(position, stop - position), &content);
            position = stop;
        } else if (hasTable && table < end) {
            int tableEnd = table;
            FindTableEnd(cellText, tableEnd);
            piece = LayoutTable(cellText.Mid(table, tableEnd - table), &content);
            position = tableEnd;
        } else {
            break;
        }
        if (m_mode == PASS_MEASURING) {
            cell.contentWidth = std::max<int>(cell.contentWidth, piece.cx);
            cell.contentHeight += piece.cy;
        }
        content.top += piece.cy;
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
    int border = m_style.borderStyle == kDoubleBorder ? 3 * m_style.borderWidth : m_style.borderWidth;
    SIZE size;
    size.cx = std::max(0, TableSpan(layout.columnWidths, m_style.padding) + 2 * border);
    size.cy = std::max(0, TableSpan(layout.rowHeights, m_style.padding) + 2 * border);
    return size;
}
