#pragma once
// What the shell's tray window is given by Shell_NotifyIcon, read into one form, and the report
// made of it.
//
// Two layouts reach the tray window as WM_COPYDATA:
// - Windows: dwData 1; lpData a 32-bit signature, the NIM_ message, then the 32-bit
//   NOTIFYICONDATAW (cbSize, hWnd, uID, uFlags, uCallbackMessage, hIcon, szTip...). Its icon
//   handle is usable in every process. This is already the report's layout.
// - Wine: dwData the NIM_ message, wParam the owner; lpData hWnd, uID, uFlags and
//   uCallbackMessage (32 bits each, 0 where uFlags leaves them out), the UTF-16 tip of 128 units
//   at offset 16, and, at offset 944, the icon's width, height, planes and bits per pixel; 960
//   bytes in all, followed with NIF_ICON by the icon's bits as GetBitmapBits gives them (top row
//   first, rows of whole 16-bit words): the mask, then the colour image (the XOR image of a
//   monochrome icon, 1 bit per pixel). Each part is width x height x bits per pixel bits rounded
//   up to a 16-bit word; where a row of the bitmap takes more than width x bits, the part ends
//   before the bitmap's last rows.
#include <windows.h>
#include "Rusteng.h"

struct TrayChange {
    DWORD message = 0;
    DWORD owner = 0;
    DWORD id = 0;
    DWORD flags = 0;
    DWORD callbackMessage = 0;
    DWORD icon = 0;               // an icon handle of any process (Windows layout), else 0
    WCHAR tip[128] = {};          // always terminated
    // The icon's bits (Wine layout), null when the change carries none.
    const BYTE* maskBits = nullptr;
    DWORD maskSize = 0;
    const BYTE* colorBits = nullptr;
    DWORD colorSize = 0;
    int iconWidth = 0;
    int iconHeight = 0;
    int iconBitsPerPixel = 0;
};

// Reads a WM_COPYDATA of the tray window; false when it is no add, modify or delete, or its data
// is too short for what it says it holds. The bits point into `data`.
bool ReadTrayPayload(ULONG_PTR dwData, const void* data, DWORD size, TrayChange* change);

// The report of a change, with the icon handle the client is to use.
void MakeTrayIconMessage(const TrayChange& change, HICON icon, TrayIconMessage* report);
