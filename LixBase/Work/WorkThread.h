#pragma once
// CWorkThread: the one place of the product that starts a thread. A worker thread joins a COM
// apartment of its own, is counted in the process's ledger while it runs, and holds the library
// its code lives in, so that a widget library freed meanwhile stays loaded until the worker is
// done. Nobody joins a worker: whoever needs its end waits for its work (CWorkState::WaitIdle).
#include <windows.h>
#include <functional>
#include <memory>

class CWorkRun;

class CWorkThread
{
public:
    // Runs `body` for `run` on a new thread; FALSE when none could start (the process stops its
    // work, or the system refuses a thread), and the body never runs.
    static BOOL Start(const std::shared_ptr<CWorkRun>& run, std::function<void()> body);

    // Cancels every run of this module still going: what the ledger calls when the process stops.
    static void CancelModuleRuns();
};
