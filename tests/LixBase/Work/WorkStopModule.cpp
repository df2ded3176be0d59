// A library of its own with work that only a cancel ends: a widget library's work, as the host's
// stop meets it. Its cancel lets the work go and waits for the worker's end, which lets go of the
// library: freed by its loader meanwhile, the library is unloaded under the running cancel unless
// the stop holds it.
#include <windows.h>
#include "AsyncWork.h"

namespace {

const DWORD kWorkerEndWait = 10000;

// The calling thread's own handle, which another thread can wait on.
HANDLE CurrentThread()
{
    HANDLE thread = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread, SYNCHRONIZE, FALSE, 0);
    return thread;
}

} // namespace

// The work sets `armed` once its cancel can reach it, and `ended` at its end.
extern "C" __declspec(dllexport) BOOL StartModuleWork(HANDLE armed, HANDLE ended)
{
    HANDLE own = nullptr;
    DuplicateHandle(GetCurrentProcess(), ended, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return CWorkState::StartDetached([armed, own](CWorkRun& run) {
        HANDLE worker = CurrentThread();
        HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        run.SetCanceller([worker, release] {
            SetEvent(release);
            WaitForSingleObject(worker, kWorkerEndWait);
            CloseHandle(worker);
            CloseHandle(release);
        });
        SetEvent(armed);
        WaitForSingleObject(release, INFINITE);
        SetEvent(own);
        CloseHandle(own);
    });
}
