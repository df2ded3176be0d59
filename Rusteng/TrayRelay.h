#pragma once
// The client's side of the library: a hidden window in the client's process that receives the
// changes the shell's tray window was given, and reports each one to the client's window.
#include <windows.h>
#include "TrayIcons.h"

class CTrayRelay
{
public:
    CTrayRelay(HINSTANCE module, HWND target);
    ~CTrayRelay();
    CTrayRelay(const CTrayRelay&) = delete;
    CTrayRelay& operator=(const CTrayRelay&) = delete;

    HWND Window() const { return m_window; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Report(const COPYDATASTRUCT& data);

    HWND m_window = nullptr;
    HWND m_target;
    CTrayIcons m_icons;
};
