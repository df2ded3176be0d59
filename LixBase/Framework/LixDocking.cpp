#include "LixDocking.h"

namespace {

const int kSnapDistance = 5;

POINT Centre(const RECT& r)
{
    POINT c = { r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2 };
    return c;
}

int AtLeast(int value, int low) { return value < low ? low : value; }
int AtMost(int value, int high) { return value > high ? high : value; }

} // namespace

LixFreeArea CLixDocking::FreeArea(const RECT& monitor, const RECT* taskbar)
{
    int leftBand = 0, rightBand = 0, topBand = 0, bottomBand = 0;
    if (taskbar != nullptr) {
        int width = taskbar->right - taskbar->left;
        int height = taskbar->bottom - taskbar->top;
        BOOL atTop = taskbar->top <= monitor.top;
        BOOL atLeft = taskbar->left <= monitor.left;
        if (atTop && atLeft && taskbar->right >= monitor.right) topBand = height;
        else if (atTop && atLeft) leftBand = width;
        else if (atTop) rightBand = width;
        else if (atLeft) bottomBand = height;
        else leftBand = width;
    }
    LixFreeArea area = { monitor, monitor.left + leftBand, monitor.right - rightBand, monitor.top + topBand,
                         monitor.bottom - bottomBand };
    return area;
}

LixFreeArea CLixDocking::FreeAreaAt(POINT point)
{
    // A widget dragged partly off the screen still belongs to the monitor it left.
    HMONITOR monitor = ::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    BOOL haveMonitor = monitor != nullptr && ::GetMonitorInfoA(monitor, &info);
    // Each screen query costs a look at the display set-up: the primary screen only when needed.
    RECT monitorRect = haveMonitor ? info.rcMonitor
                                   : RECT{ 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };

    HWND trayWindow = ::FindWindowA("Shell_TrayWnd", nullptr);
    RECT tray;
    BOOL trayCounts = trayWindow != nullptr && ::IsWindowVisible(trayWindow) && ::GetWindowRect(trayWindow, &tray);
    if (trayCounts && haveMonitor) {
        POINT corner = { tray.left, tray.top };
        trayCounts = ::MonitorFromPoint(corner, MONITOR_DEFAULTTONULL) == monitor;
    }
    return FreeArea(monitorRect, trayCounts ? &tray : nullptr);
}

POINT CLixDocking::Snap(const LixFreeArea& a, POINT p, int w, int h)
{
    if (p.x >= a.left - kSnapDistance && p.x <= a.left + kSnapDistance) p.x = a.left;
    if (p.y >= a.monitor.top - kSnapDistance && p.y <= a.top + kSnapDistance) p.y = a.top;
    if (p.x + w >= a.right - kSnapDistance && p.x + w <= a.right + kSnapDistance) p.x = a.right - w;
    if (p.y + h >= a.bottom - kSnapDistance && p.y + h <= a.bottom + kSnapDistance) p.y = a.bottom - h;
    return p;
}

POINT CLixDocking::KeepInside(const LixFreeArea& a, POINT p, int w, int h)
{
    p.x = AtLeast(AtMost(p.x, a.right - w), a.left);
    p.y = AtLeast(AtMost(p.y, a.bottom - h), a.top);
    return p;
}

// Each quadrant's check runs on the position the previous one left.
POINT CLixDocking::Dock(const LixFreeArea& a, POINT p, int w, int h)
{
    POINT c = Centre(a.monitor);
    if (p.x <= c.x && p.y <= c.y) {
        if (p.x - a.left < p.y - a.top) { p.x = a.left; p.y = AtLeast(p.y, a.top); }
        else { p.y = a.top; p.x = AtLeast(p.x, a.left); }
    }
    if (p.x <= c.x && p.y > c.y) {
        if (p.x - a.left < (a.bottom - h) - p.y) { p.x = a.left; p.y = AtMost(p.y, a.bottom - h); }
        else { p.y = a.bottom - h; p.x = AtLeast(p.x, a.left); }
    }
    if (p.x > c.x && p.y <= c.y) {
        if ((a.right - w) - p.x < p.y - a.top) { p.x = a.right - w; p.y = AtLeast(p.y, a.top); }
        else { p.y = a.top; p.x = AtMost(p.x, a.right - w); }
    }
    if (p.x > c.x && p.y > c.y) {
        if ((a.right - w) - p.x < (a.bottom - h) - p.y) { p.x = a.right - w; p.y = AtMost(p.y, a.bottom - h); }
        else { p.y = a.bottom - h; p.x = AtMost(p.x, a.right - w); }
    }
    return p;
}

int CLixDocking::TabSide(const LixFreeArea& a, POINT p, int w, int h)
{
    POINT c = Centre(a.monitor);
    BOOL leftHalf = p.x <= c.x;
    BOOL topHalf = p.y <= c.y;
    int toLeft = p.x - a.left;
    int toRight = (a.right - w) - p.x;
    int toTop = p.y - a.top;
    int toBottom = (a.bottom - h) - p.y;
    if (leftHalf && topHalf) return toLeft < toTop ? kTabLeft : kTabTop;
    if (leftHalf) return toLeft < toBottom ? kTabLeft : kTabBottom;
    if (topHalf) return toRight < toTop ? kTabRight : kTabTop;
    return toRight < toBottom ? kTabRight : kTabBottom;
}
