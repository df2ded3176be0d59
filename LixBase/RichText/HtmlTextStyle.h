#pragma once
// HtmlTextStyle: one text style of the mark-up. The painter's current style, every level of its
// style stack and the styles of tables, rows and cells are whole copies of it; a new record
// holds the base style that every layout pass starts from.
#include <windows.h>
#include "CString.h"

enum HtmlTextAlign { HTML_ALIGN_LEFT = 0, HTML_ALIGN_CENTER = 1, HTML_ALIGN_RIGHT = 2,
                     HTML_ALIGN_JUSTIFY = 3 };
enum HtmlVerticalAlign { HTML_VALIGN_TOP = 0, HTML_VALIGN_MIDDLE = 1, HTML_VALIGN_BOTTOM = 2,
                         HTML_VALIGN_BASELINE = 3 };
enum HtmlLinkKind { HTML_LINK_NONE = 0, HTML_LINK_HREF = 1, HTML_LINK_MSG = 2 };

struct HtmlTextStyle
{
    CString styleName;              // style name of the tag that pushed this stack level
    int fontSize = 16;              // font cell height in pixels
    int fontWeight = 400;
    BOOL italic = FALSE;
    BOOL underline = FALSE;
    BOOL strikeOut = FALSE;
    BOOL overline = FALSE;          // drawn by the layout, not by the font
    CString fontFace = "Verdana";
    COLORREF textColor = 0x000000;
    COLORREF backColor = 0xFFFFFF;  // also the first colour of a fill effect
    COLORREF borderColorLight = 0x000000;
    COLORREF borderColorDark = 0x000000;
    COLORREF backMidColor = 0xFFFFFF;
    COLORREF backEndColor = 0xFFFFFF;
    int backMode = TRANSPARENT;     // TRANSPARENT (1) or OPAQUE (2) behind text
    int fillEffect = -1;            // fill of a table or cell background, -1 none
    CString backgroundImage;        // "kind:value" of a table's tiled picture
    int textAlign = HTML_ALIGN_LEFT;
    int verticalAlign = HTML_VALIGN_BASELINE;
    int borderStyle = 0;            // 0 none, 1 solid, 2 dashed, 3 dotted, 6 double
    int borderWidth = 0;
    int width = 0;                  // table or cell width attribute
    int height = 0;                 // table or cell height attribute
    int textTransform = 0;          // 0 none, 1 upper, 2 lower, 3 capitalize
    int margin = 2;                 // a table's cell padding
    int padding = 0;                // a table's cell spacing
    int linkKind = HTML_LINK_NONE;
    CString linkTarget;             // link target or message text
};
