// CLixObject: the context menu with its skin submenu, its texts, and the framework's commands.
#include "LixObject.h"
#include "LayerButton.h"
#include "LayerSurface.h"
#include "LixFolders.h"

#include <vector>

void CLixObject::LoadMenuTexts()
{
    static const struct { CString CLixObject::*field; const char* key; const char* english; } kTexts[] = {
        { &CLixObject::m_menuSkin, "MenuSkin", "Skin" },
        { &CLixObject::m_menuAlarm, "MenuAlarm", "Set Alarm" },
        { &CLixObject::m_menuLock, "MenuLock", "Locked" },
        { &CLixObject::m_menuTopMost, "MenuTopMost", "TopMost" },
        { &CLixObject::m_menuDelete, "MenuDelete", "Delete" },
        { &CLixObject::m_menuHide, "MenuHide", "Hide" },
        { &CLixObject::m_menuAbout, "MenuAbout", "About ..." },
        { &CLixObject::m_menuTab, "MenuTab", "Tab" },
        { &CLixObject::m_menuTitle, "MenuTitle", "Set Title" },
        { &CLixObject::m_deleteQuestion, "MsgDeleteLix", "Delete this lix ?" },
    };
    for (const auto& text : kTexts) this->*text.field = TradText(text.key, text.english);
    OnLoadMenuTexts();
}

void CLixObject::LoadToolTipTexts()
{
    static const struct { LixChromeButton button; const char* key; const char* english; } kTips[] = {
        { kBtnAlarm, "ToolTipAlarm", "Alarm" }, { kBtnTab, "ToolTipTab", "Tab" },
        { kBtnLock, "ToolTipLock", "Lock" }, { kBtnTopMost, "ToolTipTopMost", "TopMost" },
        { kBtnDelete, "ToolTipDelete", "Delete" }, { kBtnHide, "ToolTipHide", "Hide" },
        { kBtnIcon, "ToolTipAbout", "About..." },
    };
    for (const auto& tip : kTips)
        if (m_buttons[tip.button]) m_toolTip.AddTool(m_buttons[tip.button], TradText(tip.key, tip.english));
    OnLoadToolTipTexts();
}

void CLixObject::CreateMenus()
{
    m_skinSubMenu = new CMenu;
    m_skinSubMenu->CreatePopupMenu();
    m_popupMenu = new CMenu;
    m_popupMenu->CreatePopupMenu();
    OnBuildMenu();
    AppendMenuItems();
}

void CLixObject::AppendMenuItems()
{
    CMenu& menu = *m_popupMenu;
    if (m_skinMenu) {
        menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(m_skinSubMenu->GetSafeHmenu()), m_menuSkin);
        menu.AppendMenu(MF_SEPARATOR);
    }
    if (m_alarmSupported) menu.AppendMenu(MF_STRING, IDM_LIX_ALARM, m_menuAlarm);
    menu.AppendMenu(MF_STRING, IDM_LIX_TITLE, m_menuTitle);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IDM_LIX_LOCKED, m_menuLock);
    menu.AppendMenu(MF_STRING, IDM_LIX_TOPMOST, m_menuTopMost);
    menu.AppendMenu(MF_STRING, IDM_LIX_TAB, m_menuTab);
    menu.AppendMenu(MF_STRING, IDM_LIX_HIDE, m_menuHide);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IDM_LIX_DELETE, m_menuDelete);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IDM_LIX_ABOUT, m_menuAbout);
    OnAppendMenu();
}

void CLixObject::UpdateMenu()
{
    while (m_skinSubMenu->GetMenuItemCount() > 0) m_skinSubMenu->RemoveMenu(0, MF_BYPOSITION);

    // The command range carries at most 100 skins; further folders are not listed.
    CString skins = LibraryFolder() + LixFolders::kSkin;
    UINT next = IDM_LIX_SKIN_FIRST;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA(skins + "*.*", &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || found.cFileName[0] == '.') continue;
            CString folder = found.cFileName;
            if (::GetFileAttributesA(skins + folder + "\\" + m_dllName + ".Skin") == INVALID_FILE_ATTRIBUTES) continue;
            UINT flags = MF_STRING | (folder.CompareNoCase(m_skinName) == 0 ? MF_CHECKED : MF_UNCHECKED);
            m_skinSubMenu->AppendMenu(flags, next++, folder);
        } while (next <= IDM_LIX_SKIN_LAST && ::FindNextFileA(search, &found));
        ::FindClose(search);
    }

    auto check = [this](UINT id, BOOL on) { m_popupMenu->CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
    if (m_alarmSupported) check(IDM_LIX_ALARM, m_alarmOn);
    check(IDM_LIX_LOCKED, m_locked);
    check(IDM_LIX_TOPMOST, m_topMost);
    check(IDM_LIX_TAB, m_tabMode);
    OnUpdateMenu();
}

