#pragma once
// Reads the icons of the shell's notification toolbar out of the shell's own memory.
#include <windows.h>
#include <vector>
#include "CString.h"

struct ScannedTrayIcon {
    HWND owner;
    UINT id;
    UINT callback;
    HICON icon;
    CString tip;  // HTML: line breaks as <br>
};

// "Shell_TrayWnd" > "TrayNotifyWnd" > "SysPager" > "ToolbarWindow32"; NULL when a level is missing.
HWND FindTrayToolbar();

// Every button whose owner window lives and whose tip is not empty and shorter than 127
// characters. A button whose memory cannot be read whole is passed over; a toolbar that does
// not answer within a second ends the scan (and keeps the memory it was given to answer into).
std::vector<ScannedTrayIcon> ScanTrayToolbar(HWND toolbar);
