// What a widget keeps of its instance file across runs: a file it could not read stays as it was,
// a grid-layout widget keeps its size, hidden and tabbed widgets come back so, and ids taken in
// one second step ahead.
#include "WidgetFixture.h"
#include "LixDocking.h"
#include "LixInstanceFile.h"
#include "LayerSurface.h"
#include "TestPaths.h"

extern "C" void SaveLix(LIXHANDLE lix);
extern "C" void GetLixIcon(LIXHANDLE lix, CString* out);

namespace {

const char kId[] = "20250101090000";

// Counts the top-level windows of this thread hidden while it lives.
class HideCounter
{
public:
    HideCounter() { s_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &HideCounter::OnCall, nullptr, ::GetCurrentThreadId()); }
    ~HideCounter() { ::UnhookWindowsHookEx(s_hook); }
    int Count() const { return s_hides; }

private:
    static LRESULT CALLBACK OnCall(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        const bool child = (::GetWindowLongA(call->hwnd, GWL_STYLE) & WS_CHILD) != 0;  // a layer's window
        if (code == HC_ACTION && call->message == WM_SHOWWINDOW && !call->wParam && !child) ++s_hides;
        return ::CallNextHookEx(s_hook, code, wParam, lParam);
    }
    static HHOOK s_hook;
    static int s_hides;
};
HHOOK HideCounter::s_hook = nullptr;
int HideCounter::s_hides = 0;

CString Instance(const char* flags, int width, int height, const char* title)
{
    CString text;
    text.Format("A\r\n%s\r\nGadget\r\n%s\r\nDefault\r\n40\r\n300\r\n%d\r\n%d\r\n%s\r\n", kId, flags, width, height,
                title);
    return text;
}

} // namespace

using WidgetFile = WidgetFixture;

// The temporary folder cannot take the staged copy when the widget starts: the widget runs on
// its defaults, and neither its timers, a user's change nor the exit save them over the file.
TEST_F(WidgetFile, AFileThatCouldNotBeReadIsNeverSavedOver)
{
    driver->WriteInstance(kId, Instance("NNNNN00000000000000", 240, 160, "Kept as it was"));
    const CString before = TestPaths::ReadFileBytes(driver->InstancePath(kId));
    const CString blocker = driver->AppFolder() + "\\Temp\\" + kId + ".Tmp";
    CreateDirectoryA(driver->AppFolder() + "\\Temp", nullptr);
    ASSERT_TRUE(CreateDirectoryA(blocker, nullptr));  // where the staged copy would go

    NewWidget(kId);
    ASSERT_TRUE(widget);
    EXPECT_STRNE("Kept as it was", widget->GetTitle());  // it runs on defaults
    RemoveDirectoryA(blocker);

    for (int minute = 0; minute < 6; ++minute) {
        widget->SetModified(TRUE);
        Tick(IDT_LIX_SAVE);
    }
    widget->SetLocked(TRUE);
    Command(IDM_LIX_TOPMOST);
    Tick(IDT_LIX_SAVE);
    SaveLix(lix);  // the exit
    DestroyWidget();

    EXPECT_EQ(0, Count(Messages(), WMU_LIX_DELETED));  // not its fault: not trashed either
    EXPECT_STREQ(before, TestPaths::ReadFileBytes(driver->InstancePath(kId)));
}

// A skin's maximum size does not bound a widget whose columns follow its width.
TEST_F(WidgetFile, AGridWidgetComesBackAtItsSavedSizeRestartAfterRestart)
{
    WriteSkinFile("Default",
                  "InitialWidth=170\r\nInitialHeight=110\r\nContainerPosX=8\r\nContainerPosY=26\r\n"
                  "ContainerWidth=154\r\nContainerHeight=76\r\nMaximumWidth=300\r\nMaximumHeight=200\r\n"
                  "ContainerQuantizeHMargin=16\r\nContainerQuantizeHSize=84\r\n"
                  "ContainerQuantizeVMargin=34\r\nContainerQuantizeVSize=66\r\n");
    CGadgetWidget::Options().gridItems = 30;  // 600 pixels give six columns, so five rows: 500
    driver->WriteInstance(kId, Instance("NNNNN00000000000000", 600, 500, "Grid"));
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        NewWidget(kId);
        ExpectSize(600, 500);
        SaveLix(lix);
        DestroyWidget();
        std::vector<CString> lines = driver->InstanceLines(kId);
        ASSERT_GE(lines.size(), 10u);
        EXPECT_STREQ("600", lines[7]);
        EXPECT_STREQ("500", lines[8]);
    }
}

// Ids of this second and the following ones are taken: the new id is the first free stamp ahead
// of the clock, given at once instead of after waiting for the clock to reach it.
TEST_F(WidgetFile, AnIdTakenInThisSecondStepsToTheNextFreeStamp)
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    CreateDirectoryA(driver->AppFolder() + "\\Lix", nullptr);
    for (int ahead = 0; ahead < 30; ++ahead)
        driver->WriteFile("Lix\\" + CLixInstanceFile::TimeStamp(CLixInstanceFile::AddSeconds(now, ahead)) + ".Gadget",
                          "taken");
    NewWidget();
    SYSTEMTIME returned;
    GetSystemTime(&returned);
    EXPECT_STREQ(CLixInstanceFile::TimeStamp(CLixInstanceFile::AddSeconds(now, 30)), widget->GetId());
    EXPECT_GT(widget->GetId().Compare(CLixInstanceFile::TimeStamp(returned)), 0);  // ahead of the clock
    EXPECT_EQ(14, widget->GetId().GetLength());
}

