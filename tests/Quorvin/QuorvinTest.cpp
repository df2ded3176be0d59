// The task hook library across processes. The test window gets every report the stand-in client
// receives, in order. A report of the target's second window, sent last from the test, marks the
// end of what one step produced: reports are posted by the target's thread in the order of its
// events, so whatever was not reported before the mark is not reported at all.
#include <gtest/gtest.h>
#include <vector>
#include "QuorvinTestProtocol.h"
#include "StandInProcess.h"
#include "StandInWindow.h"
#include "TestPaths.h"

using namespace QuorvinTest;

namespace {

struct Report {
    UINT message;
    HWND window;
    LPARAM lParam;
    bool operator==(const Report& other) const
    {
        return message == other.message && window == other.window && lParam == other.lParam;
    }
};

void PrintTo(const Report& report, std::ostream* out)
{
    *out << "{message 0x" << std::hex << report.message << ", window " << report.window
         << ", lParam 0x" << report.lParam << "}";
}

const UINT kParentNotify = kReportBase;
const UINT kMinMax = kReportBase + 1;
const UINT kNcActivate = kReportBase + 2;

class QuorvinTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_fixture = this;
        m_window = StandIn::MakeWindow("QuorvinTestWindow", TestWindowProc);
        m_release = CreateEventA(nullptr, TRUE, FALSE, kReleaseEvent);
        ASSERT_TRUE(m_client.Start(QUORVIN_CLIENT_UNIX,
                                   HandleArgument(m_window) + " \"" + TestPaths::FromUnixPath(QUORVIN_DLL_UNIX) + "\""));
        ASSERT_TRUE(m_target.Start(QUORVIN_TARGET_UNIX, HandleArgument(m_window)));
        ASSERT_TRUE(PumpMessagesUntil([this] { return m_clientWindow && m_targetWindow; }));
    }

    void TearDown() override
    {
        if (m_clientWindow)
            Command(m_clientWindow, kRemove);
        SetEvent(m_release);
        CloseHandle(m_release);
        DestroyWindow(m_window);
        s_fixture = nullptr;
    }

    static LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (s_fixture && message >= WM_APP)
            s_fixture->Receive(message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    void Receive(UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND window = reinterpret_cast<HWND>(wParam);
        switch (message) {
        case kClientReady: m_clientWindow = window; break;
        case kTargetReady: m_targetWindow = window; m_markWindow = reinterpret_cast<HWND>(lParam); break;
        case kFlushed: m_flushed = true; break;
        case kVetoAnswered: m_vetoAnswered = true; break;
        default: m_reports.push_back({message, window, lParam});
        }
    }

    // Sends a command to a stand-in and returns its answer (-1 when it does not answer).
    LRESULT Command(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, 20000, &answer))
            return -1;
        return static_cast<LRESULT>(answer);
    }

    void Install(UINT base = kReportBase) { ASSERT_EQ(1, Command(m_clientWindow, kInstall, base)); }

    void SendFromSenderProcess(UINT message, WPARAM wParam)
    {
        CString arguments;
        arguments.Format("%s %u %llu", static_cast<const char*>(HandleArgument(m_targetWindow)), message,
                         static_cast<unsigned long long>(wParam));
        CStandInProcess sender;
        ASSERT_TRUE(sender.Start(QUORVIN_SENDER_UNIX, arguments));
        ASSERT_TRUE(sender.WaitForExit());
        ASSERT_EQ(0u, sender.ExitCode());
    }

    // The reports that arrived before the mark, the mark left out; clears them.
    std::vector<Report> ReportsUntilMark(UINT markMessage = kParentNotify)
    {
        EXPECT_EQ(0, Command(m_markWindow, WM_PARENTNOTIFY, WM_CREATE));
        const Report mark = {markMessage, m_markWindow, WM_PARENTNOTIFY};
        EXPECT_TRUE(PumpMessagesUntil([&] {
            for (const Report& report : m_reports)
                if (report == mark) return true;
            return false;
        })) << "no report of the mark";
        std::vector<Report> before;
        for (const Report& report : m_reports) {
            if (report == mark) break;
            before.push_back(report);
        }
        m_reports.clear();
        return before;
    }

    // Every report that the client has received so far, after the hooks are gone.
    std::vector<Report> FlushedReports()
    {
        m_flushed = false;
        PostMessageA(m_clientWindow, kFlush, 0, 0);
        EXPECT_TRUE(PumpMessagesUntil([this] { return m_flushed; }));
        std::vector<Report> reports = m_reports;
        m_reports.clear();
        return reports;
    }

    static QuorvinTest* s_fixture;
    HWND m_window = nullptr;
    HANDLE m_release = nullptr;
    CStandInProcess m_client;
    CStandInProcess m_target;
    HWND m_clientWindow = nullptr;
    HWND m_targetWindow = nullptr;
    HWND m_markWindow = nullptr;
    std::vector<Report> m_reports;
    bool m_flushed = false;
    bool m_vetoAnswered = false;
};

