#include "MenuDriver.h"

MenuDriver* MenuDriver::s_current = nullptr;

MenuDriver::MenuDriver(HWND keys, Script script)
    : MenuDriver(keys, [script](HWND window, int depth) {
          script(reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0)), depth);
          return true;
      })
{
}

MenuDriver::MenuDriver(HWND keys, WindowScript script) : m_keys(keys), m_script(std::move(script))
{
    s_current = this;
    m_timer = SetTimer(nullptr, 0, 20, &MenuDriver::OnTick);
}

MenuDriver::~MenuDriver()
{
    KillTimer(nullptr, m_timer);
    s_current = nullptr;
}

void MenuDriver::Press(UINT key)
{
    PostMessageA(m_keys, WM_KEYDOWN, key, 0);
    PostMessageA(m_keys, WM_KEYUP, key, 0);
}

bool MenuDriver::Choose(HMENU menu, const char* text, bool firstSelected)
{
    int steps = firstSelected ? -1 : 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // The keys step over separators only: a grayed item takes the selection too.
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoA(menu, i, TRUE, &info);
        if (info.fType & MFT_SEPARATOR) continue;
        ++steps;
        if (Text(menu, i) == text) {
            if (GetMenuState(menu, i, MF_BYPOSITION) & MF_GRAYED) return false;
            for (int s = 0; s < steps; ++s) Press(VK_DOWN);
            Press(VK_RETURN);
            return true;
        }
    }
    return false;
}

CString MenuDriver::Text(HMENU menu, int position)
{
    char text[256] = {};
    GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    CString plain = text;
    plain.Remove('&');
    return plain;
}

std::vector<CString> MenuDriver::Items(HMENU menu)
{
    std::vector<CString> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // A submenu's state holds its item count in the high byte: ask for separators by type.
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoA(menu, i, TRUE, &info);
        items.push_back((info.fType & MFT_SEPARATOR) ? CString("-") : Text(menu, i));
    }
    return items;
}

void CALLBACK MenuDriver::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_current) s_current->Tick();
}

void MenuDriver::Tick()
{
    std::vector<HWND> menus;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM list) -> BOOL {
        char name[16] = {};
        GetClassNameA(window, name, sizeof(name));
        if (lstrcmpA(name, "#32768") == 0 && IsWindowVisible(window))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&menus));
    for (HWND window : menus) {
        if (m_handled.count(window)) continue;
        if (m_shown != window) {
            m_shown = window;
            m_depth = menusSeen++;
        }
        if (m_script(window, m_depth)) m_handled.insert(window);
        return;
    }
    if (!menus.empty() && ++m_openTicks > 500) EndMenu();
}
