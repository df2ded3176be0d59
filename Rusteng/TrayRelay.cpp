#include "TrayRelay.h"
#include "TrayPayload.h"

namespace {

const char kClassName[] = "RustengRelay";

} // namespace

CTrayRelay::CTrayRelay(HINSTANCE module, HWND target) : m_target(target)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    // A message-only window: it is never shown and never takes part in broadcasts.
    m_window = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CTrayRelay::~CTrayRelay()
{
    DestroyWindow(m_window);
}

LRESULT CALLBACK CTrayRelay::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CTrayRelay* relay = reinterpret_cast<CTrayRelay*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && relay) {
        relay->Report(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void CTrayRelay::Report(const COPYDATASTRUCT& data)
{
    TrayChange change;
    if (!ReadTrayPayload(data.dwData, data.lpData, data.cbData, &change))
        return;
    HICON icon = TrayReportIcon(change.icon);
    if (change.message == NIM_DELETE)
        m_icons.Remove(change.owner, change.id);
    else if (change.colorBits)
        icon = m_icons.Apply(change);

    TrayIconMessage report;
    MakeTrayIconMessage(change, change.message == NIM_DELETE ? nullptr : icon, &report);
    COPYDATASTRUCT reportData = {change.message, sizeof(report), &report};
    SendMessageA(m_target, WM_COPYDATA, reinterpret_cast<WPARAM>(m_window), reinterpret_cast<LPARAM>(&reportData));
    m_icons.DestroyRetired();
}
