#pragma once
// The window of a stand-in process (or of a test that receives their messages), the message loop
// that runs it, and window handles passed on command lines.
#include <windows.h>
#include <cstdlib>

namespace StandIn {

// Registers the class (once) and creates a window of it in this module.
inline HWND MakeWindow(const char* className, WNDPROC procedure, const char* title = "",
                       DWORD style = WS_POPUP, int x = 0, int y = 0, int width = 1, int height = 1)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, className, title, style, x, y, width, height, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

inline int RunMessageLoop()
{
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

inline HWND WindowArgument(const char* text)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(strtoll(text, nullptr, 0)));
}

} // namespace StandIn
