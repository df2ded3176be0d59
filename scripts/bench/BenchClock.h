#pragma once
// The clock of the benchmarks: milliseconds of the performance counter; and the pump that says
// how long the user-interface thread took to answer.
#include <windows.h>
#include <algorithm>

inline double Now()
{
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Dispatches the thread's messages until the condition holds or the limit (milliseconds) passes,
// handing the time each one took to `took`.
template <class Done, class Took>
void PumpTimingMessages(Done done, double limitMs, Took took)
{
    const double end = Now() + limitMs;
    while (!done() && Now() < end) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            continue;
        }
        const double start = Now();
        TranslateMessage(&message);
        DispatchMessageA(&message);
        took(Now() - start);
    }
}

// The same; the longest any one message took.
template <class Done>
double PumpMeasuringAnswers(Done done, double limitMs)
{
    double longest = 0;
    PumpTimingMessages(done, limitMs, [&longest](double took) { longest = std::max(longest, took); });
    return longest;
}
