// The host's exit with work still running, in-process: the control panel as the application's
// main window, as the host program runs it, over stub lix libraries. Its end stops the work of
// the whole process for good, so each case runs in a process of its own (CASES in CMakeLists).
#include <gtest/gtest.h>
#include "Afx.h"
#include "ControlPanelDlg.h"
#include "HostTestFolder.h"
#include "LixInstance.h"
#include "LixInstanceList.h"
#include "LixModal.h"
#include "LixTitle.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "Resource.h"
#include "TestPaths.h"
#include "WorkLedger.h"

#include <functional>
#include <memory>
#include <string>

namespace {

CWinApp test_app;

bool PrepareThread()
{
    INITCOMMONCONTROLSEX classes = { sizeof(classes), ICC_LISTVIEW_CLASSES };
    InitCommonControlsEx(&classes);
    return SUCCEEDED(OleInitialize(nullptr));
}
const bool thread_ready = PrepareThread();

// Far above what the exit may wait for its work (a few seconds), far below the hold of the work.
const DWORD kExitLimit = 15000;
const DWORD kHold = 120000;

// A manual-reset event.
class Event
{
public:
    Event() : m_event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(m_event); }
    operator HANDLE() const { return m_event; }
    bool IsSet(DWORD ms = 0) const { return WaitForSingleObject(m_event, ms) == WAIT_OBJECT_0; }

private:
    HANDLE m_event;
};

// Ends a popup menu still open once the exit has destroyed the widgets, or at the test's limit: a
// menu that the exit leaves open would hold the test for good.
const CControlPanelDlg* menu_panel = nullptr;
DWORD menu_limit = 0;
void CALLBACK EndMenuLeftOpen(HWND, UINT, UINT_PTR, DWORD)
{
    if (menu_panel->GetInstances() == nullptr || static_cast<int>(GetTickCount() - menu_limit) >= 0) EndMenu();
}

} // namespace

// Two Good lixes restored by a panel that is the application's main window.
class HostExit : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(thread_ready);
        app = HostTestFolder::Make("exit", "[Kavri]\r\nLanguage=2\r\n[Good]\r\nActive=1\r\n");
        HostTestFolder::AddLibrary(app, "Good", "StubGood");
        HostTestFolder::SaveInstance(app, "20260101000000", "Good");
        HostTestFolder::SaveInstance(app, "00000000000007", "Good");
        panel.reset(new CControlPanelDlg(nullptr, app));
        AfxGetApp()->m_pMainWnd = panel.get();
        ASSERT_TRUE(panel->Create(IDD_CONTROL_PANEL));
        ASSERT_TRUE(PumpUntil([this] { return panel->GetInstances()->GetCount() == 2; }));
    }
    void TearDown() override
    {
        panel.reset();
        CPackJob::SetStepHook(nullptr);
        SetEvent(release);
        // The held workers end once let go, and their library with them.
        EXPECT_TRUE(PumpUntil([] { return CWorkLedger::Alive() == 0; }, 20000));
        TestPaths::RemoveTree(app);
    }

    // The exit command, then the end of the panel's window as the end of its modal run brings
    // it; the milliseconds both took.
    DWORD Exit()
    {
        const DWORD start = GetTickCount();
        panel->SendMessage(WM_COMMAND, ID_EXIT);
        panel->DestroyWindow();
        return GetTickCount() - start;
    }
    // What the stub library did, as it logs it under the application folder: read there, as
    // the library may be gone.
    std::string Log() const { return static_cast<const char*>(TestPaths::ReadFileBytes(app + "\\Good.log")); }
    LIXHANDLE Handle(int index) { return panel->GetInstances()->GetAt(index)->GetHandle(); }

    CString app;
    std::unique_ptr<CControlPanelDlg> panel;
    Event release;  // lets the held work go, at the test's end
};

// The job is held before its first check, the lixes closed, where its cancel cannot reach it: the
// exit waits for it a few seconds at most, and the lixes that the installation closed were saved
// then.
TEST_F(HostExit, DuringAPackInstall)
{
    const CString pack = TestPaths::FromUnixPath(KAVRI_TEST_PACKS_UNIX) + "\\upgrade.lixskinpack";
    Event held;
    HANDLE releaseCopy = release, heldCopy = held;
    CPackJob::SetStepHook([heldCopy, releaseCopy](const CPackJob&, PackPhase phase, int step) {
        if (phase != PACK_CHECKING || step != 0) return;
        SetEvent(heldCopy);
        WaitForSingleObject(releaseCopy, kHold);
    });
    MessageBoxRecorder boxes(IDYES);
    panel->InstallPack(pack);
    ASSERT_TRUE(PumpUntil([&held] { return held.IsSet(); }, 20000));
    const std::string closed = "create 00000000000007;create 20260101000000;save 00000000000007;save 20260101000000;"
                               "destroy 00000000000007;destroy 20260101000000;";
    ASSERT_EQ(closed, Log());

    EXPECT_LT(Exit(), kExitLimit);
    EXPECT_EQ(closed, Log()) << "nothing restored, nothing lost";
    EXPECT_TRUE(CWorkLedger::IsStopping());
    EXPECT_EQ(1, CWorkLedger::Alive()) << "the job is still held";
    ASSERT_EQ(1u, boxes.Boxes().size());  // the question, no outcome
    EXPECT_STREQ("Install upgrade.lixskinpack", boxes.Boxes()[0].text);
    EXPECT_TRUE(HostTestFolder::Exists(app + "\\Lix\\20260101000000.Good"));
    EXPECT_TRUE(HostTestFolder::Exists(app + "\\Lix\\00000000000007.Good"));
}

