#pragma once
// Where a widget may sit on its monitor: the monitor less the taskbar's band, the 5-pixel snap
// to those edges, the docking of a widget in Tab mode to its nearest edge, and its tab side.
#include <windows.h>

struct LixFreeArea
{
    RECT monitor;
    int left, right, top, bottom;  // the free area's edges: L, R, T, B
};

enum LixTabSide { kTabLeft = 0, kTabRight = 1, kTabTop = 2, kTabBottom = 3 };

class CLixDocking
{
public:
    // taskbar: the taskbar's rectangle when it is visible on this monitor, else NULL.
    static LixFreeArea FreeArea(const RECT& monitor, const RECT* taskbar);
    // The free area of the monitor nearest to a point, with the real taskbar.
    static LixFreeArea FreeAreaAt(POINT point);

    static POINT Snap(const LixFreeArea& area, POINT position, int width, int height);
    // The position nearest to the given one at which the widget lies wholly in the free area
    // (its top-left corner in it when it is larger).
    static POINT KeepInside(const LixFreeArea& area, POINT position, int width, int height);
    static POINT Dock(const LixFreeArea& area, POINT position, int width, int height);
    static int TabSide(const LixFreeArea& area, POINT position, int width, int height);
};
