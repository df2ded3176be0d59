// The mirror of the Programs folders: what a run copies, when runs happen, and the mirror's end
// with its widget.
#include <atomic>
#include <string>
#include "StartMenuFixture.h"
#include "WatchBaseline.h"
#include "WorkLedger.h"

namespace {

// Holds each run at its start until the test lets it go.
struct RunGate
{
    static HANDLE started, release;
    static std::atomic<int> held;
    RunGate()
    {
        started = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        release = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        held = 0;
        CProgramsMirror::SetRunHook([](const CString&) {
            ++held;
            SetEvent(started);
            WaitForSingleObject(release, 10000);
        });
    }
    ~RunGate()
    {
        CProgramsMirror::SetRunHook(nullptr);
        CloseHandle(started);
        CloseHandle(release);
    }
    static bool WaitStarted() { return WaitForSingleObject(started, 10000) == WAIT_OBJECT_0; }
    static void Release() { SetEvent(release); }
};
HANDLE RunGate::started, RunGate::release;
std::atomic<int> RunGate::held;

} // namespace

TEST_F(StartMenuTest, TheMirrorMergesBothProgramsFoldersTheAllUsersCopyLast)
{
    WriteProgram(userPrograms, "Editor.lnk", "user editor");
    WriteProgram(userPrograms, "Shared.lnk", "user shared");
    WriteProgram(commonPrograms, "Shared.lnk", "common shared");
    WriteProgram(commonPrograms, "Games\\Cards.lnk", "common cards");
    COstavoObject* menu = NewMenu();
    ASSERT_TRUE(WaitForRuns(menu, 1));
    EXPECT_STREQ("user editor", Mirrored("Editor.lnk"));
    EXPECT_STREQ("common shared", Mirrored("Shared.lnk"));
    EXPECT_STREQ("common cards", Mirrored("Games\\Cards.lnk"));
}

// Each deletion is reported before the next, while this thread dispatches nothing: the reports
// of the burst wait together for the widget.
TEST_F(StartMenuTest, ABurstOfChangesGivesOneRebuildAndADeletedShortcutGoes)
{
    const char* const burst[] = { "Old.lnk", "Gone1.lnk", "Gone2.lnk", "Gone3.lnk", "Gone4.lnk" };
    for (const char* name : burst) WriteProgram(userPrograms, name, "old");
    COstavoObject* menu = NewMenu();
    ASSERT_TRUE(WaitForRuns(menu, 1));
    ASSERT_STREQ("old", Mirrored("Old.lnk"));
    const CDirWatcher& watcher = menu->GetUserWatcher();
    ASSERT_TRUE(WaitForBaselineAfter(watcher, 0));
    for (const char* name : burst) {
        const unsigned listed = watcher.GetBaselineCount();
        ASSERT_TRUE(DeleteFileA(userPrograms + "\\" + name));
        ASSERT_TRUE(WaitForBaselineAfter(watcher, listed)) << name;
    }
    ASSERT_TRUE(WaitForRuns(menu, 2));
    EXPECT_STREQ("(missing)", Mirrored("Old.lnk"));
    // Nothing more is armed: the burst gave that one rebuild.
    EXPECT_FALSE(KillTimer(menu->m_hWnd, IDT_START_MIRROR));
    EXPECT_EQ(2, menu->GetMirror().GetRunsDone());
}

TEST_F(StartMenuTest, AChangeSeenByTheWatchersReachesTheMirror)
{
    COstavoObject* menu = NewMenu();
    ASSERT_TRUE(WaitForRuns(menu, 1));
    ASSERT_TRUE(WaitForBaselineAfter(menu->GetUserWatcher(), 0));
    ASSERT_TRUE(WaitForBaselineAfter(menu->GetCommonWatcher(), 0));
    WriteProgram(userPrograms, "New.lnk", "new");
    WriteProgram(commonPrograms, "Tools\\Tool.lnk", "tool");
    EXPECT_TRUE(PumpUntil([&] { return Mirrored("New.lnk") == "new" && Mirrored("Tools\\Tool.lnk") == "tool"; }, 20000));
}

TEST_F(StartMenuTest, NoRebuildWhileThePopupIsOpenAndOneAfter)
{
    COstavoObject* menu = NewMenu();
    ASSERT_TRUE(WaitForRuns(menu, 1));
    menu->SetTimer(IDT_START_MIRROR, 1000, nullptr);  // as a watcher's report arms it
    int runsDuringPopup = -1;
    duringBrowse = [&] {
        // The timer comes due while the popup is open: it waits.
        menu->SendMessage(WM_TIMER, IDT_START_MIRROR, 0);
        runsDuringPopup = menu->GetMirror().GetRunsDone() + (menu->GetMirror().IsRunning() ? 1 : 0);
    };
    menu->SendMessage(WMU_BOX_OBJECT_FIRST, 0, 0);
    EXPECT_EQ(1, runsDuringPopup);
    // Still armed, it rebuilds once the popup has closed.
    ASSERT_TRUE(WaitForRuns(menu, 2));
    EXPECT_EQ(2, menu->GetMirror().GetRunsDone());
}

TEST_F(StartMenuTest, TwoStartsDuringARunGiveExactlyOneMoreRun)
{
    RunGate gate;
    COstavoObject* menu = NewMenu();
    ASSERT_TRUE(RunGate::WaitStarted());
    menu->StartMirror();
    menu->StartMirror();
    RunGate::Release();
    ASSERT_TRUE(RunGate::WaitStarted());
    RunGate::Release();
    ASSERT_TRUE(WaitForRuns(menu, 2));
    EXPECT_EQ(2, menu->GetMirror().GetRunsDone());
    EXPECT_EQ(2, RunGate::held.load());
}

TEST_F(StartMenuTest, DestroyingTheMenuDuringARunLeavesNoMirror)
{
    for (int folder = 0; folder < 20; ++folder)
        for (int file = 0; file < 50; ++file)
            WriteProgram(userPrograms, ("Folder" + std::to_string(folder) + "\\Program" + std::to_string(file) + ".lnk").c_str(),
                         "shortcut");
    {
        RunGate gate;
        NewMenu();
        ASSERT_TRUE(RunGate::WaitStarted());
        RunGate::Release();
        CloseLix();
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(MirrorFolder()));
    // Once every worker has ended, none is left to make the folder again.
    EXPECT_TRUE(PumpUntil([] { return CWorkLedger::Alive() == 0; }));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(MirrorFolder()));
}
