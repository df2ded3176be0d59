#pragma once
// CWorkState: one owner's work off the user-interface thread, without the type of its results
// (CWorkResults adds them, CAsyncWork is what an owner holds). The owner and its workers share it,
// and the last of them to let go frees it: nobody waits for a worker that a share or a server
// holds for minutes.
//
// Every start, cancel and the owner's end draws a new ticket: runs started under an older one are
// cancelled, their results are dropped, and what they deliver later is refused. A run's results
// go back to the owner's thread by one posted message, wParam the ticket, whenever results wait
// and none was announced yet; the owner takes them with that ticket, and a ticket that is no
// longer the current one takes nothing. So nothing is posted to an owner that is gone, and
// nothing is applied by one that asked again.
//
// Work starts two ways: Start gives the work a worker of its own, taking the place of any earlier
// work; Queue hands it to the one worker that takes the queued work in turn (a newer piece may take
// the place of those not yet begun).
#include <windows.h>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CWorkRun;

class CWorkState : public std::enable_shared_from_this<CWorkState>
{
public:
    // A piece of work, run on a worker for the run it belongs to.
    using Body = std::function<void(CWorkState& state, CWorkRun& run)>;

    CWorkState();
    virtual ~CWorkState();
    CWorkState(const CWorkState&) = delete;
    CWorkState& operator=(const CWorkState&) = delete;

    // The window that hears of results, and the message it hears them by (no window: no message).
    void Bind(HWND window, UINT message);
    // A new ticket, the earlier work cancelled, and `body` on a worker of its own. FALSE when no
    // worker could start (the body then never runs).
    BOOL Start(Body body);
    // `body` after the queued work, on the queue's worker (started when none runs); with
    // `replaceWaiting`, the pieces not yet begun are dropped first. FALSE when no worker could start.
    BOOL Queue(Body body, BOOL replaceWaiting);
    // A new ticket: the runs are cancelled, the queued work and the results waiting are dropped.
    void Cancel();
    // Cancel, and no message, start or result from now on: the owner is going.
    void Close();

    // TRUE while work of the current ticket runs or waits, or its results wait to be taken.
    BOOL IsBusy() const;
    // Waits until no worker of this state runs, cancelled ones included, at most `milliseconds`,
    // answering the messages sent to this thread meanwhile. TRUE when none runs.
    BOOL WaitIdle(DWORD milliseconds);
    UINT64 GetTicket() const;

    // Work that nobody waits for and whose end nobody hears of (freeing what a window let go, for
    // instance), counted and cancelled like any other. FALSE when no worker could start.
    static BOOL StartDetached(std::function<void(CWorkRun& run)> body);

protected:
    // For the typed results: `push` stores a result of the run, under the lock, when the run is
    // current; the owner then hears of it, once until it takes. FALSE when the result is refused.
    template <class Push>
    BOOL Deliver(const CWorkRun& run, Push push)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!IsCurrentLocked(run)) return FALSE;
        push();
        AnnounceLocked();
        return TRUE;
    }
    // `take` moves the waiting results out, under the lock, when the ticket is the current one.
    template <class Take>
    BOOL TakeFor(UINT64 ticket, Take take)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_closed || ticket != m_ticket) return FALSE;
        take();
        m_announced = false;
        return TRUE;
    }
    // Under the lock: whether results wait, and dropping them at a new ticket.
    virtual bool HasResultsLocked() const = 0;
    virtual void DropResultsLocked() = 0;

private:
    bool IsCurrentLocked(const CWorkRun& run) const;
    void AnnounceLocked();
    void StaleLocked();
    BOOL LaunchLocked(Body body, bool queue);
    void RunQueue(CWorkRun& run);
    void RunEnded(const CWorkRun& run);

    mutable std::mutex m_lock;
    // Under the lock:
    UINT64 m_ticket;
    bool m_closed = false;
    HWND m_window = nullptr;
    UINT m_message = 0;
    bool m_announced = false;   // a message about the waiting results is on its way
    int m_currentRuns = 0;      // runs of the current ticket going on
    int m_workers = 0;          // runs of any ticket going on
    bool m_queueRunning = false;  // the queue's worker of the current ticket runs
    std::deque<Body> m_queued;
    std::vector<std::weak_ptr<CWorkRun>> m_runs;
    HANDLE m_idle;  // set while no worker runs
};
