#pragma once
// TipDisplayInfo: what the balloon tooltip sends with its display notification, just before
// it measures a tip; the receiver may change the tool (its text included).
#include <windows.h>
#include "TipToolInfo.h"

// Notification code of the display notification (WM_NOTIFY to the notify window).
const UINT TIPN_DISPLAY = 1124;

struct TipDisplayInfo
{
    NMHDR header;
    HWND toolWindow;
    POINT* displayPoint;  // screen coordinates
    TipToolInfo* tool;
};
