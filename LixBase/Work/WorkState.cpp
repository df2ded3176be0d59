#include "WorkState.h"
#include <algorithm>
#include "WorkLedger.h"
#include "WorkRun.h"
#include "WorkThread.h"

namespace {

// The state of detached work: no results.
class DetachedState : public CWorkState
{
    bool HasResultsLocked() const override { return false; }
    void DropResultsLocked() override {}
};

} // namespace

CWorkState::CWorkState() : m_ticket(CWorkLedger::NewTicket()), m_idle(CreateEventA(nullptr, TRUE, TRUE, nullptr)) {}

CWorkState::~CWorkState()
{
    if (m_idle) CloseHandle(m_idle);
}

void CWorkState::Bind(HWND window, UINT message)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_closed) return;
    m_window = window;
    m_message = message;
}

BOOL CWorkState::Start(Body body)
{
    std::lock_guard<std::mutex> hold(m_lock);
    StaleLocked();
    return LaunchLocked(std::move(body), false);
}

BOOL CWorkState::Queue(Body body, BOOL replaceWaiting)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_closed) return FALSE;
    if (replaceWaiting) m_queued.clear();
    m_queued.push_back(std::move(body));
    if (m_queueRunning) return TRUE;
    // The queue's worker finds its work in the queue.
    if (LaunchLocked(nullptr, true)) return TRUE;
    m_queued.clear();
    return FALSE;
}

void CWorkState::Cancel()
{
    std::lock_guard<std::mutex> hold(m_lock);
    StaleLocked();
}

void CWorkState::Close()
{
    std::lock_guard<std::mutex> hold(m_lock);
    StaleLocked();
    m_closed = true;
    m_window = nullptr;
}

BOOL CWorkState::IsBusy() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_currentRuns > 0 || !m_queued.empty() || HasResultsLocked();
}

BOOL CWorkState::WaitIdle(DWORD milliseconds)
{
    return CWorkLedger::WaitAnswering(m_idle, milliseconds);
}

UINT64 CWorkState::GetTicket() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_ticket;
}

BOOL CWorkState::StartDetached(std::function<void(CWorkRun& run)> body)
{
    auto state = std::make_shared<DetachedState>();
    const BOOL started = state->Start([body](CWorkState&, CWorkRun& run) { body(run); });
    // Closed at once: it only keeps the worker company until it ends.
    std::lock_guard<std::mutex> hold(state->m_lock);
    state->m_closed = true;
    return started;
}

bool CWorkState::IsCurrentLocked(const CWorkRun& run) const
{
    return !m_closed && run.GetTicket() == m_ticket && !run.IsCancelled();
}

void CWorkState::AnnounceLocked()
{
    if (m_announced || m_window == nullptr) return;
    m_announced = PostMessageA(m_window, m_message, static_cast<WPARAM>(m_ticket), 0) != FALSE;
}

void CWorkState::StaleLocked()
{
    m_ticket = CWorkLedger::NewTicket();
    for (const std::weak_ptr<CWorkRun>& known : m_runs)
        if (std::shared_ptr<CWorkRun> run = known.lock()) run->Cancel();
    m_currentRuns = 0;
    m_queueRunning = false;
    m_queued.clear();
    DropResultsLocked();
    m_announced = false;
}

BOOL CWorkState::LaunchLocked(Body body, bool queue)
{
    if (m_closed) return FALSE;
    auto run = std::make_shared<CWorkRun>(m_ticket);
    std::shared_ptr<CWorkState> self = shared_from_this();
    const BOOL started = CWorkThread::Start(run, [self, run, body, queue] {
        if (queue)
            self->RunQueue(*run);
        else
            body(*self, *run);
        self->RunEnded(*run);
    });
    if (!started) return FALSE;
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(),
                                [](const std::weak_ptr<CWorkRun>& known) { return known.expired(); }),
                 m_runs.end());
    m_runs.push_back(run);
    ++m_currentRuns;
    if (m_workers++ == 0) ResetEvent(m_idle);
    if (queue) m_queueRunning = true;
    return TRUE;
}

void CWorkState::RunQueue(CWorkRun& run)
{
    for (;;) {
        Body next;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (!IsCurrentLocked(run) || m_queued.empty()) {
                // Under the same lock as the look at the queue: a piece queued from now on
                // starts a worker of its own.
                if (run.GetTicket() == m_ticket) m_queueRunning = false;
                return;
            }
            next = std::move(m_queued.front());
            m_queued.pop_front();
        }
        next(*this, run);
    }
}

void CWorkState::RunEnded(const CWorkRun& run)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (run.GetTicket() == m_ticket) --m_currentRuns;
    if (--m_workers == 0) SetEvent(m_idle);
}
