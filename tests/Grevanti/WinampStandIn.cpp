// A stand-in for Winamp in the remote's tests: one top-level window of Winamp's class with the
// caption given on the command line. It answers Winamp's requests for the play state, position,
// length and volume as the test sets them, keeps every WM_COMMAND id it receives, and on request
// stops answering for a while.
#include <windows.h>
#include <stdlib.h>
#include <vector>
#include "WinampStandInMessages.h"

namespace {

struct Player
{
    LRESULT state = 0;
    LRESULT positionMs = 0;
    LRESULT lengthS = 0;
    LRESULT volume = 128;
    std::vector<UINT> commands;
} g_player;

LRESULT Request(WPARAM wParam, LPARAM lParam)
{
    switch (lParam) {
    case 104: return g_player.state;
    case 105: return wParam == 0 ? g_player.positionMs : g_player.lengthS;
    case 122:
        if (static_cast<int>(wParam) == -666) return g_player.volume;
        g_player.volume = static_cast<LRESULT>(wParam);
        return 0;
    default: return 0;
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USER: return Request(wParam, lParam);
    case WM_COMMAND: g_player.commands.push_back(LOWORD(wParam)); return 0;
    case WM_STANDIN_SET_STATE: g_player.state = static_cast<LRESULT>(wParam); return 0;
    case WM_STANDIN_SET_POSITION: g_player.positionMs = static_cast<LRESULT>(wParam); return 0;
    case WM_STANDIN_SET_LENGTH: g_player.lengthS = static_cast<LRESULT>(wParam); return 0;
    case WM_STANDIN_SLEEP: ::Sleep(static_cast<DWORD>(wParam)); return 0;
    case WM_STANDIN_COMMAND_COUNT: return static_cast<LRESULT>(g_player.commands.size());
    case WM_STANDIN_COMMAND_AT:
        return wParam < g_player.commands.size() ? static_cast<LRESULT>(g_player.commands[wParam]) : 0;
    case WM_STANDIN_VOLUME: return g_player.volume;
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
    default: return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Winamp v1.x";
    ::RegisterClassA(&wc);
    HWND window = ::CreateWindowExA(0, wc.lpszClassName, commandLine, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                    nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) ::DispatchMessageA(&message);
    return 0;
}
