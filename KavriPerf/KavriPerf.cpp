// KavriPerf: a performance-data provider for systems whose registry serves no performance
// objects of its own (Wine answers HKEY_PERFORMANCE_DATA with an empty block, but loads the
// providers registered under a service's Performance key). It serves the Processor object (238:
// "% Processor Time", one instance per processor and "_Total") and the Network Interface object
// (510: "Current Bandwidth", "Bytes Received/sec", "Bytes Total/sec", one instance per
// interface) in the published record layout, from the processors' times, and from GetIfTable
// and the kernel's interface counters (see CInterfaceTable).
#include <string.h>
#include <wchar.h>
#include <wctype.h>
#include "InterfaceTable.h"
#include "PerfObjectBuilder.h"
#include "PerfReadings.h"

namespace {

const DWORD kProcessorObject = 238, kInterfaceObject = 510;

const PerfCounterLayout kProcessorCounters[] = { { 6, 7, PERF_100NSEC_TIMER_INV, 8 } };
const PerfCounterLayout kInterfaceCounters[] = {
    { 388, 389, PERF_COUNTER_BULK_COUNT, 8 },
    // As today's systems serve it: 64 bits, for links faster than 4 Gbit/s.
    { 520, 521, PERF_COUNTER_LARGE_RAWCOUNT, 8 },
    { 264, 265, PERF_COUNTER_COUNTER, 4 },
};

// Whether a query names the object: "Global" (or nothing) asks for every object, a list of
// numbers for those objects, "Costly" and "Foreign" for none of ours.
bool Wanted(const wchar_t* query, DWORD object)
{
    if (!query || !*query || _wcsicmp(query, L"Global") == 0) return true;
    for (const wchar_t* at = query; *at;) {
        if (!iswdigit(*at)) {
            ++at;
            continue;
        }
        wchar_t* end = nullptr;
        if (wcstoul(at, &end, 10) == object) return true;
        at = end;
    }
    return false;
}

LONGLONG Now100nSec()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
}

bool IsBlockHeader(const BYTE* at, DWORD headerLength)
{
    PERF_DATA_BLOCK block;
    memcpy(&block, at, sizeof(block));
    return memcmp(block.Signature, L"PERF", sizeof(block.Signature)) == 0 && block.HeaderLength == headerLength &&
           block.SystemNameOffset == sizeof(PERF_DATA_BLOCK);
}

// Wine (8.0) hands its providers a place sizeof(PERF_DATA_BLOCK) bytes past where the block's
// HeaderLength puts the objects, and sizes the block as if they were there: a reader that
// follows HeaderLength would find a gap, and the last objects past the returned size. When the
// block header in front shows that layout, the objects go where HeaderLength puts them (the
// place Wine counts from, so the sizes it adds up hold). The header length is the header and
// the computer's name, 8-byte aligned.
BYTE* ObjectPlace(BYTE* given)
{
    if (!GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")) return given;
    const DWORD header = sizeof(PERF_DATA_BLOCK), longest = header + 64;
    for (DWORD length = header; length <= longest; length += 8)
        if (IsBlockHeader(given - length, length)) return given;  // where they belong already
    for (DWORD length = header; length <= longest; length += 8)
        if (IsBlockHeader(given - header - length, length)) return given - header;
    return given;
}

std::vector<BYTE> ProcessorRecords(const PerfReadings& readings)
{
    CPerfObjectBuilder object(kProcessorObject, kProcessorObject + 1, kProcessorCounters, 1);
    object.SetTime(readings.time, 10000000);
    for (size_t k = 0; k < readings.idle.size(); ++k) object.AddInstance(std::to_wstring(k).c_str(), &readings.idle[k]);
    if (readings.hasTotal) object.AddInstance(L"_Total", &readings.totalIdle);
    return object.Records();
}

std::vector<BYTE> InterfaceRecords(const PerfReadings& readings)
{
    CPerfObjectBuilder object(kInterfaceObject, kInterfaceObject + 1, kInterfaceCounters, 3);
    object.SetTime(readings.time, 10000000);
    for (const InterfaceReading& reading : readings.interfaces) {
        ULONGLONG values[] = { reading.total, reading.bandwidth, reading.received };
        object.AddInstance(reading.name.c_str(), values);
    }
    return object.Records();
}

// The interfaces, kept from one query to the next (the provider stays loaded); queries may come
// from several threads of the process.
void ReadSystemInterfaces(PerfReadings* readings)
{
    static SRWLOCK s_lock = SRWLOCK_INIT;
    static CInterfaceTable s_table(SystemInterfaceSources());
    AcquireSRWLockExclusive(&s_lock);
    readings->hasInterfaces = s_table.Read(&readings->interfaces) != FALSE;
    ReleaseSRWLockExclusive(&s_lock);
}

} // namespace

extern "C" DWORD WINAPI OpenKavriPerf(LPWSTR)
{
    // The registry loads the provider for every query: staying loaded spares it the loading.
    HMODULE self;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&OpenKavriPerf), &self);
    return ERROR_SUCCESS;
}

extern "C" DWORD WINAPI CloseKavriPerf() { return ERROR_SUCCESS; }

extern "C" DWORD WINAPI CollectKavriPerf(LPWSTR query, LPVOID* data, LPDWORD bytes, LPDWORD objectCount)
{
    bool processors = Wanted(query, kProcessorObject), interfaces = Wanted(query, kInterfaceObject);
    PerfReadings readings;
    readings.time = Now100nSec();
    if (!ReadScriptedReadings(&readings)) {
        if (processors) ReadSystemProcessors(&readings);
        if (interfaces) ReadSystemInterfaces(&readings);
    }
    std::vector<std::vector<BYTE>> objects;
    if (processors && readings.hasProcessors) objects.push_back(ProcessorRecords(readings));
    if (interfaces && readings.hasInterfaces) objects.push_back(InterfaceRecords(readings));
    size_t total = 0;
    for (const std::vector<BYTE>& object : objects) total += object.size();
    if (total > *bytes) {
        *bytes = 0;
        *objectCount = 0;
        return ERROR_MORE_DATA;
    }
    BYTE* out = ObjectPlace(static_cast<BYTE*>(*data));
    for (const std::vector<BYTE>& object : objects) out = std::copy(object.begin(), object.end(), out);
    *data = static_cast<BYTE*>(*data) + total;
    *bytes = static_cast<DWORD>(total);
    *objectCount = static_cast<DWORD>(objects.size());
    return ERROR_SUCCESS;
}
