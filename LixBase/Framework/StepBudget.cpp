#include "StepBudget.h"

namespace {

LONGLONG Counter()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

LONGLONG CountsPerSecond()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

} // namespace

CStepBudget::CStepBudget(double milliseconds)
    : m_end(Counter() + static_cast<LONGLONG>(milliseconds * CountsPerSecond() / 1000))
{
}

BOOL CStepBudget::IsSpent() const { return Counter() >= m_end; }
