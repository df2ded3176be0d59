#include <gtest/gtest.h>
#include "DirWatcher.h"
#include "FileTree.h"
#include "FilePath.h"
#include "MessagePump.h"
#include "TestPaths.h"
#include "WatchBaseline.h"
#include "WorkLedger.h"

#include <string>
#include <vector>

namespace {

const UINT WMU_TEST_WATCHED = WM_APP + 40;

// Dispatches the messages this thread has now, without waiting for more.
void DispatchQueued()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// The owner: a window that takes the watcher's reports at its message, as the host does.
class Owner
{
public:
    explicit Owner(CDirWatcher& watcher) : m_watcher(watcher)
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &Owner::Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KavriWatchOwner";
        RegisterClassA(&windowClass);
        m_window = CreateWindowA("KavriWatchOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        watcher.Bind(m_window, WMU_TEST_WATCHED);
    }
    ~Owner() { DestroyWindow(m_window); }

    // The next report taken, waiting for it at most twenty seconds.
    bool Next(DirWatchReport& report)
    {
        if (!PumpUntil([this] { return !m_reports.empty(); }, 20000)) return false;
        report = m_reports.front();
        m_reports.erase(m_reports.begin());
        return true;
    }
    bool IsEmpty() const { return m_reports.empty(); }
    // Whether a report message waits in the queue, not dispatched yet.
    bool MessageQueued() const
    {
        MSG message;
        return PeekMessageA(&message, m_window, WMU_TEST_WATCHED, WMU_TEST_WATCHED, PM_NOREMOVE) != FALSE;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message != WMU_TEST_WATCHED || owner == nullptr) return DefWindowProcA(window, message, wParam, lParam);
        for (const DirWatchReport& report : owner->m_watcher.Take(wParam)) owner->m_reports.push_back(report);
        return 0;
    }

    CDirWatcher& m_watcher;
    HWND m_window;
    std::vector<DirWatchReport> m_reports;
};

class DirWatcher : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = TestPaths::MakeTempFolder("watched");
        m_outside = TestPaths::MakeTempFolder("staging");
        m_watcher.SetFolder(m_folder);
    }
    void TearDown() override
    {
        m_watcher.StopWatch();
        TestPaths::RemoveTree(m_folder);
        TestPaths::RemoveTree(m_outside);
    }

    // Until the new worker has listed its first baseline.
    void Start()
    {
        const unsigned listed = m_watcher.GetBaselineCount();
        ASSERT_TRUE(m_watcher.StartWatch());
        ASSERT_TRUE(WaitForBaselineAfter(m_watcher, listed));
    }
    // A file written elsewhere and moved in appears complete in one step.
    void MoveIn(const char* name, const char* text)
    {
        CString staged = JoinPath(m_outside, name);
        ASSERT_TRUE(TestPaths::WriteFileBytes(staged, text, lstrlenA(text)));
        ASSERT_TRUE(MoveFileA(staged, JoinPath(m_folder, name)));
    }
    // The change made once the worker had listed `listed` baselines is reported once.
    void ExpectReport(int kind, const char* name, unsigned listed)
    {
        DirWatchReport report;
        ASSERT_TRUE(m_owner.Next(report)) << "no report of " << name;
        EXPECT_EQ(kind, report.changeKind) << name;
        EXPECT_STRCASEEQ(JoinPath(m_folder, name), report.record.GetFullPath());
        ExpectNoMoreReports(listed, name);
    }
    // Nothing (more) is reported of the change made once the worker had listed `listed`
    // baselines: by the time it lists the next one, any report of that change has been posted.
    void ExpectNoMoreReports(unsigned listed, const char* name)
    {
        ASSERT_TRUE(WaitForBaselineAfter(m_watcher, listed)) << "the change to " << name << " was never looked at";
        DispatchQueued();
        EXPECT_TRUE(m_owner.IsEmpty()) << "one change, at most one report: " << name;
    }

    CString m_folder, m_outside;
    CDirWatcher m_watcher;
    Owner m_owner{ m_watcher };
};

} // namespace

