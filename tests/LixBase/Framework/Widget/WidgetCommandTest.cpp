// The framework's commands and what each does to the widget: Locked stops dragging and resizing,
// Tab rolls and unrolls, Hide pushes alpha 0 and tells the host, and nothing at all while the
// widget is circling.
#include "WidgetFixture.h"
#include "LayerSurface.h"
#include "LixDocking.h"
#include "ModalDriver.h"

namespace {

const POINT kBody = { 80, 60 };
const POINT kGrip = { 165, 105 };  // in the 12 x 12 grip of the 170 x 110 widget

} // namespace

class WidgetCommands : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        NewWidget();
        Messages();
    }

    void Press(POINT point) { widget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y)); }

    // A press, a move of 30 x 20 pixels with the button held and the release there, as a user
    // drags: whether the widget followed the pointer.
    bool DragMoves(POINT from)
    {
        RECT before = WindowRect();
        Press(from);
        widget->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 30, from.y + 20));
        RECT after = WindowRect();
        POINT release = { from.x + 30 - (after.left - before.left), from.y + 20 - (after.top - before.top) };
        widget->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
        return after.left == before.left + 30 && after.top == before.top + 20;
    }
};

TEST_F(WidgetCommands, LockedStopsDraggingAndResizing)
{
    Command(IDM_LIX_LOCKED);
    EXPECT_TRUE(widget->IsLocked());
    EXPECT_TRUE(widget->IsModified());
    EXPECT_FALSE(DragMoves(kBody));
    Press(kGrip);
    EXPECT_EQ(0, Count(Messages(), WMU_LIX_RESIZE_START));

    widget->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(kBody.x, kBody.y));
    EXPECT_FALSE(widget->IsTopMost());  // a double click still switches TopMost
    widget->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(kBody.x, kBody.y));

    Command(IDM_LIX_LOCKED);
    EXPECT_FALSE(widget->IsLocked());
    Tick(IDT_LIX_SAVE);  // the modified widget is saved by the next save tick
    EXPECT_FALSE(widget->IsModified());
    EXPECT_STREQ("TNNNN00000000000000", driver->InstanceLines(widget->GetId())[3]);
    EXPECT_TRUE(DragMoves(kBody));
    Press(kGrip);
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_RESIZE_START));
    widget->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(kGrip.x, kGrip.y));  // the release ends the drag
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_RESIZE_END));
}

TEST_F(WidgetCommands, TabDocksRollsInWhenThePointerIsAwayAndOutWhenItComesBack)
{
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    Command(IDM_LIX_TAB);
    ASSERT_TRUE(widget->IsTabMode());
    RECT window = WindowRect();
    POINT corner = { window.left, window.top };
    LixFreeArea area = CLixDocking::FreeAreaAt(corner);
    // From the middle of the screen the nearer edge of its quadrant is the top one.
    EXPECT_EQ(area.top, window.top);
    EXPECT_EQ(kTabTop, widget->GetTabSide());

    Tick(IDT_LIX_TAB);
    EXPECT_TRUE(widget->IsTabRolled());
    EXPECT_TRUE(widget->GetSurface()->IsRolled());
    Press(kBody);  // a click on the rolled tab does nothing
    EXPECT_NE(Window(), GetCapture());

    widget->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(widget->IsTabRolled());
    EXPECT_FALSE(widget->GetSurface()->IsRolled());

    Command(IDM_LIX_TAB);
    EXPECT_FALSE(widget->IsTabMode());
}

TEST_F(WidgetCommands, HidePushesAlphaZeroAndTellsTheHostOnce)
{
    RecordPushes();
    Command(IDM_LIX_HIDE);
    EXPECT_TRUE(widget->IsHidden());
    EXPECT_GT(pushes, 0);
    EXPECT_EQ(0, lastPushAlpha);
    EXPECT_TRUE(IsWindow(Window()));  // hidden by its picture, not by its window
    std::vector<HostMessage> messages = Messages();
    ASSERT_EQ(1, Count(messages, WMU_LIX_VISIBILITY));
    EXPECT_EQ(static_cast<WPARAM>(lix), messages.back().wParam);

    widget->HideLix();
    EXPECT_EQ(0, Count(Messages(), WMU_LIX_VISIBILITY));
    widget->ShowLix();
    EXPECT_EQ(255, lastPushAlpha);
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_VISIBILITY));
}

