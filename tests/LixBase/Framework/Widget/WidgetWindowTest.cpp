// The widget's window among the others: TopMost off lives in the shell's desktop layer when
// there is one and at the bottom of the z-order otherwise; moves snap to the free area's edges.
#include "WidgetFixture.h"
#include <algorithm>
#include <vector>
#include <string>
#include "LayerBuffer.h"
#include "LayerSurface.h"
#include "LixDocking.h"

extern "C" int IsLixMessage(LIXHANDLE lix, MSG* message);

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

    // The hit test of the pointer's first move over the widget.
    void VisitWithThePointer()
    {
        const RECT rect = WindowRect();
        widget->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rect.left + 1, rect.top + 1));
    }

    int Children()
    {
        int count = 0;
        for (HWND child = GetWindow(Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
        return count;
    }

    // The child window whose tooltip says text, or NULL.
    HWND ChildWithTip(const char* text)
    {
        for (HWND child = GetWindow(Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            TipToolInfo tool;
            if (widget->GetToolTip()->GetToolInfo(&tool, CWnd::FromHandle(child), 0) && tool.text == text) return child;
        }
        return nullptr;
    }

    HWND other = nullptr;
};

TEST_F(WidgetWindow, TopMostOffMakesTheWidgetAChildOfTheDesktopLayer)
{
    other = MakeWindow("Progman", "Program Manager", WS_POPUP | WS_VISIBLE);
    NewWidget();
    HWND tip = widget->GetToolTip()->TipWindow();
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
    widget->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(80, 60));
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
        lastGrip = { x, y };
        POINT cursor = { x, y };
        ClientToScreen(Window(), &cursor);
        widget->ResizeToCursor(&cursor);
    }
    // The release where the last move left the grip.
    void EndGripDrag()
    {
        widget->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(lastGrip.x, lastGrip.y));
    }
    POINT lastGrip = {};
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
    EndGripDrag();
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
    EndGripDrag();
}

// Sized by its content: never below the initial size, never beyond the content's extent.
TEST_F(WidgetResize, SizeToContentStopsAtTheInitialSizeAndAtTheContent)
{
    CGadgetWidget::Options().sizeToContent = 1;
    NewWidget();
    widget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(165, 105));
    struct Step { POINT cursor; int width, height; } steps[] = {
        { { 215, 135 }, 220, 140 },
        { { 400, 300 }, 170 - 154 + 250, 110 - 76 + 150 },  // the 250 x 150 content in full
        { { 50, 30 }, 170, 110 },                             // the initial size, not the minimum
    };
    for (const Step& step : steps) {
        DragGripTo(step.cursor.x, step.cursor.y);
        EXPECT_EQ(step.width, widget->GetWidth()) << step.cursor.x;
        EXPECT_EQ(step.height, widget->GetHeight()) << step.cursor.y;
    }
    EndGripDrag();
}

// In grid mode 1 the width is bounded by no maximum: the columns follow it, the rows and the
// height follow the number of items.
TEST_F(WidgetResize, GridModeOneTakesAnyWidthAndFitsTheHeightToTheItems)
{
    WriteSkinFile("Default",
                  "InitialWidth=170\r\nInitialHeight=110\r\nContainerPosX=8\r\nContainerPosY=26\r\n"
                  "ContainerWidth=154\r\nContainerHeight=76\r\nMaximumWidth=300\r\nMaximumHeight=200\r\n"
                  "ResizeWidth=12\r\nResizeHeight=12\r\n"
                  "ContainerQuantizeHMargin=16\r\nContainerQuantizeHSize=84\r\n"
                  "ContainerQuantizeVMargin=34\r\nContainerQuantizeVSize=66\r\n");
    CGadgetWidget::Options().gridItems = 6;
    NewWidget();
    ASSERT_EQ(100, widget->GetWidth());  // one column of six rows
    ASSERT_EQ(600, widget->GetHeight());
    widget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(95, 595));
    DragGripTo(615, 595);  // a width of 620: six columns
    ExpectSize(600, 100);
    EndGripDrag();
}

