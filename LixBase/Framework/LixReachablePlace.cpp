#include "LixReachablePlace.h"

#include <limits.h>

namespace {

int Smaller(int a, int b) { return a < b ? a : b; }
int Larger(int a, int b) { return a > b ? a : b; }

// How far apart two rectangles are, squared (0 when they touch or overlap).
long long GapSquared(const RECT& a, const RECT& b)
{
    long long dx = Larger(0, Larger(b.left - a.right, a.left - b.right));
    long long dy = Larger(0, Larger(b.top - a.bottom, a.top - b.bottom));
    return dx * dx + dy * dy;
}

BOOL ShowsGrip(const RECT& monitor, const RECT& band, SIZE grip)
{
    RECT shown;
    if (!IntersectRect(&shown, &monitor, &band)) return FALSE;
    return shown.right - shown.left >= grip.cx && shown.bottom - shown.top >= grip.cy;
}

// Moves one coordinate into [low, high - length], the low edge winning when it does not fit.
int Into(int value, int length, int low, int high)
{
    return Larger(low, Smaller(value, high - length));
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoA(monitor, &info))
        reinterpret_cast<std::vector<LixMonitorArea>*>(list)->push_back({ info.rcMonitor, info.rcWork });
    return TRUE;
}

} // namespace

POINT CLixReachablePlace::Place(POINT position, SIZE size, const std::vector<LixMonitorArea>& monitors)
{
    SIZE grip = { Smaller(kGrip, size.cx), Smaller(kGrip, size.cy) };
    RECT widget = { position.x, position.y, position.x + size.cx, position.y + size.cy };
    RECT band = { widget.left, widget.top, widget.right, widget.top + grip.cy };
    const LixMonitorArea* nearest = nullptr;
    long long nearestGap = LLONG_MAX;
    for (const LixMonitorArea& area : monitors) {
        if (ShowsGrip(area.monitor, band, grip)) return position;
        long long gap = GapSquared(widget, area.monitor);
        if (gap < nearestGap) {
            nearestGap = gap;
            nearest = &area;
        }
    }
    if (nearest == nullptr) return position;
    const RECT& work = nearest->work;
    return { Into(position.x, size.cx, work.left, work.right), Into(position.y, size.cy, work.top, work.bottom) };
}

POINT CLixReachablePlace::OnScreen(POINT position, SIZE size)
{
    std::vector<LixMonitorArea> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return Place(position, size, monitors);
}
