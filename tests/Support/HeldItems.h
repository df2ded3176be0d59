#pragma once
// The reading of shell items from their text held, as for items whose every look costs the shell
// seconds (folders nested deep): each read waits until the test lets it go. The reads begun are
// counted, and those made on the thread that set the stand-in (the widgets' thread) too.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <memory>
#include "AnswerWatch.h"
#include "HeldGate.h"
#include "ItemResolver.h"
#include "MessagePump.h"

class HeldItems
{
public:
    HeldItems()
    {
        HeldGate::Close();
        s_widgetsThread = GetCurrentThreadId();
        s_onWidgetsThread = 0;
        CItemResolver::SetReader(&Read);
    }
    ~HeldItems()
    {
        Let();
        CItemResolver::SetReader(nullptr);
    }
    HeldItems(const HeldItems&) = delete;
    HeldItems& operator=(const HeldItems&) = delete;

    void Let() { HeldGate::Open(); }
    LONG Reads() const { return HeldGate::Waits(); }
    LONG ReadsOnTheWidgetsThread() const { return s_onWidgetsThread; }

    // The window answers another thread's asks, as another program's, while its one read is held
    // on a worker. At the first ask left unanswered the read is let go, so that a failing test ends.
    testing::AssertionResult AnswerWhileOneIsRead(HWND window)
    {
        AnswerWatch asks(window, AnswerWatch::Asking(10).OnSilence([this] { Let(); }));
        const bool done = PumpUntil([&] { return asks.Done() && Reads() == 1; });
        if (ReadsOnTheWidgetsThread() != 0) return testing::AssertionFailure() << "read on the widgets' thread";
        if (!done) return testing::AssertionFailure() << Reads() << " reads begun on a worker, asks done " << asks.Done();
        if (asks.Unanswered() != 0) return testing::AssertionFailure() << asks.Unanswered() << " asks unanswered";
        return testing::AssertionSuccess();
    }

private:
    static std::shared_ptr<CEasyPidl> Read(const CString& itemText)
    {
        // The widgets' thread would wait here for good: it is let go at once, and told.
        if (GetCurrentThreadId() == s_widgetsThread) ++s_onWidgetsThread;
        else HeldGate::Wait();
        return CItemResolver::ReadItem(itemText);
    }

    static inline std::atomic<DWORD> s_widgetsThread{ 0 };
    static inline std::atomic<LONG> s_onWidgetsThread{ 0 };
};
