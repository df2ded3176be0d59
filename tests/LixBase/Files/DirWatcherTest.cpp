#include <gtest/gtest.h>
#include "DirWatcher.h"
#include "FileTree.h"
#include "FilePath.h"
#include "TestPaths.h"
#include "Afx.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Waits until the worker has listed a baseline after the given count: a change made before that
// listing would become part of it and go unreported.
bool WaitForBaselineAfter(const CDirWatcher& watcher, unsigned count)
{
    for (DWORD start = GetTickCount(); watcher.GetBaselineCount() <= count; Sleep(5))
        if (GetTickCount() - start > 20000) return false;
    return true;
}

// What reached the test from the worker thread: reports through the callback or message boxes.
class Inbox
{
public:
    struct Entry
    {
        int kind;
        std::string text;  // full path of a report, text of a box
        unsigned baseline; // the baselines the worker had listed at the report
    };

    void Push(int kind, const char* text, unsigned baseline = 0)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back({ kind, text, baseline });
        m_arrived.notify_all();
    }
    bool Next(Entry& entry, DWORD timeoutMs = 20000)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (!m_arrived.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return !m_entries.empty(); }))
            return false;
        entry = m_entries.front();
        m_entries.pop_front();
        return true;
    }
    bool IsEmpty()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_entries.empty();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::deque<Entry> m_entries;
};

struct CallbackState
{
    Inbox inbox;
    const CDirWatcher* watcher = nullptr;
    int answer = 0;
    HANDLE hold = nullptr;  // when set, every report waits for it: a report that takes long
};

int RecordChange(CFileRecord record, int kind, void* parameter)
{
    auto* state = static_cast<CallbackState*>(parameter);
    state->inbox.Push(kind, record.GetFullPath(), state->watcher->GetBaselineCount());
    if (state->hold != nullptr) WaitForSingleObject(state->hold, 60000);
    return state->answer;
}

Inbox* box_inbox = nullptr;

int RecordBox(HWND, LPCSTR text, LPCSTR, UINT type)
{
    box_inbox->Push(static_cast<int>(type), text);
    return IDOK;
}

class DirWatcher : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = TestPaths::MakeTempFolder("watched");
        m_outside = TestPaths::MakeTempFolder("staging");
        m_watcher.SetFolder(m_folder);
        m_watcher.m_pChangeCallback = &RecordChange;
        m_watcher.m_pCallbackParam = &m_state;
        m_state.watcher = &m_watcher;
    }
    void TearDown() override
    {
        m_watcher.StopWatch();
        if (m_state.hold != nullptr) CloseHandle(m_state.hold);
        TestPaths::RemoveTree(m_folder);
        TestPaths::RemoveTree(m_outside);
    }

    void Start()
    {
        ASSERT_TRUE(m_watcher.StartWatch());
        ASSERT_TRUE(WaitForBaselineAfter(m_watcher, 0));
    }
    // A file written elsewhere and moved in appears complete in one step.
    void MoveIn(const char* name, const char* text)
    {
        CString staged = JoinPath(m_outside, name);
        ASSERT_TRUE(TestPaths::WriteFileBytes(staged, text, lstrlenA(text)));
        ASSERT_TRUE(MoveFileA(staged, JoinPath(m_folder, name)));
    }
    // A worker that goes on lists its next baseline: by then a second report of the same change
    // would have arrived.
    void ExpectReport(int kind, const char* name, bool workerGoesOn = true)
    {
        Inbox::Entry entry;
        ASSERT_TRUE(m_state.inbox.Next(entry)) << "no report of " << name;
        EXPECT_EQ(kind, entry.kind) << name;
        EXPECT_STRCASEEQ(JoinPath(m_folder, name), entry.text.c_str());
        if (!workerGoesOn) return;
        ASSERT_TRUE(WaitForBaselineAfter(m_watcher, entry.baseline));
        EXPECT_TRUE(m_state.inbox.IsEmpty()) << "one change, one report: " << name;
    }
    void ExpectNoReport()
    {
        Inbox::Entry entry;
        EXPECT_FALSE(m_state.inbox.Next(entry, 700)) << entry.text;
    }

    CString m_folder, m_outside;
    CallbackState m_state;
    CDirWatcher m_watcher;
};

} // namespace

