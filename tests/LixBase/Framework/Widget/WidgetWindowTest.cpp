// The widget's window among the others: TopMost off lives in the shell's desktop layer when
// there is one and at the bottom of the z-order otherwise; moves snap to the free area's edges.
#include "WidgetFixture.h"
#include "LixDocking.h"

namespace {

// True when a lies above b among the top-level windows.
bool IsAbove(HWND a, HWND b)
{
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == a) return true;
        if (w == b) return false;
    }
    return false;
}

HWND MakeWindow(const char* className, const char* title, DWORD style)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, title, style, 0, 0, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
}

void HoldShift(bool held)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

} // namespace

class WidgetWindow : public WidgetFixture
{
protected:
    void TearDown() override
    {
        HoldShift(false);
        WidgetFixture::TearDown();
        if (other) DestroyWindow(other);
    }

    HWND Parent() { return GetAncestor(Window(), GA_PARENT); }

    HWND other = nullptr;
};

TEST_F(WidgetWindow, TopMostOffMakesTheWidgetAChildOfTheDesktopLayer)
{
    other = MakeWindow("Progman", "Program Manager", WS_POPUP | WS_VISIBLE);
    NewWidget();
    HWND tip = widget->GetToolTip()->GetSafeHwnd();
    Command(IDM_LIX_TOPMOST);
    EXPECT_FALSE(widget->IsTopMost());
    EXPECT_TRUE(widget->IsModified());
    EXPECT_EQ(other, Parent());
    EXPECT_EQ(GetDesktopWindow(), GetAncestor(tip, GA_PARENT));
    EXPECT_TRUE(GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);

    Command(IDM_LIX_TOPMOST);
    EXPECT_TRUE(widget->IsTopMost());
    EXPECT_EQ(GetDesktopWindow(), Parent());
}

TEST_F(WidgetWindow, WithoutADesktopLayerTopMostOffStaysBehindOrdinaryWindows)
{
    ASSERT_EQ(nullptr, FindWindowA("Progman", nullptr));
    NewWidget();
    other = MakeWindow("KavriOrdinary", "ordinary", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowPos(Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(IsAbove(Window(), other));

    widget->SetTopMost(FALSE);
    EXPECT_EQ(GetDesktopWindow(), Parent());  // no parent to change
    EXPECT_TRUE(IsAbove(other, Window()));
    SetWindowPos(Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // as an activation raises it
    EXPECT_TRUE(IsAbove(other, Window()));
    widget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 60));
    MSG drag;
    PeekMessageA(&drag, Window(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
    EXPECT_TRUE(IsAbove(other, Window()));
    ShowWindow(Window(), SW_SHOW);
    SetWindowPos(Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // already there
    EXPECT_TRUE(IsAbove(other, Window()));

    widget->SetTopMost(TRUE);
    SetWindowPos(Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(IsAbove(Window(), other));
}

TEST_F(WidgetWindow, MovesSnapToTheFreeAreaUnlessShiftIsHeld)
{
    NewWidget();
    RECT start = WindowRect();
    POINT corner = { start.left, start.top };
    LixFreeArea area = CLixDocking::FreeAreaAt(corner);
    POINT closeBy = { area.left + 3, start.top };  // inside the snap distance

    HoldShift(true);
    SetWindowPos(Window(), nullptr, closeBy.x, closeBy.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(closeBy.x, WindowRect().left);
    HoldShift(false);
    SetWindowPos(Window(), nullptr, closeBy.x, closeBy.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(area.left, WindowRect().left);
    EXPECT_EQ(start.top, WindowRect().top);
    EXPECT_EQ(kTabLeft, widget->GetTabSide());  // ready for Tab mode wherever it is
}

class WidgetResize : public WidgetFixture
{
protected:
    // A grip drag to a cursor position given in the widget's client coordinates.
    void DragGripTo(int x, int y)
    {
        POINT cursor = { x, y };
        ClientToScreen(Window(), &cursor);
        widget->ResizeToCursor(&cursor);
    }
};

TEST_F(WidgetResize, GripDragFollowsTheCursorWithinTheSkinLimits)
{
    NewWidget();
    RECT start = WindowRect();
    widget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(165, 105));  // in the 12 x 12 grip
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_RESIZE_START));

    struct Step { POINT cursor; int width, height; } steps[] = {
        { { 215, 135 }, 220, 140 },  // 50 x 30 further than the press
        { { 300, 200 }, 306, 206 },  // from now on the grip's middle follows the cursor
        { { 50, 30 }, 120, 80 },     // stops at the skin's minimum
        { { 3000, 90 }, GetSystemMetrics(SM_CXSCREEN), 96 },  // and at its maximum, the screen
    };
    for (const Step& step : steps) {
        DragGripTo(step.cursor.x, step.cursor.y);
        EXPECT_EQ(step.width, widget->GetWidth()) << step.cursor.x;
        EXPECT_EQ(step.height, widget->GetHeight()) << step.cursor.y;
        RECT window = WindowRect();
        EXPECT_EQ(start.left, window.left);  // it grows to the right and downwards
        EXPECT_EQ(start.top, window.top);
        EXPECT_EQ(step.width, window.right - window.left);
    }
    Tick(IDT_LIX_RESIZE);  // the button is up
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_RESIZE_END));
}

TEST_F(WidgetResize, TabModeOnTheRightKeepsTheWidth)
{
    NewWidget();
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    SetWindowPos(Window(), nullptr, screenWidth - 200, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    widget->SetTabMode(TRUE);
    ASSERT_EQ(kTabRight, widget->GetTabSide());
    widget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(165, 105));
    DragGripTo(215, 135);
    EXPECT_EQ(170, widget->GetWidth());
    EXPECT_EQ(140, widget->GetHeight());
    Tick(IDT_LIX_RESIZE);
}
