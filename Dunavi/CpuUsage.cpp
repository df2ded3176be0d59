#include "CpuUsage.h"
#include "MeterSystem.h"
#include "PerfQuery.h"

#include <stdio.h>

namespace {

const DWORD kProcessorObject = 238, kProcessorTimeCounter = 6;
const DWORD kSystemObject = 2, kTotalProcessorTimeCounter = 240;
const char kTotalInstance[] = "_Total";
const char* const kCounterKeys[] = { "SYSTEM\\CurrentControlSet\\Services\\PerfOS\\Performance",
                                     "SYSTEM\\CurrentControlSet\\Services\\PerfProc\\Performance" };
const char kDisabledValue[] = "Disable Performance Counters";
// Set beside that value when this program switched the counters off, and only then.
const char kDisabledHereValue[] = "Disabled By Kavri";

int s_family = -1;  // not worked out yet
bool s_countersSwitchedOn = false;

// The raw value of the counter in the named instance (or the object's only counter block), with
// its size in bytes.
BOOL ReadPerfCounter(const CPerfBlock& block, DWORD objectIndex, DWORD counterIndex, const char* instance,
                     ULONGLONG* value, DWORD* width)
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
    if (!found || !block.ReadValue(found, counter, value)) return FALSE;
    *width = counter->CounterSize;
    return TRUE;
}

BOOL HasValue(HKEY key, const char* name, DWORD* value)
{
    DWORD type = 0, size = sizeof(*value);
    *value = 0;
    return RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
           type == REG_DWORD;
}

void SetValue(HKEY key, const char* name, DWORD value)
{
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

// Off: only counters that are on, marked as switched off here. On: only under that mark.
BOOL SwitchCounters(const char* path, BOOL enable)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return FALSE;
    DWORD disabled, mark;
    BOOL isOff = HasValue(key, kDisabledValue, &disabled) && disabled != 0;
    if (enable && HasValue(key, kDisabledHereValue, &mark)) {
        if (isOff) SetValue(key, kDisabledValue, 0);
        RegDeleteValueA(key, kDisabledHereValue);
    } else if (!enable && !isOff) {
        SetValue(key, kDisabledValue, 1);
        SetValue(key, kDisabledHereValue, 1);
    }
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

void CCpuUsage::ForgetLibraryState()
{
    s_family = -1;
    s_countersSwitchedOn = false;
}

BOOL CCpuUsage::EnablePerfCounters(BOOL enable)
{
    if (GetOsFamily() != 1) return TRUE;
    for (const char* path : kCounterKeys)
        if (!SwitchCounters(path, enable)) return FALSE;
    return TRUE;
}

int CCpuUsage::GetCpuUsage()
{
    int family = GetOsFamily();
    // Once per start, whether the samples succeed or not: a failing sample would otherwise write
    // the machine's settings at every refresh.
    if (!s_countersSwitchedOn) {
        s_countersSwitchedOn = true;
        EnablePerfCounters(TRUE);
    }
    if (family != 0 && family != 1) return -1;
    DWORD objectIndex = family == 1 ? kProcessorObject : kSystemObject;
    DWORD counterIndex = family == 1 ? kProcessorTimeCounter : kTotalProcessorTimeCounter;
    char valueName[32];
    snprintf(valueName, sizeof(valueName), "%lu %lu", objectIndex, counterIndex);
    CPerfBlock block = QueryPerfData(valueName);
    ULONGLONG raw;
    DWORD width;
    if (!ReadPerfCounter(block, objectIndex, counterIndex, family == 1 ? kTotalInstance : "", &raw, &width)) return -1;
    LONGLONG counter = static_cast<LONGLONG>(raw);
    LONGLONG time = block.GetTime100nSec();
    if (m_firstSample) {
        m_lastCounter = counter;
        m_lastTime = time;
        m_firstSample = 0;
        return 0;
    }
    double idle = static_cast<double>(static_cast<LONGLONG>(CPerfBlock::Growth(width, m_lastCounter, counter)));
    double elapsed = static_cast<double>(time - m_lastTime);
    m_lastCounter = counter;
    m_lastTime = time;
    if (elapsed <= 0) return 0;
    double load = (1.0 - idle / elapsed) * 100.0 + 0.5;
    if (load < 0) return 0;
    return load > 100 ? 100 : static_cast<int>(load);
}
