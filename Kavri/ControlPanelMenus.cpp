#include "ControlPanelMenus.h"
#include "LixLibrary.h"
#include "LixLibraryList.h"
#include "Resource.h"
#include "StartupShortcut.h"

#include <initializer_list>

const char* const CControlPanelMenus::kWebSiteHost = "www.kavri.org";

namespace {

void Append(CMenu* menu, UINT command, const CString& text, BOOL enabled = TRUE)
{
    menu->AppendMenu(MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, text);
}

void Separator(CMenu* menu) { menu->AppendMenu(MF_SEPARATOR); }

} // namespace

void CControlPanelMenus::Create()
{
    Destroy();
    for (CMenu** menu : { &m_tray, &m_newLix, &m_library, &m_instance }) {
        *menu = new CMenu;
        (*menu)->CreatePopupMenu();
    }
}

void CControlPanelMenus::Destroy()
{
    // The tray menu lets go of the submenu first, so that each handle is destroyed once.
    if (m_tray != nullptr) Empty(m_tray);
    for (CMenu** menu : { &m_tray, &m_newLix, &m_library, &m_instance }) {
        if (*menu == nullptr) continue;
        (*menu)->DestroyMenu();
        delete *menu;
        *menu = nullptr;
    }
}

// Removing, not deleting, keeps the new-lix submenu alive while the tray menu is refilled.
void CControlPanelMenus::Empty(CMenu* menu)
{
    while (menu->GetMenuItemCount() > 0) menu->RemoveMenu(0, MF_BYPOSITION);
}

void CControlPanelMenus::FillTray(const CHostTexts& texts)
{
    Empty(m_tray);
    m_tray->AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(m_newLix->m_hMenu),
                       texts.Get(CHostTexts::MenuNewLix));
    Separator(m_tray);
    Append(m_tray, ID_SHOW_ALL, texts.Get(CHostTexts::MenuShowAll));
    Append(m_tray, ID_HIDE_ALL, texts.Get(CHostTexts::MenuHideAll));
    Separator(m_tray);
    Append(m_tray, ID_CONTROL_PANEL, texts.Get(CHostTexts::MenuControlPanel));
    Separator(m_tray);
    Append(m_tray, ID_LOAD_AT_STARTUP, texts.Get(CHostTexts::MenuLoadAtStartup));
    CheckStartWithWindows(StartupShortcut::Exists());
    Separator(m_tray);
    Append(m_tray, ID_WEB_SITE, kWebSiteHost);
    Append(m_tray, ID_ABOUT, texts.Get(CHostTexts::MenuAbout));
    Separator(m_tray);
    Append(m_tray, ID_EXIT, texts.Get(CHostTexts::MenuExit));
}

void CControlPanelMenus::CheckStartWithWindows(BOOL checked)
{
    m_tray->CheckMenuItem(ID_LOAD_AT_STARTUP, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CControlPanelMenus::FillNewLix(CLixLibraryList& libraries)
{
    Empty(m_newLix);
    UINT command = ID_NEW_LIX_FIRST;
    for (int i = 0; i < libraries.GetCount() && command <= ID_NEW_LIX_LAST; ++i) {
        CLixLibrary* library = libraries.GetAt(i);
        if (!library->IsLoaded()) continue;
        CString label;
        library->GetLixDllLabel(label);
        BOOL full = library->IsLixDllMonoProcess() && library->GetInstanceCount() > 0;
        Append(m_newLix, command++, label, !full);
    }
}

void CControlPanelMenus::FillLibrary(CLixLibrary* library, const CHostTexts& texts)
{
    Empty(m_library);
    if (library == nullptr) return;
    if (!library->IsLoaded()) {
        Append(m_library, ID_LIBRARY_ACTIVATE, texts.Get(CHostTexts::MenuActivate));
        return;
    }
    BOOL hasLixes = library->GetInstanceCount() > 0;
    Append(m_library, ID_LIBRARY_NEW_LIX, texts.Get(CHostTexts::MenuNewLix),
           !(hasLixes && library->IsLixDllMonoProcess()));
    Separator(m_library);
    Append(m_library, ID_LIBRARY_ACTIVATE, texts.Get(CHostTexts::MenuUnActivate));
    Separator(m_library);
    Append(m_library, ID_LIBRARY_LOAD, texts.Get(CHostTexts::MenuLoadLix));
    Append(m_library, ID_LIBRARY_UNLOAD, texts.Get(CHostTexts::MenuUnLoadLix), hasLixes);
}

void CControlPanelMenus::FillInstance(BOOL lixFound, const CHostTexts& texts)
{
    Empty(m_instance);
    if (!lixFound) return;
    Append(m_instance, ID_LIX_DELETE, texts.Get(CHostTexts::MenuDelete));
    Separator(m_instance);
    Append(m_instance, ID_LIX_SHOW, texts.Get(CHostTexts::MenuShow));
    Append(m_instance, ID_LIX_HIDE, texts.Get(CHostTexts::MenuHide));
}

CString CControlPanelMenus::NewLixLabel(UINT command) const
{
    CString label;
    if (m_newLix != nullptr) m_newLix->GetMenuString(command, label, MF_BYCOMMAND);
    return label;
}
