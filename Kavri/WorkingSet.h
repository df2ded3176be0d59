#pragma once
// The host gives its unused pages back to the system after every bulk of work.
#include <windows.h>

// The lowest page of the calling thread's stack that is committed for reading and writing: above
// its guard page and, on Windows, above the part only reserved. 0 when there is none below the frame.
inline ULONG_PTR LowestWritableStackPage(const char* frame)
{
    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQuery(frame, &region, sizeof(region))) return 0;
    for (const char* page = static_cast<const char*>(region.AllocationBase);
         page < frame && VirtualQuery(page, &region, sizeof(region));
         page = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Protect == PAGE_READWRITE)
            return reinterpret_cast<ULONG_PTR>(region.BaseAddress);
    }
    return 0;
}

// The pages of the calling thread's stack that lie more than a megabyte under the frame in use
// hold nothing any call needs: their contents are dropped, and the system takes the pages back
// until they are used again. Under Wine that is where a large message from another process was
// copied to (see the stack reserve in CMakeLists.txt), and where it would stay for good.
inline void ReleaseUnusedStack()
{
    const ULONG_PTR keptUnderFrame = 1 << 20;
    const char* frame = static_cast<const char*>(__builtin_frame_address(0));
    const ULONG_PTR low = LowestWritableStackPage(frame);  // below the frame, or 0
    const ULONG_PTR top = reinterpret_cast<ULONG_PTR>(frame);
    if (low == 0 || top - low <= keptUnderFrame) return;
    const ULONG_PTR high = (top - keptUnderFrame) & ~static_cast<ULONG_PTR>(0xFFFF);
    if (high > low) VirtualAlloc(reinterpret_cast<void*>(low), high - low, MEM_RESET, PAGE_READWRITE);
}

inline void TrimWorkingSet()
{
    ReleaseUnusedStack();
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
