#pragma once
// The time given to one step of work that is cut by time, read from the performance counter: the
// tick count moves by about 16 ms at a time, as much as a whole step, so a step timed by it may
// run twice as long as it was given.
#include <windows.h>

class CStepBudget
{
public:
    explicit CStepBudget(double milliseconds);
    BOOL IsSpent() const;

private:
    LONGLONG m_end;
};
