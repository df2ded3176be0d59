#pragma once
// Between the notification-icon test and its stand-in owner, a program that calls
// Shell_NotifyIcon on the test's command (tests/Rusteng).
#include <windows.h>

namespace TrayTest {

// Posted to the test window once the owner's window exists: wParam is that window.
const UINT kOwnerReady = WM_APP + 1;

// A command is a WM_COPYDATA to the owner's window with this dwData and a TrayCommand; the owner
// answers the result of its Shell_NotifyIcon call.
const ULONG_PTR kCommand = 0x54524159;

struct TrayCommand {
    DWORD message;          // NIM_ADD, NIM_MODIFY, NIM_DELETE
    DWORD ansi;             // non-zero: Shell_NotifyIconA with the tip in the ANSI code page
    DWORD id;
    DWORD flags;
    DWORD callbackMessage;
    DWORD iconSeed;         // the icon is TestIconPixel(iconSeed, ...)
    WCHAR tip[128];
};

const int kIconSize = 16;

// An opaque picture of its own for every seed.
inline DWORD TestIconPixel(DWORD seed, int x, int y)
{
    DWORD red = (seed * 70 + x * 12) & 0xFF;
    DWORD green = (y * 15 + seed * 20) & 0xFF;
    DWORD blue = ((x ^ y) * 16 + seed * 5) & 0xFF;
    return 0xFF000000 | red << 16 | green << 8 | blue;
}

} // namespace TrayTest
