#pragma once
// A widget restored from its file may lie where no monitor shows it any more (a monitor taken
// away, a lower resolution, a place saved while the widget was off the screen): such a widget
// could never be grabbed again. It is brought back onto the nearest monitor.
#include <windows.h>
#include <vector>

struct LixMonitorArea
{
    RECT monitor;
    RECT work;
};

class CLixReachablePlace
{
public:
    // The widget is reachable when some monitor shows a piece of its top band (the title area,
    // kGrip pixels high) at least kGrip pixels wide, or the widget's whole width or height when
    // it is smaller. Otherwise it moves into the work area of the nearest monitor, as little as
    // needed (its top-left corner first when it is larger than that area).
    static POINT Place(POINT position, SIZE size, const std::vector<LixMonitorArea>& monitors);

    // The same with the system's monitors.
    static POINT OnScreen(POINT position, SIZE size);

    static const int kGrip = 32;
};
