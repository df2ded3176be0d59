#pragma once
// Another thread asking a window whether it answers, as another program would: WM_NULL sent with
// a time limit, ask after ask, each answer's time kept.
#include <windows.h>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class AnswerWatch
{
public:
    static const DWORD kHeldForGood = 3000;

    // What to ask and when: `asks` asks (0: until the watch ends), each answered within `limit`
    // milliseconds or counted unanswered. The default limit tells a thread held for good from one
    // that answers, on however busy a machine: far above what another load's share of the cores
    // adds to an answer, far below a hold that never ends. How quickly the widgets answer is
    // measured by the benchmarks, not here.
    struct Asking
    {
        explicit Asking(int asks, DWORD limit = kHeldForGood) : asks(asks), limit(limit) {}
        // The asks begin once `event` is set (20 s at most).
        Asking& After(HANDLE event) { startWhen = event; return *this; }
        // Room for the window's thread to take on more work between asks.
        Asking& Pause(DWORD milliseconds) { pause = milliseconds; return *this; }
        // Runs at the first ask left unanswered: should free the window's thread, so that a
        // failing test ends rather than hangs.
        Asking& OnSilence(std::function<void()> run) { onSilence = std::move(run); return *this; }
        // Runs once the last ask is answered or given up.
        Asking& OnDone(std::function<void()> run) { onDone = std::move(run); return *this; }

        int asks;
        DWORD limit;
        DWORD pause = 10;
        HANDLE startWhen = nullptr;
        std::function<void()> onSilence, onDone;
    };

    AnswerWatch(HWND window, Asking asking);
    ~AnswerWatch();  // stops asking and waits for the asker
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    bool Done() const { return m_done; }
    int Unanswered() const { return m_unanswered; }
    // Each ask's answer time in milliseconds, -1 where none came in time; whole once Done().
    const std::vector<long>& Times() const { return m_times; }

private:
    void Ask(HWND window, const Asking& asking);

    std::atomic<bool> m_stop{ false };
    std::atomic<bool> m_done{ false };
    std::atomic<int> m_unanswered{ 0 };
    std::vector<long> m_times;
    std::thread m_thread;
};