// With auto-hide an inactive widget shows only its inactive background; never in Tab mode, nor
// while another widget is being resized.
TEST_F(WidgetWindow, AutoHideShowsTheInactiveLookWhileTheWidgetIsInactive)
{
    NewWidget();
    auto backgroundAlpha = [this]() {
        Tick(IDT_LIX_REFRESH);
        return static_cast<int>(widget->GetSurface()->GetBuffer().GetPixel(20, 100) >> 24);
    };
    EXPECT_EQ(235, backgroundAlpha());
    widget->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(widget->IsInactiveLook());  // auto-hide is off

    widget->SetAutoHide(TRUE);
    widget->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(widget->IsInactiveLook());
    EXPECT_EQ(160, backgroundAlpha());
    widget->SendMessage(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_FALSE(widget->IsInactiveLook());
    EXPECT_EQ(235, backgroundAlpha());

    widget->SetLixResizing(1);
    widget->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(widget->IsInactiveLook());
    widget->SetLixResizing(0);
    widget->SetTabMode(TRUE);
    widget->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(widget->IsInactiveLook());
}

// The chrome's windows are made at the pointer's first visit, not before (a widget nobody touches
// has none): then each button sits where it is drawn, takes its click, and hides with the chrome.
TEST_F(WidgetWindow, ChromeWindowsWaitForThePointerThenWorkAsBefore)
{
    POINT pointer;
    GetCursorPos(&pointer);
    SetCursorPos(0, 0);  // away from where the widget comes up
    NewWidget();
    const int kindsOwn = Children();  // the kind's own label makes its window at once
    EXPECT_EQ(nullptr, ChildWithTip("TopMost")) << "no chrome window before the pointer comes";
    VisitWithThePointer();
    EXPECT_LT(kindsOwn, Children());
    HWND topMost = ChildWithTip("TopMost");
    ASSERT_NE(nullptr, topMost) << "the button's tooltip waited for its window";
    EXPECT_TRUE(IsWindowVisible(topMost));
    RECT button;
    GetWindowRect(topMost, &button);
    const RECT window = WindowRect();
    POINT centre = { (button.left + button.right) / 2 - window.left, (button.top + button.bottom) / 2 - window.top };
    EXPECT_EQ(topMost, ChildWindowFromPointEx(Window(), centre, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT))
        << "on top of the backgrounds beneath it";

    ASSERT_TRUE(widget->IsTopMost());
    SendMessage(topMost, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_TRUE(driver->PumpUntil([this] { return !widget->IsTopMost(); })) << "the click's command reached the widget";

    widget->SetInactiveLook(TRUE);
    EXPECT_FALSE(IsWindowVisible(topMost));
    widget->SetInactiveLook(FALSE);
    EXPECT_TRUE(IsWindowVisible(topMost));
    SetCursorPos(pointer.x, pointer.y);
}

// Each chrome button carries its translated tooltip, and the balloon takes the skin's shape.
TEST_F(WidgetWindow, ChromeTooltipsTakeTheirTextsAndTheSkinsShape)
{
    driver->WriteFile("PlugLix\\Gadget\\Trad\\Gadget.Trad", "[EN]\r\nToolTipLock=Verrou\r\nToolTipHide=NULL\r\n");
    WriteSkinFile("Night", "ToolTipRounding=7\r\nToolTipMarginX=9\r\nToolTipMarginY=3\r\n"
                           "LockWidth=14\r\nLockHeight=14\r\nTabWidth=14\r\nTabHeight=14\r\n"
                           "TopMostWidth=14\r\nTopMostHeight=14\r\nAlarmWidth=14\r\nAlarmHeight=14\r\n"
                           "IconWidth=14\r\nIconHeight=14\r\nHideWidth=14\r\nHideHeight=14\r\n"
                           "DeleteWidth=14\r\nDeleteHeight=14\r\n");
    driver->WriteInstance("20250101090000", "A\r\n20250101090000\r\nGadget\r\nTNNNN00000000000000\r\nNight\r\n"
                                            "40\r\n300\r\n170\r\n110\r\nTips\r\n");
    NewWidget("20250101090000");
    VisitWithThePointer();
    std::vector<std::string> texts;
    for (HWND child = GetWindow(Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        TipToolInfo tool;
        if (widget->GetToolTip()->GetToolInfo(&tool, CWnd::FromHandle(child), 0)) texts.push_back((LPCSTR)tool.text);
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ((std::vector<std::string>{ "", "About...", "Alarm", "Delete", "Tab", "TopMost", "Verrou" }), texts);
    const CPPToolTip& tip = *widget->GetToolTip();
    EXPECT_EQ(7, tip.GetBalloonMetric(TIP_METRIC_CORNER_WIDTH));
    EXPECT_EQ(7, tip.GetBalloonMetric(TIP_METRIC_CORNER_HEIGHT));
    EXPECT_EQ(9, tip.GetBalloonMetric(TIP_METRIC_MARGIN_X));
    EXPECT_EQ(3, tip.GetBalloonMetric(TIP_METRIC_MARGIN_Y));
}

// The pointer as a user drives it, its steps queued before the widget's thread handles any: a
// quick drag or resize made while the machine is busy. The queue is handled as the host handles
// it: the keys and the pointer's moves go to the widget through its IsLixMessage export first.
class WidgetBusyDrag : public WidgetFixture
{
protected:
    void TearDown() override
    {
        SetCursorPos(0, 0);
        WidgetFixture::TearDown();
    }

    static INPUT Mouse(POINT screen, DWORD flags)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        return input;
    }
    static void Queue(std::vector<INPUT> inputs)
    {
        ASSERT_EQ(inputs.size(), SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)));
    }

    std::vector<INPUT> PressAt(POINT from)
    {
        ClientToScreen(Window(), &from);
        m_pointer = from;
        return { Mouse(from, 0), Mouse(from, MOUSEEVENTF_LEFTDOWN) };
    }
    std::vector<INPUT> MovesBy(int dx, int dy, int steps)
    {
        std::vector<INPUT> inputs;
        POINT from = m_pointer;
        for (int step = 1; step <= steps; ++step)
            inputs.push_back(Mouse({ from.x + dx * step / steps, from.y + dy * step / steps }, 0));
        m_pointer = { from.x + dx, from.y + dy };
        return inputs;
    }
    void QueueRelease() { Queue({ Mouse(m_pointer, MOUSEEVENTF_LEFTUP) }); }

    // The press at a point of the widget (client coordinates), handled: the widget holds the
    // pointer, and the moves queued from now on reach it wherever the pointer goes.
    void Press(POINT at)
    {
        Queue(PressAt(at));
        EXPECT_TRUE(HandledUntil([&] { return GetCapture() == Window(); }));
    }
    // Moves the held pointer by (dx, dy) in that many steps, all queued at once.
    void QueueMoves(int dx, int dy, int steps = 4) { Queue(MovesBy(dx, dy, steps)); }
    // Press, moves in four steps and release queued at once, nothing handled in between.
    void QueueDrag(POINT from, int dx, int dy)
    {
        std::vector<INPUT> inputs = PressAt(from);
        for (const INPUT& move : MovesBy(dx, dy, 4)) inputs.push_back(move);
        Queue(inputs);
        QueueRelease();
    }

    // Handles what is queued, as the host does, until done; the messages that `skip` names are
    // dropped, as when the system gives them to another window.
    bool HandledUntil(const std::function<bool()>& done, const std::function<bool(const MSG&)>& skip = nullptr)
    {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start >= 10000) return false;
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                if (!skip || !skip(message)) HandleAsTheHost(message);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return true;
    }
    // The drag goes on, the window where it is wanted.
    bool HeldInto(RECT wanted) { return HandledUntil([&] { return IsAt(wanted); }); }
    // The drag is over, the window where it is wanted.
    bool HandledInto(RECT wanted) { return HandledUntil([&] { return IsAt(wanted) && GetCapture() != Window(); }); }

    void HandleAsTheHost(MSG& message)
    {
        bool routed = message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_MOUSEMOVE;
        if (routed && IsLixMessage(lix, &message)) return;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }

    bool IsAt(const RECT& wanted)
    {
        RECT now = WindowRect();
        return EqualRect(&now, &wanted) != FALSE;
    }
    std::string Place() { return std::to_string(WindowRect().left) + "," + std::to_string(WindowRect().top); }

private:
    POINT m_pointer = {};  // where the queued input leaves the pointer, on the screen
};