TEST_F(DirWatcher, StartNeedsAFolderAndNoWorker)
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
    MoveIn("note.txt", "first");
    ExpectReport(FILE_CHANGE_CREATED, "note.txt");

    HANDLE file = CreateFileA(JoinPath(m_folder, "note.txt"), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    FILETIME longAgo = { 0x12345678, 0x01000000 };
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &longAgo));
    CloseHandle(file);
    ExpectReport(FILE_CHANGE_CHANGED, "note.txt");

    unsigned listed = m_watcher.GetBaselineCount();
    MoveIn("~scratch.txt", "not listed");
    ExpectNoReport();
    ASSERT_TRUE(WaitForBaselineAfter(m_watcher, listed));

    ASSERT_TRUE(DeleteFileA(JoinPath(m_folder, "note.txt")));
    ExpectReport(FILE_CHANGE_DELETED, "note.txt");

    ASSERT_TRUE(CreateDirectoryA(JoinPath(m_folder, "made"), nullptr));
    ExpectReport(FILE_CHANGE_CREATED, "made");
}

TEST_F(DirWatcher, CallbackAnsweringNonZeroEndsTheWorker)
{
    m_state.answer = 1;
    Start();
    MoveIn("one.txt", "1");
    ExpectReport(FILE_CHANGE_CREATED, "one.txt", false);
    MoveIn("two.txt", "2");
    ExpectNoReport();

    EXPECT_FALSE(m_watcher.StartWatch());  // the ended worker is still recorded
    m_watcher.StopWatch();
    EXPECT_TRUE(m_watcher.StartWatch());
}

TEST_F(DirWatcher, StopEndsAWaitingWorkerWithinTheBound)
{
    Start();
    m_watcher.StopWatch();
    // The waiting worker looks at the flag every poll period, well within the stop's bound:
    // it has ended and a new watch can start.
    EXPECT_TRUE(m_watcher.StartWatch());
}

TEST_F(DirWatcher, StopOfABusyWorkerWaitsAtMostTheBoundAndTheDestructorWaitsOn)
{
    auto watcher = new CDirWatcher;
    watcher->SetFolder(m_folder);
    watcher->m_pChangeCallback = &RecordChange;
    watcher->m_pCallbackParam = &m_state;
    m_state.watcher = watcher;
    m_state.hold = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(watcher->StartWatch());
    ASSERT_TRUE(WaitForBaselineAfter(*watcher, 0));
    MoveIn("busy.txt", "b");
    Inbox::Entry entry;
    ASSERT_TRUE(m_state.inbox.Next(entry));  // the worker now waits inside the callback

    Clock::time_point start = Clock::now();
    watcher->StopWatch();
    long long stopped = MillisecondsSince(start);
    EXPECT_GE(stopped, static_cast<long long>(CDirWatcher::kStopWait) - 50);
    // The worker is held until the event below: the stop gave up waiting for it, and it is
    // still running and still recorded.
    EXPECT_FALSE(watcher->StartWatch());

    SetEvent(m_state.hold);
    delete watcher;  // waits for the worker's last steps instead of freeing what it uses
    SUCCEED();
}

TEST_F(DirWatcher, WithoutACallbackEachChangeShowsABox)
{
    Inbox boxes;
    box_inbox = &boxes;
    AfxMessageBoxHook previous = AfxSetMessageBoxHook(&RecordBox);
    m_watcher.m_pChangeCallback = nullptr;
    Start();
    MoveIn("shown.txt", "s");
    Inbox::Entry box;
    ASSERT_TRUE(boxes.Next(box));
    EXPECT_EQ("Created " + std::string(JoinPath(m_folder, "shown.txt")), box.text);
    EXPECT_EQ(static_cast<int>(MB_OK), box.kind);
    m_watcher.StopWatch();
    AfxSetMessageBoxHook(previous);

    CFileRecord record(JoinPath(m_folder, "shown.txt"));
    EXPECT_STREQ("Deleted " + record.GetFullPath(), CDirWatcher::DescribeChange(record, FILE_CHANGE_DELETED));
    EXPECT_STREQ("Changed " + record.GetFullPath(), CDirWatcher::DescribeChange(record, FILE_CHANGE_CHANGED));
}

TEST_F(DirWatcher, AFolderThatCannotBeWatchedShowsTheFailedCall)
{
    Inbox boxes;
    box_inbox = &boxes;
    AfxMessageBoxHook previous = AfxSetMessageBoxHook(&RecordBox);
    m_watcher.SetFolder(JoinPath(m_folder, "missing"));
    ASSERT_TRUE(m_watcher.StartWatch());
    Inbox::Entry box;
    ASSERT_TRUE(boxes.Next(box));
    AfxSetMessageBoxHook(previous);
    EXPECT_EQ(0u, box.text.find("FindFirstChangeNotification Error N")) << box.text;
    EXPECT_NE(std::string::npos, box.text.find('\n'));
    EXPECT_EQ(static_cast<int>(MB_OK | MB_ICONERROR), box.kind);

    EXPECT_FALSE(m_watcher.StartWatch());
    m_watcher.StopWatch();
    m_watcher.SetFolder(m_folder);
    EXPECT_TRUE(m_watcher.StartWatch());
}