TEST_F(DirWatcher, StartNeedsAFolderAndNoWatchOn)
{
    CDirWatcher unset;
    EXPECT_FALSE(unset.StartWatch());
    unset.StopWatch();

    EXPECT_TRUE(m_watcher.StartWatch());
    EXPECT_FALSE(m_watcher.StartWatch());
    m_watcher.StopWatch();
    EXPECT_TRUE(m_watcher.StartWatch());
    EXPECT_STREQ(m_folder, m_watcher.GetFolder());
}

TEST_F(DirWatcher, ReportsCreatedChangedAndDeletedFiles)
{
    Start();
    unsigned listed = m_watcher.GetBaselineCount();
    MoveIn("note.txt", "first");
    ExpectReport(FILE_CHANGE_CREATED, "note.txt", listed);

    listed = m_watcher.GetBaselineCount();
    HANDLE file = CreateFileA(JoinPath(m_folder, "note.txt"), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    FILETIME longAgo = { 0x12345678, 0x01000000 };
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &longAgo));
    CloseHandle(file);
    ExpectReport(FILE_CHANGE_CHANGED, "note.txt", listed);

    listed = m_watcher.GetBaselineCount();
    MoveIn("~scratch.txt", "not listed");
    ExpectNoMoreReports(listed, "~scratch.txt");

    listed = m_watcher.GetBaselineCount();
    ASSERT_TRUE(DeleteFileA(JoinPath(m_folder, "note.txt")));
    ExpectReport(FILE_CHANGE_DELETED, "note.txt", listed);

    listed = m_watcher.GetBaselineCount();
    ASSERT_TRUE(CreateDirectoryA(JoinPath(m_folder, "made"), nullptr));
    ExpectReport(FILE_CHANGE_CREATED, "made", listed);
}

// A stopped watch is over for its owner: a report already on its way takes nothing, and later
// changes are not reported.
TEST_F(DirWatcher, AStoppedWatchReportsNothingMore)
{
    Start();
    MoveIn("one.txt", "1");
    for (DWORD start = GetTickCount(); !m_owner.MessageQueued(); Sleep(5))
        ASSERT_LT(GetTickCount() - start, 20000u) << "no report of one.txt";
    m_watcher.StopWatch();
    DispatchQueued();
    EXPECT_TRUE(m_owner.IsEmpty());

    // Once the stopped watch's worker has ended, nothing is left that could report a change.
    MoveIn("two.txt", "2");
    ASSERT_TRUE(PumpUntil([] { return CWorkLedger::Alive() == 0; })) << "the stopped watch's worker never ended";
    DispatchQueued();
    EXPECT_TRUE(m_owner.IsEmpty());
    Start();
    unsigned listed = m_watcher.GetBaselineCount();
    MoveIn("three.txt", "3");
    ExpectReport(FILE_CHANGE_CREATED, "three.txt", listed);
}

// The stop waits for the worker, which lets the folder go: it can be removed at once.
TEST_F(DirWatcher, AStopLetsTheFolderGo)
{
    for (int round = 0; round < 3; ++round) {
        Start();
        m_watcher.StopWatch();
        TestPaths::RemoveTree(m_folder);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_folder)) << round;
        ASSERT_TRUE(CreateDirectoryA(m_folder, nullptr));
    }
}

// The failed call comes back to the owner, its error number and the system's text after it.
TEST_F(DirWatcher, AFolderThatCannotBeWatchedIsReportedToTheOwner)
{
    m_watcher.SetFolder(JoinPath(m_folder, "missing"));
    ASSERT_TRUE(m_watcher.StartWatch());
    DirWatchReport report;
    ASSERT_TRUE(m_owner.Next(report));
    EXPECT_TRUE(report.IsFailure());
    const std::string text = static_cast<const char*>(report.failure);
    EXPECT_EQ(0u, text.find("FindFirstChangeNotification Error N")) << text;
    EXPECT_NE(std::string::npos, text.find('\n'));

    EXPECT_FALSE(m_watcher.StartWatch());
    m_watcher.StopWatch();
    m_watcher.SetFolder(m_folder);
    EXPECT_TRUE(m_watcher.StartWatch());
}
