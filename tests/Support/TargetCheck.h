#pragma once
// Target checks under test: one tick waited for, a stand-in for targets that never answer, and
// a second thread asking the widget for answers meanwhile, as another program would.
#include <windows.h>
#include <atomic>
#include <functional>
#include <thread>
#include "MessagePump.h"
#include "TargetWatch.h"

// One tick of a widget's check, its worker waited for and the changes it found taken as the
// widget takes them from its queue.
template <class Widget, class Checking>
bool RunTargetCheck(Widget* widget, UINT_PTR timer, Checking checking)
{
    widget->SendMessage(WM_TIMER, timer, 0);
    if (!PumpUntil([&] { return !checking(); })) return false;
    widget->SendMessage(WMU_TARGETS_CHECKED, 0, 0);
    return true;
}

// Targets on a share that never answers: every look blocks until released and then finds the
// target gone. The looks begun are counted.
class NeverAnsweringTargets
{
public:
    NeverAnsweringTargets()
    {
        ResetEvent(Release());
        s_looks = 0;
        CTargetWatch::SetProbe(&Look);
    }
    ~NeverAnsweringTargets()
    {
        Answer();
        CTargetWatch::SetProbe(nullptr);
    }
    void Answer() { SetEvent(Release()); }
    LONG Looks() const { return s_looks; }

private:
    // One event for the whole run: a worker of an earlier test may still be leaving it.
    static HANDLE Release()
    {
        static HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        return event;
    }
    static BOOL Look(const CString&)
    {
        ++s_looks;
        WaitForSingleObject(Release(), INFINITE);
        return FALSE;
    }
    static inline std::atomic<LONG> s_looks{ 0 };
};

// Asks a window `asks` times from a thread of its own whether it answers within `limit`
// milliseconds. The first ask left unanswered runs `onSilence` (which should free the window's
// thread, so that a failing test ends rather than hangs).
class AnswerWatch
{
public:
    AnswerWatch(HWND window, DWORD limit, int asks, std::function<void()> onSilence)
        : m_thread([=] {
              for (int ask = 0; ask < asks; ++ask) {
                  DWORD_PTR result = 0;
                  if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, limit, &result)) {
                      if (m_unanswered++ == 0) onSilence();
                  }
                  Sleep(10);  // room for the window's thread to take on more work between asks
              }
              m_done = true;
          })
    {
    }
    ~AnswerWatch() { m_thread.join(); }
    bool Done() const { return m_done; }
    int Unanswered() const { return m_unanswered; }

private:
    std::atomic<bool> m_done{ false };
    std::atomic<int> m_unanswered{ 0 };
    std::thread m_thread;
};
