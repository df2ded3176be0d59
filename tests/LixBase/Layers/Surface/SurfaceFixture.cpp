#include "SurfaceFixture.h"

BOOL CTestOwner::CreateLayered(int x, int y, int width, int height)
{
    return CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, nullptr, "surface owner", WS_POPUP, x, y,
                    width, height, nullptr, nullptr);
}

CFakeElement::CFakeElement(CLayerSurface* surface, int x, int y, int width, int height,
                           DWORD argb, BOOL fixed)
    : m_argb(argb)
{
    SetPos(x, y);
    SetWidth(width);
    SetHeight(height);
    SetFixed(fixed);
    SetSurface(surface);
    Register();
}

CFakeElement::~CFakeElement()
{
    Unregister();
}

BOOL CFakeElement::Paint(Gdiplus::Graphics* graphics)
{
    if (!m_visible)
        return TRUE;
    ++paints;
    m_parked = FALSE;
    Gdiplus::Rect rect;
    GetRect(&rect);
    Gdiplus::SolidBrush brush{Gdiplus::Color(m_argb)};
    graphics->FillRectangle(&brush, rect);
    return TRUE;
}

BOOL CFakeElement::Move(int x, int y, BOOL redraw)
{
    SetPos(x, y);
    if (redraw)
        m_surface->Refresh();
    return TRUE;
}

BOOL CFakeElement::Destroy()
{
    if (destroyed)
        ++*destroyed;
    delete this;
    return TRUE;
}

BOOL CFakeElement::Show(BOOL show)
{
    m_visible = show;
    Invalidate();
    return TRUE;
}

BOOL CFakeElement::Park()
{
    ++parks;
    m_parked = TRUE;
    return TRUE;
}

BOOL CFakeElement::Resize(int width, int height)
{
    m_width = width;
    m_height = height;
    return TRUE;
}

CTestOwner& SurfaceTest::SharedOwner()
{
    static CTestOwner* shared = nullptr;
    if (!shared) {
        shared = new CTestOwner;
        shared->CreateLayered(kX, kY, kWidth, kHeight);
    }
    return *shared;
}

void SurfaceTest::SetUp()
{
    ASSERT_TRUE(::IsWindow(owner.GetSafeHwnd()));
    ::SetWindowPos(owner.GetSafeHwnd(), nullptr, kX, kY, kWidth, kHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    TakePosted();
}

void SurfaceTest::TearDown()
{
    delete surface;
    surface = nullptr;
}

void SurfaceTest::BuildSurface(int width, int height)
{
    surface = new CLayerSurface;
    surface->SetPosition(kX, kY);
    surface->SetWidth(width);
    surface->SetHeight(height);
    surface->SetScrollX(0);
    surface->SetScrollY(0);
    surface->SetContainerRect(0, 0, 0, 0);
    surface->SetOwner(&owner);
    surface->SetAlpha(255);
    surface->CreateTabLabel();
    surface->SetClock([this] { return clockNow += clockStep; });
    surface->SetPushFunction([this](HWND window, HDC screen, POINT* position, SIZE* size,
                                    HDC source, POINT* sourcePoint, COLORREF key,
                                    BLENDFUNCTION* blend, DWORD flags) {
        if (duringPush)
            duringPush();
        pushes.push_back({*position, *size, blend->SourceConstantAlpha,
                          surface->GetBuffer().GetPixel(size->cx / 2, size->cy / 2)});
        return ::UpdateLayeredWindow(window, screen, position, size, source, sourcePoint, key,
                                     blend, flags);
    });
}

std::vector<std::string> SurfaceTest::TakePosted()
{
    std::vector<std::string> posted;
    MSG msg;
    while (::PeekMessageA(&msg, owner.GetSafeHwnd(), 0, 0, PM_REMOVE)) {
        if (msg.message != WM_COMMAND && msg.message < WM_APP) {
            // Everything else (WM_PAINT above all, which stays queued until handled) is
            // handled as usual.
            ::DispatchMessageA(&msg);
            continue;
        }
        if (msg.message == WM_COMMAND) {
            posted.push_back("cmd " + std::to_string(msg.wParam));
        } else {
            std::string text = "msg " + std::to_string(msg.message);
            // A click carries the pointer's place alone (lParam): where the test's pointer
            // happens to be, not recorded.
            if (msg.wParam)
                text += " " + std::to_string(msg.wParam) + "," + std::to_string(msg.lParam);
            posted.push_back(text);
        }
    }
    return posted;
}

void SurfaceTest::Activate()
{
    ::ShowWindow(owner.GetSafeHwnd(), SW_SHOWNORMAL);
    ::SetForegroundWindow(owner.GetSafeHwnd());
    ::SetActiveWindow(owner.GetSafeHwnd());
}
