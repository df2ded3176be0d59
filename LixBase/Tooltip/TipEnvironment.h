#pragma once
// TipEnvironment: what the balloon tooltip asks of the desktop (the cursor, the window under a
// point, the virtual screen) and its timers. The system's answers by default; tests put their
// own in place to drive the tooltip without a real mouse, screen layout or clock.
#include <windows.h>

class TipEnvironment
{
public:
    virtual ~TipEnvironment();

    virtual BOOL GetCursorPos(POINT* point);
    virtual HWND WindowFromPoint(POINT point);
    virtual RECT GetVirtualScreen();
    virtual void SetTimer(HWND window, UINT_PTR id, UINT milliseconds);
    virtual void KillTimer(HWND window, UINT_PTR id);

    // The shared system environment.
    static TipEnvironment& System();
};
