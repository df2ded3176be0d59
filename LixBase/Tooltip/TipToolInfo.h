#pragma once
// TipToolInfo: one tool of the balloon tooltip: a window, or a rectangle of a window, with the
// HTML text shown when the mouse rests there, and the settings it overrides.
#include <windows.h>
#include "CString.h"

// Which fields of a tool replace the tooltip's defaults.
enum TipOverride
{
    TIP_OVERRIDE_OPTION = 0x01,
    TIP_OVERRIDE_FILL_EFFECT = 0x02,   // fill effect and granularity
    TIP_OVERRIDE_FILL_COLORS = 0x04,
    TIP_OVERRIDE_DIRECTION = 0x08,
    TIP_OVERRIDE_SHOW_FLAGS = 0x10,
    TIP_OVERRIDE_TRANSPARENCY = 0x20
};

// Behaviour of a shown tip.
enum TipShowFlag
{
    TIP_SHOW_AGAIN = 0x01,         // forget the tool when hidden; every move inside shows again
    TIP_FOLLOW_MOUSE = 0x02,       // the tip follows the mouse inside the tool
    TIP_STAY_WHILE_MOVING = 0x04,  // moves inside the tool keep the tip and restart its time
    TIP_STAY_OVER_TIP = 0x08,      // the tip stays while the mouse is over it
    TIP_NEVER_HIDE = 0x10          // no auto-hide
};

// Anchor direction: the balloon edge that carries the anchor (high nibble) and the anchor's
// place along it (low nibble). The anchor's point is the display point.
enum TipDirection
{
    TIP_EDGE_TOP = 0x00,
    TIP_EDGE_BOTTOM = 0x10,
    TIP_EDGE_LEFT = 0x20,
    TIP_EDGE_RIGHT = 0x30,
    TIP_EDGE_MASK = 0xf0,
    TIP_NEAR_START = 0,
    TIP_NEAR_END = 1,
    TIP_CENTRED = 2,
    TIP_PLACE_MASK = 0x0f
};

struct TipToolInfo
{
    UINT id = 0;
    RECT rect = { 0, 0, 0, 0 };  // tool window client coordinates; empty = the whole window
    CString text;
    UINT overrideMask = 0;
    int option = 0;
    int direction = 0;
    int fillEffect = 0;
    UINT showFlags = 0;
    BYTE granularity = 0;
    BYTE transparency = 0;       // 0 opaque .. 100 invisible
    COLORREF fill[3] = { 0, 0, 0 };
};
