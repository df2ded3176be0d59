#pragma once
// The system calls behind the meter's figures, gathered so that tests can put known values in
// their place: disk space, memory status, computer name, version, processor count, the
// processor's registry key and the performance data. Every meter of the library uses the same
// set; ResetMeterSystem puts the system's own calls back.
#include <windows.h>

struct MeterSystem
{
    BOOL(WINAPI* diskFreeSpace)(LPCSTR root, PULARGE_INTEGER available, PULARGE_INTEGER total, PULARGE_INTEGER free);
    void(WINAPI* memoryStatus)(LPMEMORYSTATUS status);
    BOOL(WINAPI* computerName)(LPSTR buffer, LPDWORD size);
    BOOL(WINAPI* versionInfo)(LPOSVERSIONINFOA info);
    void(WINAPI* systemInfo)(LPSYSTEM_INFO info);
    // A value of the first processor's registry key into the buffer; a registry error code.
    LONG (*processorValue)(const char* name, BYTE* buffer, DWORD* size);
    // The performance data of a value name ("238 6", "510") into the buffer; a registry error
    // code, ERROR_MORE_DATA when the buffer is too small.
    LONG (*performanceData)(const char* valueName, BYTE* buffer, DWORD* size);
};

MeterSystem& MeterSystemCalls();
void ResetMeterSystem();
