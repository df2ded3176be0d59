#pragma once
// Target checks under test: one tick waited for, a stand-in for targets that never answer, and
// a second thread asking the widget for answers meanwhile, as another program would.
#include <windows.h>
#include <atomic>
#include "AnswerWatch.h"
#include "MessagePump.h"
#include "TargetWatch.h"

// One tick of a widget's check, its worker waited for and the changes it found taken as the
// widget takes them from its queue, by the message the check posts.
template <class Widget, class Checking>
bool RunTargetCheck(Widget* widget, UINT_PTR timer, Checking checking)
{
    widget->SendMessage(WM_TIMER, timer, 0);
    return PumpUntil([&] { return !checking(); });
}

// Where stand-ins for a share that never answers wait until the test lets them go; the waits
// begun are counted. One event for the whole run: a worker of an earlier test may still be
// leaving it.
class HeldGate
{
public:
    static void Close()
    {
        ResetEvent(Event());
        s_waits = 0;
    }
    static void Open() { SetEvent(Event()); }
    static void Wait()
    {
        ++s_waits;
        WaitForSingleObject(Event(), INFINITE);
    }
    static LONG Waits() { return s_waits; }

private:
    static HANDLE Event()
    {
        static HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        return event;
    }
    static inline std::atomic<LONG> s_waits{ 0 };
};

// Targets on a share that never answers: every look blocks until released and then finds the
// target gone. The looks begun are counted.
class NeverAnsweringTargets
{
public:
    NeverAnsweringTargets()
    {
        HeldGate::Close();
        CTargetWatch::SetProbe(&Look);
    }
    ~NeverAnsweringTargets()
    {
        Answer();
        CTargetWatch::SetProbe(nullptr);
    }
    void Answer() { HeldGate::Open(); }
    LONG Looks() const { return HeldGate::Waits(); }

private:
    static BOOL Look(const CString&)
    {
        HeldGate::Wait();
        return FALSE;
    }
};
