#pragma once
// A local clock that tests set, for the code that reads the time through an injectable source.
#include <windows.h>

namespace TestClock {

SYSTEMTIME Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// What Read answers from now on.
void Set(const SYSTEMTIME& now);
// The signature of the injectable time sources.
void Read(SYSTEMTIME* now);

} // namespace TestClock
