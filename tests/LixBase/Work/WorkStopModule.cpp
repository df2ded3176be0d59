// A library of its own with work that only a cancel ends: a widget library's work, as the host's
// stop meets it.
#include <windows.h>
#include "AsyncWork.h"

extern "C" __declspec(dllexport) BOOL StartModuleWork(HANDLE ended)
{
    HANDLE own = nullptr;
    DuplicateHandle(GetCurrentProcess(), ended, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return CWorkState::StartDetached([own](CWorkRun& run) {
        while (!run.IsCancelled()) Sleep(1);
        SetEvent(own);
        CloseHandle(own);
    });
}
