#pragma once
// Works the popup menus of this thread from a thread timer, which the menu loop serves: the
// script sees each new menu window with its depth (0 the menu itself, 1 a submenu) and presses
// keys. A menu the script leaves open is ended after a while, so the test fails instead of hanging.
// A script given the menu's window instead is called at every tick until it says it is done with
// that window: it waits for what the menu's window becomes.
#include <windows.h>
#include <functional>
#include <set>
#include <vector>
#include "CString.h"

class MenuDriver
{
public:
    using Script = std::function<void(HMENU menu, int depth)>;
    using WindowScript = std::function<bool(HWND menuWindow, int depth)>;
    // keys: the window the menu loop reads its keys from (the menu's owner).
    MenuDriver(HWND keys, Script script);
    MenuDriver(HWND keys, WindowScript script);
    ~MenuDriver();
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    void Press(UINT key);
    // Presses Down to the item with that text and Enter; false when there is none or it is
    // grayed. A submenu opened from the keyboard comes up with its first item selected.
    bool Choose(HMENU menu, const char* text, bool firstSelected);
    // The item's text without its mnemonic marks.
    static CString Text(HMENU menu, int position);
    // The menu's items as texts, "-" for a separator.
    static std::vector<CString> Items(HMENU menu);

    int menusSeen = 0;

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    HWND m_keys;
    WindowScript m_script;
    UINT_PTR m_timer = 0;
    std::set<HWND> m_handled;
    HWND m_shown = nullptr;  // the window the script is working on, and its depth
    int m_depth = 0;
    int m_openTicks = 0;
    static MenuDriver* s_current;
};
