// The work part seen from an owner window: results come back by one message carrying the ticket,
// a newer start or the owner's end makes older runs stale, the queue takes its work in turn, a
// cancel reaches the call a flag cannot, and the ledger counts every worker.
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <string>
#include <vector>
#include "AsyncWork.h"
#include "MessagePump.h"
#include "TicketWindow.h"
#include "WorkLedger.h"

namespace {

const UINT WMU_TEST_RESULT = WM_APP + 50;

// A manual-reset event that a test holds work on.
class Gate
{
public:
    Gate() : m_event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Gate() { CloseHandle(m_event); }
    void Open() { SetEvent(m_event); }
    bool Wait(DWORD ms = 10000) const { return WaitForSingleObject(m_event, ms) == WAIT_OBJECT_0; }
    bool IsOpen() const { return Wait(0); }

private:
    HANDLE m_event;
};

// Whether a result message waits in this thread's queue.
bool ResultMessageQueued()
{
    MSG message;
    return PeekMessageA(&message, nullptr, WMU_TEST_RESULT, WMU_TEST_RESULT, PM_NOREMOVE) != FALSE;
}

class WorkTest : public testing::Test
{
protected:
    TicketWindow owner{ WMU_TEST_RESULT };
};

TEST_F(WorkTest, AResultComesBackByOneMessageWithItsTicket)
{
    CAsyncWork<std::string> work;
    work.Bind(owner.Get(), WMU_TEST_RESULT);
    ASSERT_TRUE(work.Start([](CWorkContext<std::string>& context) {
        context.Post("first");
        context.Post("second");
    }));
    ASSERT_TRUE(work.WaitIdle(10000));
    ASSERT_TRUE(PumpUntil([&] { return !owner.Tickets().empty(); }));
    // Both results ride on the one message sent when the first arrived.
    EXPECT_FALSE(ResultMessageQueued());
    ASSERT_EQ(1u, owner.Tickets().size());
    EXPECT_EQ((std::vector<std::string>{ "first", "second" }), work.Take(owner.Tickets()[0]));
    EXPECT_TRUE(work.Take(owner.Tickets()[0]).empty());
    EXPECT_FALSE(work.IsBusy());
}

TEST_F(WorkTest, ANewerStartMakesTheEarlierRunStale)
{
    CAsyncWork<int> work;
    work.Bind(owner.Get(), WMU_TEST_RESULT);
    Gate hold, firstPosted;
    std::atomic<int> firstAccepted{ -1 };
    std::atomic<bool> firstSawCancel{ false };
    work.Start([&](CWorkContext<int>& context) {
        hold.Wait();
        firstSawCancel = context.IsCancelled() != FALSE;
        firstAccepted = context.Post(1);
        firstPosted.Open();
    });
    work.Start([](CWorkContext<int>& context) { context.Post(2); });
    hold.Open();
    ASSERT_TRUE(firstPosted.Wait());
    ASSERT_TRUE(work.WaitIdle(10000));
    EXPECT_TRUE(firstSawCancel);
    EXPECT_EQ(FALSE, firstAccepted);
    ASSERT_TRUE(PumpUntil([&] { return !owner.Tickets().empty(); }));
    EXPECT_EQ(std::vector<int>{ 2 }, work.Take(owner.Tickets().back()));
}

TEST_F(WorkTest, AStaleTicketTakesNothing)
{
    CAsyncWork<int> work;
    work.Bind(owner.Get(), WMU_TEST_RESULT);
    work.Start([](CWorkContext<int>& context) { context.Post(1); });
    ASSERT_TRUE(PumpUntil([&] { return !owner.Tickets().empty(); }));
    const WPARAM first = owner.Tickets()[0];
    // Asked again before the first answer was applied: the first message applies nothing.
    Gate hold;
    work.Start([&](CWorkContext<int>& context) {
        hold.Wait();
        context.Post(2);
    });
    EXPECT_TRUE(work.Take(first).empty());
    hold.Open();
    ASSERT_TRUE(PumpUntil([&] { return owner.Tickets().size() == 2; }));
    EXPECT_NE(first, owner.Tickets()[1]);
    EXPECT_EQ(std::vector<int>{ 2 }, work.Take(owner.Tickets()[1]));
}

TEST_F(WorkTest, AnOwnerThatWentGetsNothingAndItsWorkIsCancelled)
{
    Gate hold, done;
    std::atomic<bool> sawCancel{ false };
    std::atomic<int> accepted{ -1 };
    auto shared = std::make_shared<int>(7);  // what the work holds is its own
    {
        CAsyncWork<int> work;
        work.Bind(owner.Get(), WMU_TEST_RESULT);
        work.Start([&, shared](CWorkContext<int>& context) {
            hold.Wait();
            sawCancel = context.IsCancelled() != FALSE;
            accepted = context.Post(*shared);
            done.Open();
        });
    }
    hold.Open();
    ASSERT_TRUE(done.Wait());
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(FALSE, accepted);
    // Whatever the worker still posted never reached the window.
    EXPECT_TRUE(PumpUntil([&] { return shared.use_count() == 1; }));
    EXPECT_FALSE(ResultMessageQueued());
    EXPECT_TRUE(owner.Tickets().empty());
}

TEST_F(WorkTest, TheQueueTakesItsWorkInTurnAndANewerPieceReplacesTheWaitingOnes)
{
    CAsyncWork<int> work;
    work.Bind(owner.Get(), WMU_TEST_RESULT);
    Gate begun, hold;
    std::atomic<int> running{ 0 }, mostRunning{ 0 };
    auto piece = [&](int value) {
        return [&, value](CWorkContext<int>& context) {
            const int now = ++running;
            if (now > mostRunning) mostRunning = now;
            if (value == 0) {
                begun.Open();
                hold.Wait();
            }
            context.Post(value);
            --running;
        };
    };
    work.Queue(piece(0));
    ASSERT_TRUE(begun.Wait());
    work.Queue(piece(1));
    work.Queue(piece(2));
    work.Queue(piece(3), TRUE);  // 1 and 2 were not begun: dropped
    work.Queue(piece(4));
    EXPECT_TRUE(work.IsBusy());
    hold.Open();
    std::vector<int> results;
    ASSERT_TRUE(PumpUntil([&] {
        for (WPARAM ticket : owner.Tickets())
            for (int value : work.Take(ticket)) results.push_back(value);
        return results.size() >= 3 && !work.IsBusy();
    }));
    EXPECT_EQ((std::vector<int>{ 0, 3, 4 }), results);
    EXPECT_EQ(1, mostRunning);
    // Results taken before their message came leave that message queued: heard after the next
    // piece starts, it would pass for the next piece's.
    MSG earlier;
    while (PeekMessageA(&earlier, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&earlier);
    // A piece queued once the queue ran dry starts a worker again.
    const size_t heard = owner.Tickets().size();
    work.Queue(piece(5));
    ASSERT_TRUE(PumpUntil([&] { return owner.Tickets().size() > heard; }));
    EXPECT_EQ(std::vector<int>{ 5 }, work.Take(owner.Tickets().back()));
}

TEST_F(WorkTest, ACancelRunsTheCancellerOfTheCallUnderWay)
{
    CAsyncWork<int> work;
    Gate inCall, callEnded;
    std::atomic<int> cancellerRuns{ 0 };
    work.Start([&](CWorkContext<int>& context) {
        // A blocking call that only its canceller ends, as a request closed under it.
        context.SetCanceller([&] {
            ++cancellerRuns;
            callEnded.Open();
        });
        inCall.Open();
        callEnded.Wait();
        context.ClearCanceller();
    });
    ASSERT_TRUE(inCall.Wait());
    work.Cancel();
    EXPECT_TRUE(work.WaitIdle(10000));
    EXPECT_EQ(1, cancellerRuns);
    EXPECT_FALSE(work.IsBusy());

    // A canceller set after the cancel runs at once.
    Gate started, cancelled;
    std::atomic<bool> ranAtOnce{ false };
    work.Start([&](CWorkContext<int>& context) {
        started.Open();
        cancelled.Wait();
        context.SetCanceller([&] { ranAtOnce = true; });
    });
    ASSERT_TRUE(started.Wait());
    work.Cancel();
    cancelled.Open();
    EXPECT_TRUE(work.WaitIdle(10000));
    EXPECT_TRUE(ranAtOnce);

    // A step handed the run itself (one that serves work of any result type) has the same
    // canceller and flag.
    Gate stepInCall, stepCallEnded;
    std::atomic<bool> stepSawCancel{ false };
    work.Start([&](CWorkContext<int>& context) {
        CWorkRun& run = context.GetRun();
        run.SetCanceller([&] { stepCallEnded.Open(); });
        stepInCall.Open();
        stepCallEnded.Wait();
        run.ClearCanceller();
        stepSawCancel = run.IsCancelled() && context.IsCancelled();
    });
    ASSERT_TRUE(stepInCall.Wait());
    work.Cancel();
    EXPECT_TRUE(work.WaitIdle(10000));
    EXPECT_TRUE(stepSawCancel);
}

TEST_F(WorkTest, TheLedgerCountsEveryWorkerAndTicketsNeverRepeat)
{
    // The workers of the tests before, counted out once their threads end.
    ASSERT_TRUE(PumpUntil([] { return CWorkLedger::Alive() == 0; }));
    const LONG before = 0;
    Gate hold;
    CAsyncWork<int> one, two;
    one.Start([&](CWorkContext<int>&) { hold.Wait(); });
    two.Start([&](CWorkContext<int>&) { hold.Wait(); });
    EXPECT_EQ(before + 2, CWorkLedger::Alive());
    hold.Open();
    ASSERT_TRUE(one.WaitIdle(10000));
    ASSERT_TRUE(two.WaitIdle(10000));
    // Counted out just after the work's end, before the thread lets go of the library.
    EXPECT_TRUE(PumpUntil([&] { return CWorkLedger::Alive() == before; }));
    const UINT64 a = CWorkLedger::NewTicket(), b = CWorkLedger::NewTicket();
    EXPECT_NE(0u, a);
    EXPECT_LT(a, b);
}

TEST_F(WorkTest, DetachedWorkRunsToItsEndUnheard)
{
    Gate done;
    ASSERT_TRUE(CWorkState::StartDetached([&](CWorkRun& run) {
        EXPECT_FALSE(run.IsCancelled());
        done.Open();
    }));
    EXPECT_TRUE(done.Wait());
}

} // namespace
