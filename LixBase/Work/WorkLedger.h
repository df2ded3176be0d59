#pragma once
// CWorkLedger: the work of the whole process, across the host and every widget library. Each
// module compiles its own copy of this part, so what they share lives in a block of memory named
// after the process: the first module to ask makes it, every other one finds it, and no module
// lets go of it before the process ends.
//
// It counts the workers alive, hands out tickets that no other ticket of the process equals, and
// at the host's exit cancels the work of every module and waits for it, so that GDI+, COM and the
// libraries are shut down under no worker.
#include <windows.h>

class CWorkLedger
{
public:
    // A ticket that no earlier one equals, in any module of the process; never 0.
    static UINT64 NewTicket();
    // The workers alive in the process.
    static LONG Alive();
    // TRUE once the process stops its work: no worker starts from then on.
    static BOOL IsStopping();

    // A worker counted in (FALSE, and not counted, once the process stops) and out.
    static BOOL Enter();
    static void Leave();

    // The module's cancel of all its work, which a stop calls; a module takes its own out before
    // it goes.
    typedef void (*ModuleCancel)();
    static void AddModule(ModuleCancel cancel);
    static void RemoveModule(ModuleCancel cancel);

    // Stops the work of every module and waits for its workers to end, at most `milliseconds`,
    // answering the messages sent to this thread meanwhile. TRUE when none is left.
    static BOOL StopAll(DWORD milliseconds);

    // Waits for the event, at most `milliseconds`, answering the messages sent to this thread
    // meanwhile (a worker may be sending one to a window of this thread); TRUE when it is set.
    static BOOL WaitAnswering(HANDLE event, DWORD milliseconds);
};
