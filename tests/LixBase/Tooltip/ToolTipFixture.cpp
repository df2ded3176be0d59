#include "ToolTipFixture.h"

namespace {

HWND MakeWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                int height, HWND parent, int id)
{
    return CreateWindowExA(0, className, title, style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

} // namespace

void ToolTipFixture::SetUp()
{
    host = MakeWindow("STATIC", "<Kavri> a very long window title", WS_POPUP, 100,
                      100, 300, 200, nullptr, 0);
    button = MakeWindow("BUTTON", "Go", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30, host, 7);
    otherButton = MakeWindow("BUTTON", "Stop", WS_CHILD | WS_VISIBLE, 10, 60, 100, 30, host, 8);
    tip.SetEnvironment(&desktop);
    ASSERT_TRUE(tip.Create(CWnd::GetDesktopWindow(), TRUE));
    tip.SetShadowParams(0, 0, 0, FALSE, 0, 0);
}

void ToolTipFixture::TearDown()
{
    tip.DestroyWindow();
    DestroyWindow(host);
}

void ToolTipFixture::MoveTo(POINT point, HWND window)
{
    desktop.cursor = point;
    desktop.under = window;
    Relay(WM_MOUSEMOVE, point);
}

void ToolTipFixture::MoveOff()
{
    ++offCount;
    MoveTo({ 900 + offCount, 900 }, host);
}

void ToolTipFixture::Relay(UINT message, POINT point)
{
    MSG msg = {};
    msg.hwnd = desktop.under;
    msg.message = message;
    msg.pt = point;
    tip.RelayEvent(&msg);
}

void ToolTipFixture::Fire(UINT_PTR id)
{
    ASSERT_TRUE(desktop.IsRunning(id)) << "timer " << id;
    tip.SendMessage(WM_TIMER, id, 0);
    Paint();
}

void ToolTipFixture::Paint()
{
    UpdateWindow(tip.m_hWnd);
}

void ToolTipFixture::ShowAt(POINT point)
{
    MoveOff();
    MoveTo(point, button);
    Fire(IDT_TIP_SHOW);
}

RECT ToolTipFixture::TipScreenRect() const
{
    RECT rect;
    GetWindowRect(tip.m_hWnd, &rect);
    return rect;
}
