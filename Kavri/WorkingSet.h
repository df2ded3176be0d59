#pragma once
// The host gives its unused pages back to the system after every bulk of work.
#include <windows.h>

inline void TrimWorkingSet()
{
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
