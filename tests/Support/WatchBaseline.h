#pragma once
// Waits, without dispatching this thread's messages, until a directory watcher's worker has
// listed a baseline after the given count: a change made before that listing becomes part of it
// and goes unreported, and the change made after it has been reported by the next one. Reports
// not dispatched meanwhile wait together, as those of a burst.
#include <windows.h>
#include "DirWatcher.h"

inline bool WaitForBaselineAfter(const CDirWatcher& watcher, unsigned count)
{
    for (DWORD start = GetTickCount(); watcher.GetBaselineCount() <= count; Sleep(5))
        if (GetTickCount() - start > 20000) return false;
    return true;
}
