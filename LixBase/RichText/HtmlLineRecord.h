#pragma once
// HtmlLineRecord: the metrics of one laid-out line, written by the measuring pass and read back
// by every drawing pass so that drawing needs no look-ahead.
#include <windows.h>

struct HtmlLineRecord
{
    int lineWidth = 0;     // from the layout's left edge to the end of the last item
    int lineHeight = 0;    // largest ascent while measured, ascent plus descent once ended
    int lineDescent = 0;   // largest descent of the line's items
    int percentWidth = 0;  // sum of the percentage widths of the rules on the line
    int lineAlign = 0;     // HtmlTextAlign of the line
    int breakCount = 0;    // spaces in the line's text, where justification spreads room
    BOOL softBreak = FALSE;  // ended because the next item did not fit
};