// Each move the host routes is handled once: held, the widget lies where the pointer put it after
// every burst of moves, and it stays there when let go.
TEST_F(WidgetBusyDrag, AQuickDragMovesTheWidgetByAsMuchAsThePointer)
{
    NewWidget();
    RECT moved = WindowRect();
    Press({ 80, 60 });
    const struct { int dx, dy; } kBursts[] = { { -120, 90 }, { 200, -50 } };
    for (const auto& burst : kBursts) {
        QueueMoves(burst.dx, burst.dy);
        OffsetRect(&moved, burst.dx, burst.dy);
        EXPECT_TRUE(HeldInto(moved)) << Place();
    }
    QueueRelease();
    EXPECT_TRUE(HandledInto(moved)) << Place();
    EXPECT_TRUE(widget->IsModified());
}

// A widget seen circling after a drag: the release had gone to another window and the widget
// went on following the pointer. While it drags, the widget looks at the button every 100 ms
// and, once it is up, ends the drag where the pointer is.
TEST_F(WidgetBusyDrag, ADragWhoseReleaseWentElsewhereEndsAtTheNextLookAtTheButton)
{
    NewWidget();
    RECT moved = WindowRect();
    OffsetRect(&moved, -120, 90);
    QueueDrag({ 80, 60 }, -120, 90);
    auto elsewhere = [](const MSG& message) {
        return message.message == WM_LBUTTONUP || (message.message == WM_MOUSEMOVE && !(message.wParam & MK_LBUTTON));
    };
    EXPECT_TRUE(HandledUntil([&] { return IsAt(moved) && GetCapture() != Window(); }, elsewhere)) << Place();
    widget->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));  // the pointer goes on
    EXPECT_TRUE(IsAt(moved)) << Place();
    EXPECT_TRUE(widget->IsModified());
}

