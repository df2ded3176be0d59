#pragma once
// The control panel's four popup menus: the tray menu with its new-lix submenu, the menu of a
// library row and the menu of a lix row. Each is emptied and filled again from the current state
// before it is shown.
#include "Afx.h"
#include "HostTexts.h"

class CLixLibrary;
class CLixLibraryList;

class CControlPanelMenus
{
public:
    // The new-lix submenu holds at most one item per command of its range.
    static const int kMaxNewLixItems = 100;
    // The product's web site, shown in the tray menu and opened by its item.
    static const char* const kWebSiteHost;

    CControlPanelMenus() = default;
    ~CControlPanelMenus() { Destroy(); }
    CControlPanelMenus(const CControlPanelMenus&) = delete;
    CControlPanelMenus& operator=(const CControlPanelMenus&) = delete;

    void Create();
    void Destroy();
    BOOL Exist() const { return m_tray != nullptr; }

    void FillTray(const CHostTexts& texts);
    void FillNewLix(CLixLibraryList& libraries);
    // A null library (no record of the selected row) leaves the menu empty.
    void FillLibrary(CLixLibrary* library, const CHostTexts& texts);
    void FillInstance(BOOL lixFound, const CHostTexts& texts);
    void CheckStartWithWindows(BOOL checked);

    // The label shown by the new-lix item with this command; empty when there is none.
    CString NewLixLabel(UINT command) const;

    CMenu* Tray() const { return m_tray; }
    CMenu* Library() const { return m_library; }
    CMenu* Instance() const { return m_instance; }

private:
    static void Empty(CMenu* menu);

    CMenu* m_tray = nullptr;
    CMenu* m_newLix = nullptr;
    CMenu* m_library = nullptr;
    CMenu* m_instance = nullptr;
};
