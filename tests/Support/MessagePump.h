#pragma once
// Waits for a condition that the thread's own messages bring about (a timer's steps, a posted
// message), dispatching them meanwhile; false when it did not come within the limit.
#include <functional>
#include <windows.h>

bool PumpUntil(const std::function<bool()>& done, DWORD limitMilliseconds = 10000);
