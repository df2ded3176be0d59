#pragma once
// The host gives its unused pages back to the system after every bulk of work.
#include <windows.h>

// The lowest committed page of the calling thread's stack, above its guard page, as its thread
// information block tells it.
inline ULONG_PTR StackLimit()
{
    // GCC sees the read through the gs segment as a read at address 0x30, out of any array.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    return reinterpret_cast<ULONG_PTR>(reinterpret_cast<NT_TIB*>(NtCurrentTeb())->StackLimit);
#pragma GCC diagnostic pop
}

// The pages of the calling thread's stack that lie more than a megabyte under the frame in use
// hold nothing any call needs: their contents are dropped, and the system takes the pages back
// until they are used again. Under Wine that is where a large message from another process was
// copied to (see the stack reserve in CMakeLists.txt), and where it would stay for good.
inline void ReleaseUnusedStack()
{
    const ULONG_PTR keptUnderFrame = 1 << 20;
    const ULONG_PTR low = StackLimit();
    const ULONG_PTR top = reinterpret_cast<ULONG_PTR>(__builtin_frame_address(0));
    if (top <= low + keptUnderFrame) return;
    const ULONG_PTR high = (top - keptUnderFrame) & ~static_cast<ULONG_PTR>(0xFFFF);
    if (high > low) VirtualAlloc(reinterpret_cast<void*>(low), high - low, MEM_RESET, PAGE_READWRITE);
}

inline void TrimWorkingSet()
{
    ReleaseUnusedStack();
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
