#pragma once
// CWorkRun: one worker's run of a piece of work, as both sides see it: the ticket it was started
// under, and whether it is cancelled (its owner cancelled it, asked again or went, or the process
// stops). The work reads the flag between its steps; a call the flag cannot interrupt (a network
// request) is given a canceller, run once at the cancel, which ends that call (closes its handle).
#include <windows.h>
#include <atomic>
#include <functional>
#include <mutex>

class CWorkRun
{
public:
    explicit CWorkRun(UINT64 ticket) : m_ticket(ticket) {}
    CWorkRun(const CWorkRun&) = delete;
    CWorkRun& operator=(const CWorkRun&) = delete;

    UINT64 GetTicket() const { return m_ticket; }
    BOOL IsCancelled() const;

    // Sets the flag and runs the canceller, if any, on the calling thread.
    void Cancel();
    // The canceller of the call about to begin; run at once when the run is cancelled already. It
    // must only end that call: it runs on the cancelling thread, under the run's own lock.
    void SetCanceller(std::function<void()> canceller);
    // The call is over: a later cancel leaves it alone.
    void ClearCanceller();

private:
    const UINT64 m_ticket;
    std::atomic<bool> m_cancelled{ false };
    std::mutex m_lock;
    std::function<void()> m_canceller;
};
