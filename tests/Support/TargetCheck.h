#pragma once
// Target checks under test: one tick waited for, a stand-in for targets that never answer, and
// a second thread asking the widget for answers meanwhile, as another program would.
#include <windows.h>
#include "AnswerWatch.h"
#include "HeldGate.h"
#include "MessagePump.h"
#include "TargetWatch.h"

// One tick of a widget's check, its worker waited for and the changes it found taken as the
// widget takes them from its queue, by the message the check posts. A check that the widget's
// own timer began earlier ends first: it may have looked before the test changed a target, and
// the tick would find it busy and start none.
template <class Widget, class Checking>
bool RunTargetCheck(Widget* widget, UINT_PTR timer, Checking checking)
{
    if (!PumpUntil([&] { return !checking(); })) return false;
    widget->SendMessage(WM_TIMER, timer, 0);
    return PumpUntil([&] { return !checking(); });
}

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
