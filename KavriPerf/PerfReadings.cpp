#include <winsock2.h>
#include "PerfReadings.h"

#include <iphlpapi.h>
#include <winternl.h>
#include <stdlib.h>
#include <string.h>

namespace {

ULONGLONG Clock100nSec()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

std::wstring Wide(const char* text, int length)
{
    std::wstring wide(length, L'\0');
    int made = MultiByteToWideChar(CP_ACP, 0, text, length, &wide[0], length);
    wide.resize(made > 0 ? made : 0);
    return wide;
}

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
        DWORD bandwidth = strtoul(comma + 1, &next, 10);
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
    ULONGLONG idle = static_cast<ULONGLONG>(static_cast<double>(Clock100nSec()) * idleShare);
    readings->idle.assign(processors > 0 ? processors : 1, idle);
    readings->totalIdle = idle;
    return TRUE;
}

void ReadSystemProcessors(PerfReadings* readings)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    std::vector<SYSTEM_PROCESSOR_PERFORMANCE_INFORMATION> times(info.dwNumberOfProcessors);
    ULONG size = 0;
    NTSTATUS status = NtQuerySystemInformation(SystemProcessorPerformanceInformation, times.data(),
                                               static_cast<ULONG>(times.size() * sizeof(times[0])), &size);
    FILETIME idle, kernel, user;
    if (status != 0 || !GetSystemTimes(&idle, &kernel, &user)) return;
    readings->hasProcessors = true;
    for (size_t k = 0; k < size / sizeof(times[0]); ++k) readings->idle.push_back(times[k].IdleTime.QuadPart);
    // The system's idle time is the sum over the processors: "_Total" is their average.
    ULONGLONG sum = (static_cast<ULONGLONG>(idle.dwHighDateTime) << 32) | idle.dwLowDateTime;
    readings->totalIdle = sum / (readings->idle.empty() ? 1 : readings->idle.size());
}

namespace {

// The interface table; each GetIfTable costs milliseconds under Wine, so the buffer starts large
// enough for the previous table and one call does.
std::vector<MIB_IFROW> ReadInterfaceTable()
{
    static ULONG s_tableBytes = 32768;
    std::vector<BYTE> buffer;
    DWORD result = ERROR_INSUFFICIENT_BUFFER;
    for (int attempt = 0; attempt < 3 && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        buffer.resize(s_tableBytes > sizeof(MIB_IFTABLE) ? s_tableBytes : sizeof(MIB_IFTABLE));
        ULONG size = static_cast<ULONG>(buffer.size());
        result = GetIfTable(reinterpret_cast<PMIB_IFTABLE>(buffer.data()), &size, FALSE);
        if (result == ERROR_INSUFFICIENT_BUFFER) s_tableBytes = size;
    }
    if (result != NO_ERROR) return {};
    const MIB_IFTABLE* table = reinterpret_cast<const MIB_IFTABLE*>(buffer.data());
    size_t room = (buffer.size() - offsetof(MIB_IFTABLE, table)) / sizeof(MIB_IFROW);
    size_t rows = table->dwNumEntries < room ? table->dwNumEntries : room;
    return std::vector<MIB_IFROW>(table->table, table->table + rows);
}

} // namespace

void ReadSystemInterfaces(PerfReadings* readings)
{
    std::vector<MIB_IFROW> rows = ReadInterfaceTable();
    readings->hasInterfaces = !rows.empty();
    for (const MIB_IFROW& row : rows) {
        DWORD descriptionLength = row.dwDescrLen < MAXLEN_IFDESCR ? row.dwDescrLen : MAXLEN_IFDESCR;
        const char* description = reinterpret_cast<const char*>(row.bDescr);
        std::wstring name = Wide(description, static_cast<int>(strnlen(description, descriptionLength)));
        if (name.empty()) name = row.wszName;
        readings->interfaces.push_back({ name, row.dwSpeed ? row.dwSpeed : kFallbackBandwidth, row.dwInOctets,
                                         static_cast<ULONGLONG>(row.dwInOctets) + row.dwOutOctets });
    }
}
