// Nothing the user changes is lost: every change of what the instance file holds marks the
// widget modified, and the next save tick writes it, so a kill after that tick keeps it. The
// show and hide around an attention animation change nothing and write nothing.
#include "WidgetFixture.h"
#include "LixInstanceFile.h"
#include "TestPaths.h"
#include <functional>

namespace {

// Instance file lines (0-based) that the changes below touch.
const int kFlagLine = 3, kSkinLine = 4, kWidthLine = 7, kTitleLine = 9;

} // namespace

class WidgetSave : public WidgetFixture
{
protected:
    void DragGripBy(int dx, int dy)
    {
        const POINT grip = { 165, 105 };  // in the 12 x 12 grip of the 170 x 110 widget
        widget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
        POINT cursor = { grip.x + dx, grip.y + dy };
        ClientToScreen(Window(), &cursor);
        widget->ResizeToCursor(&cursor);
        Tick(IDT_LIX_RESIZE);  // the button is up: the drag ends
    }

    CString Line(int line) { return driver->InstanceLines(widget->GetId())[line]; }
};

TEST_F(WidgetSave, EachChangeReachesTheFileAtTheNextSaveTick)
{
    WriteSkinFile("Wide", "InitialWidth=200\r\nMinimumWidth=190\r\n");
    struct Case
    {
        const char* change;
        std::function<void()> act;
        int line;
        const char* saved;
    } cases[] = {
        { "skin", [this] { Command(SkinCommand("Wide")); }, kSkinLine, "Wide" },
        { "title", [this] { widget->SetTitle("Kitchen", FALSE); }, kTitleLine, "Kitchen" },
        { "tab on", [this] { Command(IDM_LIX_TAB); }, kFlagLine, "TNNNT00000000000000" },
        { "hide", [this] { Command(IDM_LIX_HIDE); }, kFlagLine, "TNHNN00000000000000" },
        { "grip resize", [this] { DragGripBy(40, 0); }, kWidthLine, "210" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        NewWidget();
        CString before = Line(c.line);
        c.act();
        EXPECT_STREQ(before, Line(c.line));  // not yet on disk
        EXPECT_TRUE(widget->IsModified());
        Tick(IDT_LIX_SAVE);
        EXPECT_FALSE(widget->IsModified());
        EXPECT_STREQ(c.saved, Line(c.line));
        DestroyWidget();
    }
}

TEST_F(WidgetSave, ShowingAHiddenWidgetAndLeavingTabModeAreSavedToo)
{
    NewWidget();
    widget->SetTabMode(TRUE);
    widget->HideLix();
    Tick(IDT_LIX_SAVE);
    ASSERT_STREQ("TNHNT00000000000000", Line(kFlagLine));  // still Tab mode once shown

    widget->ShowLix();  // as the host's Show does: visible and back in Tab mode
    Tick(IDT_LIX_SAVE);
    EXPECT_STREQ("TNNNT00000000000000", Line(kFlagLine));

    Command(IDM_LIX_TAB);
    Tick(IDT_LIX_SAVE);
    EXPECT_STREQ("TNNNN00000000000000", Line(kFlagLine));
}

TEST_F(WidgetSave, AWidgetHiddenInTabModeIsInTabModeOnceShownAfterARestart)
{
    NewWidget();
    CString id = widget->GetId();
    widget->SetTabMode(TRUE);
    widget->HideLix();
    Tick(IDT_LIX_SAVE);
    DestroyWidget();

    NewWidget(id);
    ASSERT_TRUE(widget->IsHidden());
    widget->ShowLix();
    EXPECT_TRUE(widget->IsTabMode());
}

TEST_F(WidgetSave, NothingChangedNothingMarked)
{
    NewWidget();
    widget->SetTitle(widget->GetTitle(), FALSE);
    widget->ShowLix();  // already visible
    EXPECT_FALSE(widget->IsModified());

    widget->HideLix();
    Tick(IDT_LIX_SAVE);
    widget->AnimateLixUpDown();  // shows the hidden widget for the spin and hides it again
    EXPECT_TRUE(widget->IsHidden());
    EXPECT_FALSE(widget->IsModified());
}

// A save that fails keeps the last good file and tells the host once, not at each retry; once a
// save has worked again, a new failure is told again.
TEST_F(WidgetSave, AFailingSaveKeepsTheLastFileAndIsToldOnce)
{
    NewWidget();
    Messages();
    const CString path = driver->InstancePath(widget->GetId());
    const CString before = TestPaths::ReadFileBytes(path);
    auto failing = [](const char*, const char*) -> BOOL { return FALSE; };
    CLixInstanceFile::SetReplaceFile(failing);
    widget->SetTitle("Not saved yet", FALSE);
    for (int retry = 0; retry < 3; ++retry) {
        widget->SetModified(TRUE);
        Tick(IDT_LIX_SAVE);
    }
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_SAVE_FAILED));
    EXPECT_STREQ(before, TestPaths::ReadFileBytes(path));

    CLixInstanceFile::SetReplaceFile(nullptr);
    Tick(IDT_LIX_SAVE);  // still marked: the retry writes it
    EXPECT_STREQ("Not saved yet", Line(kTitleLine));
    CLixInstanceFile::SetReplaceFile(failing);
    widget->SetModified(TRUE);
    Tick(IDT_LIX_SAVE);
    CLixInstanceFile::SetReplaceFile(nullptr);
    EXPECT_EQ(1, Count(Messages(), WMU_LIX_SAVE_FAILED));
    DestroyWidget();
}
