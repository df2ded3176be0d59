#pragma once
// Between the tray mirror's scan tests and its stand-in shell tray (tests/Halvet), a process whose
// notification toolbar holds the item data and tips of icons owned by windows of its own; and the
// toolbar both build as the shell's tray holds it.
#include <windows.h>
#include <commctrl.h>

namespace TrayStandIn {

// Posted to the test window once the toolbar is filled: wParam is the toolbar.
const UINT kToolbarReady = WM_APP + 1;

// Item data as a 64-bit shell keeps it.
struct WideItem
{
    HWND owner;
    UINT id;
    UINT callback;
    BYTE unused[8];
    HICON icon;
};
static_assert(sizeof(WideItem) == 32, "the 64-bit item data layout");

// The stand-in's buttons, in this order: the id of each is its place + 1 and its callback
// message WM_APP + id.
enum ButtonKind
{
    kLive,          // a live owner and a picture of the tray's own
    kLongTip,       // a tip of 127 characters without an end
    kTwoLines,      // a tip with a line break
    kDeadOwner,     // an owner window destroyed
    kUnmapped,      // item data at an address that nothing maps
    kClassIcon,     // an icon destroyed, an owner whose class has an icon
    kButtonCount
};

// A toolbar of the calling thread in a window of its own.
inline HWND MakeTrayToolbar(HWND* parent)
{
    *parent = CreateWindowExA(0, "STATIC", "tray", WS_POPUP, 0, 0, 200, 40, nullptr, nullptr, nullptr, nullptr);
    HWND toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | TBSTYLE_LIST, 0, 0, 200, 40, *parent,
                                   nullptr, nullptr, nullptr);
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return toolbar;
}

// A button as the shell's tray adds it: its item data and its tip in the toolbar's process.
inline BOOL AddTrayButton(HWND toolbar, DWORD_PTR itemAddress, const wchar_t* tip)
{
    TBBUTTON button = {};
    button.iBitmap = I_IMAGENONE;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    button.dwData = itemAddress;
    button.iString = reinterpret_cast<INT_PTR>(tip);
    return static_cast<BOOL>(SendMessageW(toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)));
}

} // namespace TrayStandIn
