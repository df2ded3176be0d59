#pragma once
// CAsyncWork: work off the user-interface thread as its owner holds it, with results of one type.
// The owner binds the window and the message its results come back by, starts or queues work,
// and takes the results when the message comes, with the ticket the message carries (wParam):
//
//     m_decode.Bind(m_hWnd, WMU_SLIDE_DECODED);
//     m_decode.Queue([request](CWorkContext<DecodedSlide>& work) { work.Post(Decode(request)); }, TRUE);
//     ...
//     for (DecodedSlide& slide : m_decode.Take(wParam)) Show(slide);
//
// The work runs on a worker thread: it touches nothing of the owner but what it was given by
// value, reads IsCancelled between its steps and hands back what it made through Post. When the
// owner goes, its work is cancelled and whatever it still posts is dropped (see CWorkState).
#include <memory>
#include <vector>
#include "WorkContext.h"

template <class Result>
class CAsyncWork
{
public:
    using Body = std::function<void(CWorkContext<Result>& work)>;

    CAsyncWork() : m_state(std::make_shared<CWorkResults<Result>>()) {}
    ~CAsyncWork() { m_state->Close(); }
    CAsyncWork(const CAsyncWork&) = delete;
    CAsyncWork& operator=(const CAsyncWork&) = delete;

    void Bind(HWND window, UINT message) { m_state->Bind(window, message); }
    // The body on a worker of its own; earlier work is cancelled and its results dropped.
    BOOL Start(Body body) { return m_state->Start(Wrap(std::move(body))); }
    // The body after the work queued before it, on one worker that takes them in turn; with
    // `replaceWaiting` it takes the place of the pieces not yet begun.
    BOOL Queue(Body body, BOOL replaceWaiting = FALSE) { return m_state->Queue(Wrap(std::move(body)), replaceWaiting); }
    void Cancel() { m_state->Cancel(); }
    BOOL IsBusy() const { return m_state->IsBusy(); }
    BOOL WaitIdle(DWORD milliseconds) { return m_state->WaitIdle(milliseconds); }

    // The results the message's ticket announced, with any that came since, oldest first; none
    // for the ticket of work given up.
    std::vector<Result> Take(WPARAM ticket) { return m_state->Take(static_cast<UINT64>(ticket)); }
    // The results of the current work waiting now.
    std::vector<Result> Take() { return m_state->Take(m_state->GetTicket()); }

private:
    static CWorkState::Body Wrap(Body body)
    {
        return [body](CWorkState& state, CWorkRun& run) {
            CWorkContext<Result> context(static_cast<CWorkResults<Result>&>(state), run);
            body(context);
        };
    }

    std::shared_ptr<CWorkResults<Result>> m_state;
};
