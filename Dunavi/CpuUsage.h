#pragma once
// CCpuUsage: the processor load of the whole computer in percent, from the idle-time counter of
// the performance data and the data block's 100-nanosecond time stamp: every call is one sample,
// and the load covers the time since the previous successful sample of the same sampler.
#include <windows.h>

// The operating-system family that picks the counter: 1 Windows NT other than 4 (the Processor
// object's "_Total"), 0 Windows NT 4 (the System object), 2 Windows 95/98/Me, 3 unknown.
int GetOsFamily();

class CCpuUsage
{
public:
    CCpuUsage() = default;
    virtual ~CCpuUsage() = default;

    // 0 at the first sample, then the load since the previous sample, 0 to 100; -1 on systems
    // without the counter and for a sample that could not be read (which leaves the previous
    // reading in place).
    int GetCpuUsage();
    // Writes "Disable Performance Counters" (0 to enable) under the PerfOS and PerfProc keys;
    // FALSE when a key cannot be opened. Only on family 1.
    BOOL EnablePerfCounters(BOOL enable);

    // The family is worked out once per library; tests that change the version start afresh.
    static void ForgetOsFamily();

private:
    BYTE m_firstSample = 1;
    LONGLONG m_lastCounter = 0;
    LONGLONG m_lastTime = 0;
};
