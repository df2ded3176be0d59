#include "TestClock.h"

namespace {

SYSTEMTIME g_now = TestClock::Make(2026, 12, 12, 12, 0, 0);

} // namespace

namespace TestClock {

SYSTEMTIME Make(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME t = {};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    return t;
}

void Set(const SYSTEMTIME& now) { g_now = now; }

void Read(SYSTEMTIME* now) { *now = g_now; }

} // namespace TestClock
