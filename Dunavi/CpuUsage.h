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
    // Switches the processor and process counters (the PerfOS and PerfProc keys) off, or back on
    // under the keys where this program switched them off: an administrator's choice stands.
    // FALSE when a key cannot be opened. Only on family 1.
    BOOL EnablePerfCounters(BOOL enable);

    // The family, and whether the counters were switched on, are worked out once per start of the
    // library; tests that change them start afresh.
    static void ForgetLibraryState();

private:
    BYTE m_firstSample = 1;
    LONGLONG m_lastCounter = 0;
    LONGLONG m_lastTime = 0;
};
