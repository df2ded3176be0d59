#include "CpuUsage.h"
#include "MeterSystem.h"
#include "PerfQuery.h"

#include <stdio.h>
#include <vector>

namespace {

const DWORD kProcessorObject = 238, kProcessorTimeCounter = 6;
const DWORD kSystemObject = 2, kTotalProcessorTimeCounter = 240;
const char kTotalInstance[] = "_Total";
const DWORD kFirstBufferBytes = 102400, kBufferStepBytes = 10240;

int s_family = -1;  // not worked out yet

// One buffer serves every sampler of the library; it only grows.
std::vector<BYTE>& SharedBuffer()
{
    static std::vector<BYTE> buffer(kFirstBufferBytes);
    return buffer;
}

// The raw value of the counter in the named instance (or the object's only counter block).
BOOL ReadPerfCounter(const CPerfBlock& block, DWORD objectIndex, DWORD counterIndex, const char* instance,
                     LONGLONG* value)
{
    const PERF_OBJECT_TYPE* object = block.FindObject(objectIndex);
    const PERF_COUNTER_DEFINITION* counter = object ? block.FindCounter(object, counterIndex) : nullptr;
    if (!counter) return FALSE;
    const PERF_COUNTER_BLOCK* found = block.SingleCounterBlock(object);
    if (!found) {
        block.ForEachInstance(object, [&](const char* name, const PERF_COUNTER_BLOCK* counters) {
            if (lstrcmpiA(name, instance) == 0) found = counters;
            return found == nullptr;
        });
    }
    ULONGLONG raw;
    if (!found || !block.ReadValue(found, counter, sizeof(raw), &raw)) return FALSE;
    *value = static_cast<LONGLONG>(raw);
    return TRUE;
}

BOOL WriteDisabled(const char* path, DWORD disabled)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, &key) != ERROR_SUCCESS)
        return FALSE;
    RegSetValueExA(key, "Disable Performance Counters", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&disabled),
                   sizeof(disabled));
    RegCloseKey(key);
    return TRUE;
}

} // namespace

int GetOsFamily()
{
    if (s_family >= 0) return s_family;
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    s_family = 3;
    if (MeterSystemCalls().versionInfo(&version)) {
        if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) s_family = version.dwMajorVersion == 4 ? 0 : 1;
        else if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) s_family = 2;
    }
    return s_family;
}

void CCpuUsage::ForgetOsFamily() { s_family = -1; }

BOOL CCpuUsage::EnablePerfCounters(BOOL enable)
{
    if (GetOsFamily() != 1) return TRUE;
    DWORD disabled = enable ? 0 : 1;
    if (!WriteDisabled("SYSTEM\\CurrentControlSet\\Services\\PerfOS\\Performance", disabled)) return FALSE;
    return WriteDisabled("SYSTEM\\CurrentControlSet\\Services\\PerfProc\\Performance", disabled);
}

int CCpuUsage::GetCpuUsage()
{
    int family = GetOsFamily();
    if (m_firstSample) EnablePerfCounters(TRUE);
    if (family != 0 && family != 1) return -1;
    DWORD objectIndex = family == 1 ? kProcessorObject : kSystemObject;
    DWORD counterIndex = family == 1 ? kProcessorTimeCounter : kTotalProcessorTimeCounter;
    char valueName[32];
    snprintf(valueName, sizeof(valueName), "%lu %lu", objectIndex, counterIndex);
    CPerfBlock block = QueryPerfData(SharedBuffer(), valueName, kBufferStepBytes);
    LONGLONG counter;
    if (!ReadPerfCounter(block, objectIndex, counterIndex, family == 1 ? kTotalInstance : "", &counter)) return -1;
    LONGLONG time = block.GetTime100nSec();
    if (m_firstSample) {
        m_lastCounter = counter;
        m_lastTime = time;
        m_firstSample = 0;
        return 0;
    }
    double idle = static_cast<double>(counter - m_lastCounter);
    double elapsed = static_cast<double>(time - m_lastTime);
    m_lastCounter = counter;
    m_lastTime = time;
    if (elapsed <= 0) return 0;
    double load = (1.0 - idle / elapsed) * 100.0 + 0.5;
    if (load < 0) return 0;
    return load > 100 ? 100 : static_cast<int>(load);
}
