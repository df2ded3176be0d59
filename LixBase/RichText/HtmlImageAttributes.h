#pragma once
// HtmlImageAttributes: what one image tag of the mark-up asks for, while it is read and drawn.
#include <windows.h>
#include "CString.h"

struct HtmlImageAttributes
{
    int index = 0;          // image-list picture or strip frame
    int idres = 0;          // resource of the widget's own module
    int iddll = 0;          // resource of a resource library
    int handle = 0;         // picture handle of the caller, given as a number
    int cx = 0;             // strip frame width
    int cy = 0;             // strip frame height
    int width = 100;        // drawn width: percent of the natural width, or pixels
    int height = 100;
    int speed = 0;          // ticks per strip frame; 0 is a still picture
    DWORD style = 0;        // effect word in normal state
    DWORD hotStyle = 0;     // effect word while the enclosing link is hot
    BOOL maskOn = FALSE;
    BOOL widthPercent = TRUE;
    BOOL heightPercent = TRUE;
    COLORREF maskColor = 0xFF00FF;
    CString file;
    CString srcdll;
};
