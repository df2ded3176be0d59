#pragma once
// Where stand-ins for a share that never answers (a look at a target, an icon's extraction, a
// slide's decoding) wait until the test lets them go; the waits begun are counted. One event for
// the whole run: a worker of an earlier test may still be leaving it.
#include <windows.h>
#include <atomic>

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
