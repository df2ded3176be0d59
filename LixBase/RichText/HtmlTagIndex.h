#pragma once
// HtmlTagIndex: where the table, row and cell tags of a text start, found by one scan, with
// every table opening paired with its end. The table layout asks it instead of searching the
// text again at every level, so that laying out any mark-up stays n log n in its length.
//
// A tag starts at a "<" that does not follow another "<" ("<<" is a literal "<"), and is known
// by its first letters ("<tr" also starts "<track"). Tables nested deeper than the depth given
// to Build are no tables: their tags are not indexed and read as text.
#include <vector>

class HtmlTagIndex
{
public:
    enum Tag { TABLE_OPEN, TABLE_CLOSE, ROW_OPEN, ROW_CLOSE, CELL_OPEN, CELL_CLOSE, TAG_KINDS };

    void Build(const char* text, int length, int maxTableDepth);

    // Start of the first tag of the kind in [from, limit); `limit` when there is none.
    int Next(Tag tag, int from, int limit) const;
    // Start of the closing tag of the table that opens at `open`, or the text's end when it is
    // never closed; never beyond `limit`.
    int TableEnd(int open, int limit) const;
    // Start of the closing tag of the row that opens at `row` (nested rows count, nested tables
    // are skipped), or `limit`.
    int RowEnd(int row, int limit) const;
    // Start of the first cell-closing tag after the cell that opens at `cell`, nested tables
    // skipped, or `limit`.
    int CellEnd(int cell, int limit) const;

private:
    std::vector<int> m_starts[TAG_KINDS];
    std::vector<int> m_tableEnds;  // by the rank of the opening in m_starts[TABLE_OPEN]
    int m_length = 0;
};
