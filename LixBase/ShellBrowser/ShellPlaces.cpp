#include "ShellPlaces.h"
#include "EasyPidl.h"

namespace {

void SetFromSpecialFolder(int csidl, CEasyPidl& item)
{
    LPITEMIDLIST list = nullptr;
    item.Clear();
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, csidl, &list))) {
        item.SetFromPidl(list);
        CoTaskMemFree(list);
    }
}

} // namespace

void CShellPlaces::ResolveStartFolder(const CString& start, BOOL startIsText, CEasyPidl& folder)
{
    folder.Clear();
    if (start.IsEmpty()) {
        folder.SetFromPath(start);
    } else {
        CEasyPidl item(start, startIsText);
        CString path = item.GetPath();
        if (item.IsFolder() && path.MakeUpper().Find(".ZIP") < 0) folder.SetFromPidl(item.GetList());
        else if (!item.IsEmpty()) folder.SetFromText(item.GetParentText());
    }
    if (folder.IsEmpty()) SetFromSpecialFolder(CSIDL_DESKTOP, folder);
}

POINT CShellPlaces::PlaceInRect(POINT at, int width, int height, const RECT& area)
{
    if (at.x < area.left) at.x = area.left;
    if (at.y < area.top) at.y = area.top;
    if (at.x + width > area.right) at.x = area.right - width;
    if (at.y + height > area.bottom) at.y = area.bottom - height;
    return at;
}

POINT CShellPlaces::PlaceOnMonitor(POINT at, int width, int height)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoA(monitor, &info)) return PlaceInRect(at, width, height, info.rcMonitor);
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return PlaceInRect(at, width, height, screen);
}

BOOL CShellPlaces::IsControlPanel(const CEasyPidl& folder)
{
    CEasyPidl controls;
    SetFromSpecialFolder(CSIDL_CONTROLS, controls);
    const CString mine = folder.ToText();
    const CString theirs = controls.ToText();
    return !controls.IsEmpty() && mine.Left(30) == theirs.Left(30) && mine.Right(20) == theirs.Right(20);
}