QuorvinTest* QuorvinTest::s_fixture = nullptr;

struct EventCase {
    UINT message;
    WPARAM wParam;
    UINT report;
    LPARAM reportLParam;
};

const EventCase kEvents[] = {
    {WM_NCACTIVATE, 1, kNcActivate, 1},
    {WM_NCACTIVATE, 0, kNcActivate, 0},
    {WM_PARENTNOTIFY, WM_CREATE, kParentNotify, WM_PARENTNOTIFY},
    {WM_PARENTNOTIFY, WM_LBUTTONDOWN, kParentNotify, WM_PARENTNOTIFY},
};

TEST_F(QuorvinTest, EventsSentByAnotherProcessOrThreadAreReported)
{
    Install();
    for (const EventCase& event : kEvents) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << event.message << " wParam " << event.wParam);
        const std::vector<Report> expected = {{event.report, m_targetWindow, event.reportLParam}};
        SendFromSenderProcess(event.message, event.wParam);
        EXPECT_EQ(expected, ReportsUntilMark()) << "from another process";
        ASSERT_EQ(1, Command(m_targetWindow, kSendFromOtherThread, event.message, event.wParam));
        EXPECT_EQ(expected, ReportsUntilMark()) << "from another thread of the target";
    }
}

TEST_F(QuorvinTest, EventsOfTheWindowsOwnThreadAreNotReported)
{
    Install();
    ASSERT_EQ(1, Command(m_targetWindow, kSendFromOwnThread));
    EXPECT_TRUE(ReportsUntilMark().empty());

    // A real activation change: the system sends WM_NCACTIVATE from the window's own thread.
    EXPECT_GE(Command(m_targetWindow, kActivate), 2) << "the target's windows were not activated in turn";
    EXPECT_TRUE(ReportsUntilMark().empty());
}

TEST_F(QuorvinTest, ClientVetoesMinimiseAndMaximiseWhileItAnswersNonZero)
{
    Install();
    Command(m_clientWindow, kSetVeto, 1);
    EXPECT_EQ(0, Command(m_targetWindow, kShow, SW_MINIMIZE));
    EXPECT_EQ(0, Command(m_targetWindow, kShow, SW_MAXIMIZE));
    const std::vector<Report> queries = {{kMinMax, m_targetWindow, SW_MINIMIZE}, {kMinMax, m_targetWindow, SW_MAXIMIZE}};
    EXPECT_EQ(queries, ReportsUntilMark());

    Command(m_clientWindow, kSetVeto, 0);
    EXPECT_EQ(1, Command(m_targetWindow, kShow, SW_MINIMIZE));
    EXPECT_EQ(0, Command(m_targetWindow, kShow, SW_RESTORE));
    EXPECT_EQ(2, Command(m_targetWindow, kShow, SW_MAXIMIZE));
    EXPECT_EQ(3u, ReportsUntilMark().size()) << "one query for each of the three commands";
}

TEST_F(QuorvinTest, ClientThatDoesNotAnswerDoesNotHoldTheMinimise)
{
    Install();
    // The client vetoes, but only once the test releases it: the minimise must go on before.
    Command(m_clientWindow, kSetVeto, 1, 1);
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(1, Command(m_targetWindow, kShow, SW_MINIMIZE));
    ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_FALSE(m_vetoAnswered);
    printf("minimise went on after %llu ms without the client's answer\n", elapsed);
    SetEvent(m_release);
    EXPECT_TRUE(PumpMessagesUntil([this] { return m_vetoAnswered; }));
}

TEST_F(QuorvinTest, NothingArrivesAfterRemoveHook)
{
    Install();
    Command(m_clientWindow, kSetVeto, 1);
    ASSERT_EQ(1, Command(m_clientWindow, kRemove));
    SendFromSenderProcess(WM_NCACTIVATE, 1);
    SendFromSenderProcess(WM_PARENTNOTIFY, WM_CREATE);
    EXPECT_EQ(1, Command(m_targetWindow, kShow, SW_MINIMIZE)) << "vetoed after removehook";
    EXPECT_TRUE(FlushedReports().empty());
}

TEST_F(QuorvinTest, SecondInstallKeepsOnlyTheSecondPair)
{
    Install(kOtherReportBase);
    Install(kReportBase);
    SendFromSenderProcess(WM_NCACTIVATE, 1);
    const std::vector<Report> once = {{kNcActivate, m_targetWindow, 1}};
    EXPECT_EQ(once, ReportsUntilMark());

    ASSERT_EQ(1, Command(m_clientWindow, kRemove));
    SendFromSenderProcess(WM_NCACTIVATE, 1);
    EXPECT_TRUE(FlushedReports().empty());
}

} // namespace