// Dropped with most of it beyond the screen's left edge, the widget comes back whole onto its
// monitor at the height it was dropped; one dropped above the screen comes back under its top.
TEST_F(WidgetBusyDrag, AWidgetDroppedPartlyOffTheScreenComesBackWholeWhereItWasDropped)
{
    NewWidget();
    RECT start = WindowRect();
    LixFreeArea area = CLixDocking::FreeAreaAt({ start.left, start.top });
    const POINT press = { 150, 60 };  // near the right edge of the 170 x 110 widget
    POINT pressed = press;
    ClientToScreen(Window(), &pressed);
    const int toTheEdge = area.left - pressed.x;
    RECT dropped = start;
    OffsetRect(&dropped, toTheEdge, 40);  // about 150 of its 170 pixels beyond the edge
    Press(press);
    QueueMoves(toTheEdge, 40);
    EXPECT_TRUE(HeldInto(dropped)) << Place();
    QueueRelease();
    RECT inside = dropped;
    OffsetRect(&inside, area.left - dropped.left, 0);
    EXPECT_TRUE(HandledInto(inside)) << Place();
    DestroyWidget();

    NewWidget();
    QueueDrag({ 80, 60 }, 0, area.top - 46 - start.top);  // the widget seen at y = -46
    RECT underTheTop = start;
    OffsetRect(&underTheTop, 0, area.top - start.top);
    EXPECT_TRUE(HandledInto(underTheTop)) << Place();
}

TEST_F(WidgetBusyDrag, AQuickGripDragResizesTheWidget)
{
    NewWidget();
    RECT start = WindowRect();
    QueueDrag({ 165, 105 }, 40, 30);  // in the 12 x 12 grip of the 170 x 110 widget
    RECT grown = { start.left, start.top, start.left + 210, start.top + 140 };
    EXPECT_TRUE(HandledInto(grown)) << WindowRect().right - WindowRect().left;
    ExpectSize(210, 140);
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_RESIZE_END));
}