CMenu* CLixObject::GetPopupMenu(BOOL update)
{
    if (update) UpdateMenu();
    return m_popupMenu;
}

void CLixObject::ShowContextMenu()
{
    UpdateMenu();
    if (!CanShowMenu() || m_popupMenu == nullptr) return;
    POINT cursor;
    ::GetCursorPos(&cursor);
    m_popupMenu->TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

namespace {

BOOL IsMenuWindow(HWND window)
{
    char name[8] = "";
    return ::GetClassNameA(window, name, sizeof(name)) > 0 && lstrcmpA(name, "#32768") == 0;
}

BOOL IsCovered(HWND menu)
{
    for (HWND above = ::GetWindow(menu, GW_HWNDPREV); above != nullptr; above = ::GetWindow(above, GW_HWNDPREV))
        if (::IsWindowVisible(above) && !IsMenuWindow(above)) return TRUE;
    return FALSE;
}

} // namespace

// A menu opens above every window, but under Wine a top-most window (the folder popup) can be
// put back above it while it is open: whenever the menu's loop has nothing left to do, the open
// menus of this thread go back on top, the lowest first so that a submenu stays above its menu.
void CLixObject::KeepMenusOnTop(HWND current)
{
    if (current == nullptr || !IsCovered(current)) return;
    std::vector<HWND> menus;
    for (HWND window = ::GetWindow(current, GW_HWNDLAST); window != nullptr; window = ::GetWindow(window, GW_HWNDPREV))
        if (IsMenuWindow(window) && ::IsWindowVisible(window) &&
            ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
            menus.push_back(window);
    for (HWND menu : menus)
        ::SetWindowPos(menu, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CLixObject::OnRButtonDown(UINT flags, CPoint point)
{
    if (m_animating) return;
    if (CWnd* top = GetTopLevelParent()) top->SetActiveWindow();
    SetActiveWindow();
    SetFocus();
    ShowContextMenu();
}

void CLixObject::OnLockedCommand()
{
    if (m_animating) return;
    m_modified = TRUE;
    SetLocked(!m_locked);
}

void CLixObject::OnTopMostCommand()
{
    if (m_animating) return;
    m_modified = TRUE;
    SetTopMost(!m_topMost);
}

void CLixObject::OnHideCommand()
{
    if (!m_animating) HideLix();
}

void CLixObject::OnTabCommand()
{
    if (!m_animating) SetTabMode(!m_tabMode);
}

void CLixObject::OnDeleteCommand()
{
    if (!m_animating) DeleteLix();
}

void CLixObject::OnSkinCommand(UINT id)
{
    BOOL wasTabMode = m_tabMode;
    if (wasTabMode) SetTabMode(FALSE);
    if (m_autoHide) SetInactiveLook(FALSE);
    CString skin;
    m_skinSubMenu->GetMenuString(id, skin, MF_BYCOMMAND);
    m_skinName = skin;
    LoadSkin();
    if (m_resizable) {
        if (m_width < m_skin.minimumWidth) m_width = m_skin.minimumWidth;
        if (m_width > m_skin.maximumWidth) m_width = m_skin.maximumWidth;
        if (m_height < m_skin.minimumHeight) m_height = m_skin.minimumHeight;
        if (m_height > m_skin.maximumHeight) m_height = m_skin.maximumHeight;
    } else {
        m_width = m_skin.initialWidth;
        m_height = m_skin.initialHeight;
    }
    ApplySkin();
    SettleSize();
    PlaceChrome();
    OnLayout(&m_width, &m_height);
    m_surface->ResizeAndRender(m_width, m_height, TRUE, -1);
    if (wasTabMode) SetTabMode(TRUE);
    m_modified = TRUE;
}
