#pragma once
// Target checks under test: one tick waited for, a stand-in for targets that never answer, and
// a second thread asking the widget for answers meanwhile, as another program would.
#include <windows.h>
#include <atomic>
#include "AnswerWatch.h"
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
