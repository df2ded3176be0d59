#include "LixDialogPlacement.h"

namespace {

const int kGap = 4;  // pixels between the widget and the dialog

// The start of a span of the given length moved into [low, high) as little as possible; a span
// longer than the range starts at low.
LONG Within(LONG start, LONG length, LONG low, LONG high)
{
    if (start + length > high) start = high - length;
    return start < low ? low : start;
}

} // namespace

POINT CLixDialogPlacement::Beside(const RECT& widget, SIZE dialog, const RECT& work)
{
    LONG alongX = Within(widget.left, dialog.cx, work.left, work.right);
    LONG alongY = Within(widget.top, dialog.cy, work.top, work.bottom);
    const POINT sides[] = {
        { alongX, widget.bottom + kGap },            // below
        { alongX, widget.top - kGap - dialog.cy },   // above
        { widget.right + kGap, alongY },             // right
        { widget.left - kGap - dialog.cx, alongY },  // left
    };
    for (const POINT& corner : sides) {
        if (corner.x >= work.left && corner.x + dialog.cx <= work.right && corner.y >= work.top &&
            corner.y + dialog.cy <= work.bottom)
            return corner;
    }
    POINT pushed = { alongX, Within(sides[0].y, dialog.cy, work.top, work.bottom) };
    return pushed;
}

POINT CLixDialogPlacement::Centred(SIZE window, const RECT& work)
{
    POINT corner = { work.left + (work.right - work.left - window.cx) / 2, work.top + (work.bottom - work.top - window.cy) / 2 };
    if (corner.x < work.left) corner.x = work.left;
    if (corner.y < work.top) corner.y = work.top;
    return corner;
}

RECT CLixDialogPlacement::WorkAreaOf(HWND window)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return monitor.rcWork;
    RECT screen = { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };
    return screen;
}
