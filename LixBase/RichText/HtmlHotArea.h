#pragma once
// HtmlHotArea: the rectangle of one drawn piece of a link, with what clicking it does.
#include <windows.h>
#include "CString.h"

struct HtmlHotArea
{
    RECT rect = {0, 0, 0, 0};
    int linkKind = 0;      // HtmlLinkKind
    int linkNumber = 0;    // links of a pass are numbered from 0 in text order
    CString target;        // target to open, or message text
};
