#pragma once
// A window of the control-hosting class "AtlAxWin7", as its owner holds it: a handle and the way
// to the host object. The host's state lives with the window itself, so this wrapper may go at
// any time; the window goes with its parent.
#include <windows.h>

class CAxWindow
{
public:
    HWND Create(HWND parent, const RECT& rect, DWORD style);
    HRESULT QueryHost(REFIID riid, void** object) const;
    HWND GetSafeHwnd() const { return m_window; }

private:
    HWND m_window = nullptr;
};