// A widget's work that heeds its cancel is waited for; one held where its cancel cannot reach
// (a listing on a share, a download from a server that never answers) is waited for a few
// seconds at most, and keeps its library loaded until it ends.
TEST_F(HostExit, WithWidgetWorkRunning)
{
    auto startWork = reinterpret_cast<BOOL (*)(LIXHANDLE, HANDLE, HANDLE)>(
        GetProcAddress(GetModuleHandleA(HostTestFolder::LibraryPath(app, "Good")), "StubStartWork"));
    ASSERT_NE(nullptr, startWork);
    Event ended;
    ASSERT_TRUE(startWork(Handle(0), release, ended));
    ASSERT_TRUE(startWork(Handle(1), release, nullptr));
    const LONG workers = CWorkLedger::Alive();
    EXPECT_LE(2, workers);

    EXPECT_LT(Exit(), kExitLimit);
    EXPECT_EQ("create 00000000000007;create 20260101000000;save 00000000000007;save 20260101000000;"
              "destroy 00000000000007;destroy 20260101000000;",
              Log());
    EXPECT_TRUE(ended.IsSet()) << "the exit did not wait for the work that heeds its cancel";
    EXPECT_EQ(1, CWorkLedger::Alive()) << "the held work is still there";
    EXPECT_NE(nullptr, GetModuleHandleA(HostTestFolder::LibraryPath(app, "Good"))) << "its library went under it";

    SetEvent(release);
    EXPECT_TRUE(PumpUntil([this] { return GetModuleHandleA(HostTestFolder::LibraryPath(app, "Good")) == nullptr; }, 20000));
}

// A widget's dialog open when the exit comes: the dialog closes as its Cancel would, and the
// widgets are saved and destroyed only once the handler that waited on it has returned.
TEST_F(HostExit, WithAWidgetsDialogOpen)
{
    HWND widget = CreateWindowExA(WS_EX_TOPMOST, "#32770", "widget", WS_POPUP | WS_VISIBLE, 100, 100, 150, 120, nullptr,
                                  nullptr, nullptr, nullptr);
    CLixTitle dialog(0, "", "title", CWnd::FromHandle(widget));
    const DWORD start = GetTickCount();
    panel->PostMessage(WM_COMMAND, ID_EXIT);  // taken from the dialog's loop
    INT_PTR answer;
    {
        CLixModal open(widget, widget);
        answer = dialog.DoModal();
    }
    EXPECT_EQ(IDCANCEL, answer);
    EXPECT_STREQ("title", dialog.GetText());
    const std::string restored = "create 00000000000007;create 20260101000000;";
    EXPECT_EQ(restored, Log()) << "saved or destroyed under the dialog";
    ASSERT_TRUE(PumpUntil([this] { return panel->GetInstances() == nullptr; }));
    EXPECT_LT(GetTickCount() - start, kExitLimit);
    EXPECT_EQ(restored + "save 00000000000007;save 20260101000000;destroy 00000000000007;destroy 20260101000000;", Log());
    DestroyWindow(widget);
}

// A widget's popup menu open when the exit comes (as Windows ends the session, the exit is posted
// and taken from the menu's loop): the menu closes as Escape would, and the widgets are saved and
// destroyed only once the handler that tracked it has returned.
TEST_F(HostExit, WithAWidgetsMenuOpen)
{
    HWND widget = CreateWindowExA(WS_EX_TOPMOST, "#32770", "widget", WS_POPUP | WS_VISIBLE, 100, 100, 150, 120, nullptr,
                                  nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "item");
    menu_panel = panel.get();
    menu_limit = GetTickCount() + kExitLimit;
    const UINT_PTR guard = SetTimer(nullptr, 0, 50, EndMenuLeftOpen);
    const DWORD start = GetTickCount();
    panel->PostMessage(WM_COMMAND, ID_EXIT);
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 120, 120, 0, widget, nullptr);
    const std::string afterMenu = Log();
    KillTimer(nullptr, guard);
    EXPECT_EQ(0u, chosen);
    const std::string restored = "create 00000000000007;create 20260101000000;";
    EXPECT_EQ(restored, afterMenu) << "saved or destroyed under the menu";
    ASSERT_TRUE(PumpUntil([this] { return panel->GetInstances() == nullptr; }));
    EXPECT_LT(GetTickCount() - start, kExitLimit);
    EXPECT_EQ(restored + "save 00000000000007;save 20260101000000;destroy 00000000000007;destroy 20260101000000;", Log());
    DestroyMenu(menu);
    DestroyWindow(widget);
}
