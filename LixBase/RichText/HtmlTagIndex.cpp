#include "HtmlTagIndex.h"

#include <string.h>
#include <algorithm>

namespace {

struct TagPattern
{
    const char* text;
    int length;
};

const TagPattern kPatterns[HtmlTagIndex::TAG_KINDS] = {
    {"<table", 6}, {"</table", 7}, {"<tr", 3}, {"</tr", 4}, {"<td", 3}, {"</td", 4}};

} // namespace

void HtmlTagIndex::Build(const char* text, int length, int maxTableDepth)
{
    for (std::vector<int>& starts : m_starts) starts.clear();
    m_tableEnds.clear();
    m_length = length;
    // Openings still waiting for their end: the rank of an indexed one, -1 for one too deep.
    std::vector<int> open;
    for (int at = 0; at < length; ++at) {
        if (text[at] != '<' || (at > 0 && text[at - 1] == '<')) continue;
        for (int kind = 0; kind < TAG_KINDS; ++kind) {
            const TagPattern& pattern = kPatterns[kind];
            if (length - at < pattern.length || strncmp(text + at, pattern.text, pattern.length) != 0)
                continue;
            if (kind == TABLE_OPEN) {
                if (static_cast<int>(open.size()) >= maxTableDepth) {
                    open.push_back(-1);
                    break;
                }
                open.push_back(static_cast<int>(m_tableEnds.size()));
                m_tableEnds.push_back(length);
            } else if (kind == TABLE_CLOSE) {
                if (open.empty()) break;  // a stray end closes nothing
                int rank = open.back();
                open.pop_back();
                if (rank < 0) break;
                m_tableEnds[rank] = at;
            }
            m_starts[kind].push_back(at);
            break;
        }
    }
}

int HtmlTagIndex::Next(Tag tag, int from, int limit) const
{
    const std::vector<int>& starts = m_starts[tag];
    auto found = std::lower_bound(starts.begin(), starts.end(), from);
    return found != starts.end() && *found < limit ? *found : limit;
}

int HtmlTagIndex::TableEnd(int open, int limit) const
{
    const std::vector<int>& starts = m_starts[TABLE_OPEN];
    auto found = std::lower_bound(starts.begin(), starts.end(), open);
    if (found == starts.end() || *found != open) return limit;
    return std::min(m_tableEnds[found - starts.begin()], limit);
}

int HtmlTagIndex::RowEnd(int row, int limit) const
{
    int depth = 1;
    int at = row + 3;
    while (at < limit) {
        int nextRow = Next(ROW_OPEN, at, limit);
        int end = Next(ROW_CLOSE, at, limit);
        int table = Next(TABLE_OPEN, at, limit);
        if (table < nextRow && table < end) {
            at = TableEnd(table, limit) + 7;
        } else if (nextRow < end) {
            ++depth;
            at = nextRow + 3;
        } else if (end < limit) {
            if (--depth == 0) return end;
            at = end + 4;
        } else {
            break;
        }
    }
    return limit;
}

int HtmlTagIndex::CellEnd(int cell, int limit) const
{
    int at = cell + 3;
    while (at < limit) {
        int end = Next(CELL_CLOSE, at, limit);
        int table = Next(TABLE_OPEN, at, limit);
        if (table < end) {
            at = TableEnd(table, limit) + 7;
            continue;
        }
        return end;
    }
    return limit;
}
