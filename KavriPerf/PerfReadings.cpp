#include "PerfReadings.h"

#include <winternl.h>
#include <stdlib.h>
#include <string.h>

std::wstring Wide(const char* text, int length)
{
    std::wstring wide(length, L'\0');
    int made = MultiByteToWideChar(CP_ACP, 0, text, length, &wide[0], length);
    wide.resize(made > 0 ? made : 0);
    return wide;
}

namespace {

void ApplyItem(const char* item, PerfReadings* readings, double* idleShare, int* processors)
{
    if (strncmp(item, "idle=", 5) == 0) {
        readings->hasProcessors = true;
        *idleShare = atof(item + 5) / 100.0;
    } else if (strncmp(item, "processors=", 11) == 0) {
        *processors = atoi(item + 11);
    } else if (strcmp(item, "nototal") == 0) {
        readings->hasTotal = false;
    } else if (strncmp(item, "if=", 3) == 0) {
        const char* name = item + 3;
        const char* comma = strchr(name, ',');
        if (!comma) return;
        char* next = nullptr;
        ULONGLONG bandwidth = strtoull(comma + 1, &next, 10);
        DWORD received = (next && *next == ',') ? strtoul(next + 1, nullptr, 10) : 0;
        readings->hasInterfaces = true;
        readings->interfaces.push_back({ Wide(name, static_cast<int>(comma - name)), bandwidth, received, received });
    }
}

} // namespace

BOOL ReadScriptedReadings(PerfReadings* readings)
{
    char script[4096];
    DWORD length = GetEnvironmentVariableA("KAVRI_PERF_SCRIPT", script, sizeof(script));
    if (length == 0 || length >= sizeof(script)) return FALSE;
    double idleShare = 0;
    int processors = 1;
    for (char* item = strtok(script, ";"); item; item = strtok(nullptr, ";")) ApplyItem(item, readings, &idleShare, &processors);
    ULONGLONG idle = static_cast<ULONGLONG>(static_cast<double>(readings->time) * idleShare);
    readings->idle.assign(processors > 0 ? processors : 1, idle);
    readings->totalIdle = idle;
    return TRUE;
}

void ReadSystemProcessors(PerfReadings* readings)
{
    // The processor count does not change while the provider is loaded.
    static const DWORD s_processors = [] {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        return info.dwNumberOfProcessors;
    }();
    std::vector<SYSTEM_PROCESSOR_PERFORMANCE_INFORMATION> times(s_processors);
    ULONG size = 0;
    NTSTATUS status = NtQuerySystemInformation(SystemProcessorPerformanceInformation, times.data(),
                                               static_cast<ULONG>(times.size() * sizeof(times[0])), &size);
    size_t count = size / sizeof(times[0]);
    if (status != 0 || count == 0) return;
    readings->hasProcessors = true;
    // "_Total" is the processors' average, as the load formula expects of it.
    ULONGLONG sum = 0;
    for (size_t k = 0; k < count; ++k) {
        readings->idle.push_back(times[k].IdleTime.QuadPart);
        sum += times[k].IdleTime.QuadPart;
    }
    readings->totalIdle = sum / count;
}
