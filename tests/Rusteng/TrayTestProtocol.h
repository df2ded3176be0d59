#pragma once
// Between the notification-icon test and its stand-in owner, a program that calls
// Shell_NotifyIcon on the test's command (tests/Rusteng).
#include <windows.h>
#include <vector>

namespace TrayTest {

// Posted to the test window once the owner's window exists: wParam is that window.
const UINT kOwnerReady = WM_APP + 1;

// A callback message from kCallbackFirst on that reaches the owner is posted on to the test
// window as kCallbackSeen: wParam the icon id, lParam the mouse event (low word) and the callback
// message less kCallbackFirst (high word).
const UINT kCallbackFirst = WM_APP + 0x100;
const UINT kCallbackSeen = WM_APP + 2;

// The hook library's subclass of the shell's tray window answers its probe so.
inline bool TrayIsHooked(HWND tray)
{
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(tray, RegisterWindowMessageA("RustengTrayProbe"), 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    return answer == 0x52757374;
}

// A command is a WM_COPYDATA to the owner's window with this dwData and a TrayCommand; the owner
// answers the result of its Shell_NotifyIcon call.
const ULONG_PTR kCommand = 0x54524159;

struct TrayCommand {
    DWORD message;          // NIM_ADD, NIM_MODIFY, NIM_DELETE
    DWORD ansi;             // non-zero: Shell_NotifyIconA with the tip in the ANSI code page
    DWORD id;
    DWORD flags;
    DWORD callbackMessage;
    DWORD iconKind;         // IconKind: the icon is MakeTestIcon(iconKind, iconSeed)
    DWORD iconSeed;
    WCHAR tip[128];
};

// Runs one Shell_NotifyIcon call in the owner; its result, or -1 when the owner does not answer.
inline LRESULT RunInOwner(HWND owner, TrayCommand command)
{
    COPYDATASTRUCT data = {kCommand, sizeof(command), &command};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(owner, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 20000, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

enum IconKind : DWORD {
    kNoIcon,
    kColour16,    // 16 x 16, 32-bit colour
    kMonochrome,  // 16 x 16, mask and XOR image only
    kColour24,    // 24 x 24: rows of the mask do not fill whole 16-bit words
};

inline int IconSize(DWORD kind)
{
    return kind == kColour24 ? 24 : 16;
}

// An opaque picture of its own for every seed.
inline DWORD TestIconPixel(DWORD seed, int x, int y)
{
    DWORD red = (seed * 70 + x * 12) & 0xFF;
    DWORD green = (y * 15 + seed * 20) & 0xFF;
    DWORD blue = ((x ^ y) * 16 + seed * 5) & 0xFF;
    return 0xFF000000 | red << 16 | green << 8 | blue;
}

inline HICON MakeTestIcon(DWORD kind, DWORD seed)
{
    const int size = IconSize(kind);
    std::vector<BYTE> mask((size + 15) / 16 * 2 * size);
    if (kind == kMonochrome) {
        std::vector<BYTE> image(mask.size());
        for (size_t i = 0; i < mask.size(); ++i) {
            mask[i] = static_cast<BYTE>(0x0F ^ (i * seed));
            image[i] = static_cast<BYTE>(0x3C + i * seed);
        }
        return CreateIcon(nullptr, size, size, 1, 1, mask.data(), image.data());
    }
    std::vector<DWORD> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(TestIconPixel(seed, x, y));
    ICONINFO info = {TRUE, 0, 0, CreateBitmap(size, size, 1, 1, mask.data()), CreateBitmap(size, size, 1, 32, pixels.data())};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return icon;
}

} // namespace TrayTest
