#pragma once
// HtmlTableLayout: the measured grid of one table of a text: a slot per row and column, the
// column widths and row heights without spacing, and which columns keep their width.
#include <windows.h>
#include <vector>

struct HtmlTableCell
{
    int colSpan = 0;        // columns spanned by the cell starting here; -1 for a covered slot
    int rowSpan = 0;        // rows spanned; -1 for a covered slot
    int contentWidth = 0;   // widest content piece
    int contentHeight = 0;  // summed height of the content pieces
    int cellWidth = 0;      // width needed, padding and border included
    int cellHeight = 0;     // height needed, padding and border included
    BOOL fixedWidth = FALSE;  // the cell has a width attribute above 0
};

struct HtmlTableLayout
{
    HtmlTableLayout() = default;
    HtmlTableLayout(int columns, int rows)
        : cells(rows, std::vector<HtmlTableCell>(columns)), columnWidths(columns, 0),
          rowHeights(rows, 0), columnFixed(columns, FALSE) {}

    int Columns() const { return static_cast<int>(columnWidths.size()); }
    int Rows() const { return static_cast<int>(rowHeights.size()); }

    std::vector<std::vector<HtmlTableCell>> cells;
    std::vector<int> columnWidths;
    std::vector<int> rowHeights;
    std::vector<BOOL> columnFixed;
};
