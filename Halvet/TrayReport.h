#pragma once
// One notification-icon report of the hook library, read out of a WM_COPYDATA payload without
// ever reading past its end.
#include <windows.h>
#include "CString.h"
#include "Rusteng.h"

struct TrayReport {
    DWORD message;   // NIM_ADD, NIM_MODIFY or NIM_DELETE (others are left to the caller)
    HWND owner;
    LONG id;         // signed: adds and modifies of a negative id are not mirrored
    DWORD flags;     // NIF_MESSAGE, NIF_ICON, NIF_TIP
    UINT callback;
    HICON icon;
    CString tip;     // ANSI, line breaks as the owner gave them
};

// FALSE when the payload does not hold every field before the tip.
BOOL ReadTrayReport(const COPYDATASTRUCT& data, TrayReport* report);

// A tip of the report: ANSI when its second byte is not zero, else UTF-16; read up to its
// terminator or the end of the `size` bytes given, whichever comes first.
CString TipToAnsi(const BYTE* tip, int size);
