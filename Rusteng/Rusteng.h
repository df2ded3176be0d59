#pragma once
// Rusteng: reports every notification-icon change of any program to one window.
//
// installhook(window) reaches into the shell's notification area; from then on, until
// removehook(), every add, modify and delete of a notification icon arrives at `window` as a
// WM_COPYDATA message sent on the thread that called installhook, whose lpData is a
// TrayIconMessage (cbData its size; wParam and dwData carry nothing to read). An icon handle in a
// report belongs to the library: it stays valid until the icon is replaced or deleted, or
// removehook is called, so a window that keeps the picture copies it while handling the report.
// installhook and removehook are called on one thread, never while a report is being handled.
#include <windows.h>

#ifdef RUSTENG_BUILD
#define RUSTENG_API extern "C" __declspec(dllexport)
#else
#define RUSTENG_API extern "C" __declspec(dllimport)
#endif

// Returns TRUE once the notification area is reached (FALSE: no shell tray, or it does not
// answer; no report will arrive). A second call replaces the first.
RUSTENG_API BOOL installhook(HWND window);
// Stops the reports and frees every icon handle reported; the shell's tray is left as it was.
RUSTENG_API void removehook();

// One report, little-endian 32-bit fields at fixed offsets.
#pragma pack(push, 1)
struct TrayIconMessage {
    DWORD reserved;          // 0: nothing to read
    DWORD message;           // NIM_ADD 0, NIM_MODIFY 1, NIM_DELETE 2
    DWORD cbSize;            // size of the fields that follow, from cbSize on
    DWORD hWnd;              // owner window
    DWORD uID;               // the owner's icon id
    DWORD uFlags;            // NIF_MESSAGE 1, NIF_ICON 2, NIF_TIP 4, as the owner gave them
    DWORD uCallbackMessage;  // valid with NIF_MESSAGE
    DWORD hIcon;             // with NIF_ICON: an icon of the receiving process, 0 when none
    char szTip[256];         // with NIF_TIP: the tip in the ANSI code page, zero-filled
};
#pragma pack(pop)

// Window and icon handles carry 32 significant bits; they widen with their sign.
inline HWND TrayReportWindow(DWORD handle) { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(handle))); }
inline HICON TrayReportIcon(DWORD handle) { return reinterpret_cast<HICON>(static_cast<LONG_PTR>(static_cast<LONG>(handle))); }
