#include "MeterSystem.h"

namespace {

const char kProcessorKey[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

LONG ReadProcessorValue(const char* name, BYTE* buffer, DWORD* size)
{
    HKEY key;
    LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProcessorKey, 0, KEY_READ, &key);
    if (result != ERROR_SUCCESS) return result;
    result = RegQueryValueExA(key, name, nullptr, nullptr, buffer, size);
    RegCloseKey(key);
    return result;
}

LONG ReadPerformanceData(const char* valueName, BYTE* buffer, DWORD* size)
{
    return RegQueryValueExA(HKEY_PERFORMANCE_DATA, valueName, nullptr, nullptr, buffer, size);
}

MeterSystem SystemCalls()
{
    return { GetDiskFreeSpaceExA, GlobalMemoryStatus, GetComputerNameA, GetVersionExA, GetSystemInfo,
             ReadProcessorValue, ReadPerformanceData };
}

MeterSystem s_calls = SystemCalls();

} // namespace

MeterSystem& MeterSystemCalls() { return s_calls; }

void ResetMeterSystem() { s_calls = SystemCalls(); }