// Restored hidden, a widget stays at alpha 0 and tells the host nothing; restored in Tab mode it
// comes up docked and open, and rolls into its tab at the first tick with the pointer away.
TEST_F(WidgetFile, RestoredHiddenOrInTabModeTheWidgetComesBackSo)
{
    struct Case { const char* flags; bool hidden; } cases[] = {
        { "TNHNN00000000000000", true },
        { "TNNNT00000000000000", false },
        { "TNHNT00000000000000", true },
    };
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        bool tab = c.flags[4] == 'T';
        driver->WriteInstance(kId, Instance(c.flags, 170, 110, "Restored"));
        NewWidget(kId);
        EXPECT_EQ(c.hidden, widget->IsHidden() != FALSE);
        EXPECT_EQ(c.hidden ? 0 : 255, widget->GetSurface()->GetAlpha());
        EXPECT_EQ(c.hidden ? 0 : 1, Count(Messages(), WMU_LIX_VISIBILITY));
        EXPECT_EQ(tab, widget->IsTabMode() != FALSE);
        EXPECT_FALSE(widget->IsTabRolled());
        if (tab) {  // hidden or not, it is docked and its tab's timer runs
            RECT window = WindowRect();
            POINT corner = { window.left, window.top };
            EXPECT_EQ(CLixDocking::FreeAreaAt(corner).left, window.left);  // saved at x 40: the left edge
            EXPECT_TRUE(KillTimer(Window(), IDT_LIX_TAB));  // the test ticks it from here on
        }
        if (tab && !c.hidden) {
            Tick(IDT_LIX_TAB);
            EXPECT_TRUE(widget->IsTabRolled());
        }
        DestroyWidget();
        Messages();
    }
}

// A widget takes its place among the windows (on top of them or in the desktop's layer) and its
// locked look before its first picture: once shown it is never hidden again while it starts,
// and its show leaves nothing for the refresh timer to push.
TEST_F(WidgetFile, ARestoredWidgetIsShownOnceAndLeavesNothingToRefresh)
{
    for (const char* flags : { "TNNNN00000000000000", "NLNNN00000000000000" }) {
        SCOPED_TRACE(flags);
        driver->WriteInstance(kId, Instance(flags, 170, 110, "Restored"));
        {
            HideCounter hides;
            NewWidget(kId);
            EXPECT_EQ(0, hides.Count());
        }
        EXPECT_EQ(flags[0] == 'T', widget->IsTopMost() != FALSE);
        EXPECT_FALSE(widget->GetSurface()->IsRefreshTimerOn());
        RecordPushes();
        pushes = 0;
        Tick(IDT_LIX_REFRESH);
        EXPECT_EQ(0, pushes);
        DestroyWidget();
        Messages();
    }
}

TEST_F(WidgetFile, TheIconOfALivingWidgetIsItsSkinsOwn)
{
    NewWidget();
    CString icon = "untouched";
    GetLixIcon(lix, &icon);
    EXPECT_STREQ(SkinFolder("Default") + "\\Icon.png", icon);
}

// A new widget's first file already holds the place where its window shows, so a restart before
// any save brings it back there.
TEST_F(WidgetFile, ANewWidgetsFirstFileHoldsThePlaceItShowsAt)
{
    NewWidget();
    RECT window = WindowRect();
    std::vector<CString> lines = driver->InstanceLines(widget->GetId());
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(window.left, atoi(lines[5]));
    EXPECT_EQ(window.top, atoi(lines[6]));
    EXPECT_NE(0, window.left);  // centred on the screen, not at its corner
}

// A widget whose saved top no monitor shows comes back inside the work area; one whose top still
// shows, even partly off the screen, stays where it was.
TEST_F(WidgetFile, ARestoredPlaceOffTheScreenComesBackOnIt)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int width = 170, height = 110;
    struct Case { int x, y; bool kept; } cases[] = {
        { 40, -245, false }, { -5000, 300, false }, { 40, static_cast<int>(work.bottom) - 10, false },
        { -100, 300, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        CString text;
        text.Format("A\r\n%s\r\nGadget\r\nNNNNN00000000000000\r\nDefault\r\n%d\r\n%d\r\n%d\r\n%d\r\nOff\r\n", kId, c.x,
                    c.y, width, height);
        driver->WriteInstance(kId, text);
        NewWidget(kId);
        RECT placed = WindowRect();
        if (c.kept) {
            EXPECT_EQ(c.x, placed.left);
            EXPECT_EQ(c.y, placed.top);
        } else {
            EXPECT_GE(placed.left, work.left);
            EXPECT_GE(placed.top, work.top);
            EXPECT_LE(placed.right, work.right);
            EXPECT_LE(placed.bottom, work.bottom);
        }
        DestroyWidget();
    }
}