TEST_F(WidgetCommands, ShowingAWidgetHiddenInTabModeEntersTabModeAgain)
{
    widget->SetTabMode(TRUE);
    Command(IDM_LIX_HIDE);
    EXPECT_FALSE(widget->IsTabMode());
    widget->ShowLix();
    EXPECT_TRUE(widget->IsTabMode());
    Command(IDM_LIX_TAB);
    widget->ShowLix();  // remembered until the next hide
    EXPECT_TRUE(widget->IsTabMode());
}

TEST_F(WidgetCommands, CommandsAndRightClicksDoNothingWhileCircling)
{
    RECT origin = WindowRect();
    widget->AnimateLixAround();
    ASSERT_TRUE(widget->IsAnimating());
    Messages();
    const CString title = widget->GetTitle();

    ModalDriver dialogs([](HWND dialog) {
        PostMessageA(dialog, WM_COMMAND, IDNO, 0);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }, Window());
    for (UINT id = IDM_LIX_LOCKED; id <= IDM_LIX_TITLE; ++id) Command(id);
    MenuWatch menus;
    widget->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(kBody.x, kBody.y));
    driver->DispatchQueued();  // what the commands and the click posted

    EXPECT_FALSE(dialogs.Ran());
    EXPECT_FALSE(menus.Opened());
    EXPECT_FALSE(widget->IsLocked());
    EXPECT_TRUE(widget->IsTopMost());
    EXPECT_FALSE(widget->IsTabMode());
    EXPECT_FALSE(widget->IsHidden());
    EXPECT_STREQ(title, widget->GetTitle());
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(driver->InstancePath(widget->GetId())));

    Press(kBody);  // a click brings it back where it was
    EXPECT_FALSE(widget->IsAnimating());
    RECT back = WindowRect();
    EXPECT_EQ(origin.left, back.left);
    EXPECT_EQ(origin.top, back.top);
}

TEST_F(WidgetCommands, RightClickOpensTheMenuAtTheCursor)
{
    SetCursorPos(300, 200);
    RECT menuRect = {};
    MenuWatch menus([&](HWND menu) { GetWindowRect(menu, &menuRect); });
    for (int attempt = 0; attempt < 5 && !menus.Looked(); ++attempt)
        widget->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(kBody.x, kBody.y));
    EXPECT_TRUE(menus.Opened());
    ASSERT_TRUE(menus.Looked());
    EXPECT_EQ(300, menuRect.left);
    EXPECT_EQ(200, menuRect.top);
}

TEST_F(WidgetCommands, SpinUnrollsARolledTabAndRollsItInAgain)
{
    widget->SetTopMost(FALSE);
    widget->SetTabMode(TRUE);
    widget->RollTab(TRUE);
    widget->AnimateLixUpDown();
    EXPECT_FALSE(widget->IsAnimating());
    EXPECT_TRUE(widget->IsTabRolled());
    EXPECT_FALSE(widget->IsTopMost());
}

TEST_F(WidgetCommands, DeleteAsksFirstThenSavesAndTrashes)
{
    const CString id = widget->GetId();
    widget->SetTitle("Renamed just before", FALSE);  // not saved by itself
    widget->SetAlarm(TRUE, "20991231120000");  // its timer runs, as does the tab's
    widget->SetTabMode(TRUE);
    for (int answer : { IDNO, IDYES }) {
        ModalDriver question([answer](HWND box) { PostMessageA(box, WM_COMMAND, answer, 0); }, Window());
        Command(IDM_LIX_DELETE);
        EXPECT_TRUE(question.Ran());
    }
    std::vector<HostMessage> messages = Messages();
    ASSERT_EQ(1, Count(messages, WMU_LIX_DELETED));
    EXPECT_EQ(static_cast<WPARAM>(lix), messages.back().wParam);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(driver->InstancePath(id)));
    std::vector<CString> trashed = driver->InstanceLines(id, "Trash");
    ASSERT_GE(trashed.size(), 10u);
    EXPECT_STREQ("Renamed just before", trashed[9]);  // saved before it went
    // Trashed, it no longer saves, refreshes, rings or animates: none of its timers is left.
    for (UINT_PTR timer : { IDT_LIX_SAVE, IDT_LIX_TAB, IDT_LIX_SHOW, IDT_LIX_REFRESH, IDT_LIX_ALARM, IDT_LIX_SHAKE,
                            IDT_LIX_RESIZE })
        EXPECT_FALSE(KillTimer(Window(), timer)) << timer;
}
