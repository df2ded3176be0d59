#pragma once
// What work leaves behind, seen from this thread. The test waits for every worker of the
// process to end, then counts the messages of the given numbers that any window of this thread
// took from its queue since the watch began: a hook on the thread's queue sees them, whichever
// window they were posted to.
#include <windows.h>
#include <initializer_list>
#include <vector>
#include "MessagePump.h"
#include "WorkLedger.h"

class WorkLeftBehind
{
public:
    explicit WorkLeftBehind(std::initializer_list<UINT> messages)
    {
        s_messages = messages;
        s_seen = 0;
        s_lastTicket = 0;
        m_hook = SetWindowsHookExA(WH_GETMESSAGE, &Seen, nullptr, GetCurrentThreadId());
    }
    ~WorkLeftBehind() { UnhookWindowsHookEx(m_hook); }
    WorkLeftBehind(const WorkLeftBehind&) = delete;
    WorkLeftBehind& operator=(const WorkLeftBehind&) = delete;

    bool IsWatching() const { return m_hook != nullptr; }
    // Waits, answering this thread's messages, until no worker of the process is alive, then
    // takes what they posted before they ended; false when some are still alive at the limit.
    bool AllEnded() const
    {
        if (!PumpUntil([] { return CWorkLedger::Alive() == 0; })) return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        return true;
    }
    // The messages of the numbers taken from this thread's queue since the watch began, and the
    // ticket (wParam) of the last.
    int Messages() const { return s_seen; }
    WPARAM LastTicket() const { return s_lastTicket; }

private:
    static LRESULT CALLBACK Seen(int code, WPARAM removal, LPARAM lParam)
    {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && removal == PM_REMOVE) {
            for (UINT watched : s_messages)
                if (message->message == watched) {
                    ++s_seen;
                    s_lastTicket = message->wParam;
                }
        }
        return CallNextHookEx(nullptr, code, removal, lParam);
    }

    HHOOK m_hook;
    static inline std::vector<UINT> s_messages;
    static inline int s_seen = 0;
    static inline WPARAM s_lastTicket = 0;
};
