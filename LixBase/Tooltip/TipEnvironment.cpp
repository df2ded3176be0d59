#include "TipEnvironment.h"

TipEnvironment::~TipEnvironment()
{
}

BOOL TipEnvironment::GetCursorPos(POINT* point)
{
    return ::GetCursorPos(point);
}

HWND TipEnvironment::WindowFromPoint(POINT point)
{
    return ::WindowFromPoint(point);
}

RECT TipEnvironment::GetVirtualScreen()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    RECT screen = { left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    top + GetSystemMetrics(SM_CYVIRTUALSCREEN) };
    return screen;
}

void TipEnvironment::SetTimer(HWND window, UINT_PTR id, UINT milliseconds)
{
    ::SetTimer(window, id, milliseconds, nullptr);
}

void TipEnvironment::KillTimer(HWND window, UINT_PTR id)
{
    ::KillTimer(window, id);
}

TipEnvironment& TipEnvironment::System()
{
    static TipEnvironment system;
    return system;
}
