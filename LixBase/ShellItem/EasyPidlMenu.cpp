// CEasyPidl: the item's shell context menu, alone or inside a menu of the caller's.
#include "EasyPidl.h"
#include "CMenu.h"

namespace {

const char SubclassProperty[] = "CEasyPidl::SubclassData";
const UINT FirstShellCommand = 10000;
const UINT LastShellCommand = 20000;

// One showing of the item's shell menu: the shell's menu object and its popup, and the owner
// window subclassed for the time of the tracking. Everything is given back on destruction.
class ShellMenuTracking
{
public:
    explicit ShellMenuTracking(HWND owner) : m_owner(owner) {}
    ~ShellMenuTracking()
    {
        if (m_popup) DestroyMenu(m_popup);
        if (m_menu2) m_menu2->Release();
        if (m_menu) m_menu->Release();
    }
    ShellMenuTracking(const ShellMenuTracking&) = delete;
    ShellMenuTracking& operator=(const ShellMenuTracking&) = delete;

    BOOL Open(IContextMenu* menu)
    {
        m_menu = menu;
        m_popup = CreatePopupMenu();
        if (m_popup == nullptr ||
            FAILED(m_menu->QueryContextMenu(m_popup, 0, FirstShellCommand, LastShellCommand,
                                            CMF_NORMAL)))
            return FALSE;
        // Without this interface the menu still works; its owner-drawn entries stay blank.
        if (FAILED(m_menu->QueryInterface(IID_IContextMenu2, reinterpret_cast<void**>(&m_menu2))))
            m_menu2 = nullptr;
        return TRUE;
    }

    HMENU Popup() const { return m_popup; }

    // Tracks a menu with the owner subclassed; the chosen command id, 0 when dismissed.
    UINT Track(HMENU menu, UINT flags, int x, int y)
    {
        EasyPidlSubclassData data = {m_menu2, nullptr};
        SetPropA(m_owner, SubclassProperty, &data);
        data.previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            m_owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EasyPidlMenuProc)));
        const UINT trackFlags = (flags & ~TPM_NONOTIFY) | TPM_RETURNCMD;
        const UINT chosen =
            static_cast<UINT>(TrackPopupMenuEx(menu, trackFlags, x, y, m_owner, nullptr));
        SetWindowLongPtrA(m_owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(data.previous));
        RemovePropA(m_owner, SubclassProperty);
        return chosen;
    }

    static BOOL IsShellCommand(UINT id) { return id >= FirstShellCommand && id < LastShellCommand; }

    BOOL Invoke(UINT id)
    {
        CMINVOKECOMMANDINFO info = {};
        info.cbSize = sizeof(info);
        info.hwnd = m_owner;
        info.lpVerb = MAKEINTRESOURCEA(id - FirstShellCommand);
        info.nShow = SW_SHOWNORMAL;
        return SUCCEEDED(m_menu->InvokeCommand(&info));
    }

private:
    HWND m_owner;
    IContextMenu* m_menu = nullptr;
    IContextMenu2* m_menu2 = nullptr;
    HMENU m_popup = nullptr;
};

// Takes the shell's submenu out of the caller's menu before it is destroyed, so that menu never
// holds a dead handle (the position asked for may lie past its end, where it was appended).
void RemoveSubmenu(HMENU menu, HMENU submenu)
{
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
        if (GetSubMenu(menu, i) == submenu) RemoveMenu(menu, i, MF_BYPOSITION);
}

BOOL IsMenuDrawingMessage(UINT message)
{
    return message == WM_INITMENUPOPUP || message == WM_DRAWITEM ||
           message == WM_MEASUREITEM || message == WM_MENUCHAR;
}

} // namespace

LRESULT CALLBACK EasyPidlMenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* data = static_cast<EasyPidlSubclassData*>(GetPropA(window, SubclassProperty));
    if (data == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    if (IsMenuDrawingMessage(message))
        return data->menu && SUCCEEDED(data->menu->HandleMenuMsg(message, wParam, lParam)) ? 1 : 0;
    return CallWindowProcA(data->previous, window, message, wParam, lParam);
}

BOOL CEasyPidl::TrackContextMenu(UINT flags, HWND owner, int x, int y) const
{
    IContextMenu* menu = nullptr;
    if (FAILED(GetParentUIObject(IID_IContextMenu, reinterpret_cast<void**>(&menu)))) return FALSE;
    ShellMenuTracking tracking(owner);
    if (!tracking.Open(menu)) return FALSE;
    const UINT chosen = tracking.Track(tracking.Popup(), flags, x, y);
    return ShellMenuTracking::IsShellCommand(chosen) && tracking.Invoke(chosen);
}

BOOL CEasyPidl::TrackContextMenuInMenu(CMenu* menu, const CString& caption, UINT position,
                                       UINT flags, HWND owner, int x, int y) const
{
    IContextMenu* shellMenu = nullptr;
    if (menu == nullptr ||
        FAILED(GetParentUIObject(IID_IContextMenu, reinterpret_cast<void**>(&shellMenu))))
        return FALSE;
    ShellMenuTracking tracking(owner);
    if (!tracking.Open(shellMenu)) return FALSE;
    HMENU callerMenu = menu->GetSafeHmenu();
    if (!InsertMenuA(callerMenu, position, MF_BYPOSITION | MF_POPUP,
                     reinterpret_cast<UINT_PTR>(tracking.Popup()), caption))
        return FALSE;
    const UINT chosen = tracking.Track(callerMenu, flags, x, y);
    RemoveSubmenu(callerMenu, tracking.Popup());
    if (ShellMenuTracking::IsShellCommand(chosen)) return tracking.Invoke(chosen);
    PostMessageA(owner, WM_COMMAND, chosen, 0);
    return FALSE;
}
