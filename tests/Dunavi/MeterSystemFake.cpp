#include "MeterSystemFake.h"
#include "CpuUsage.h"
#include "MeterSystem.h"
#include "PerfObjectBuilder.h"

#include <string.h>

namespace MeterFake {

namespace {

const ULONGLONG kGiB = 1024ull * 1024 * 1024;

std::map<std::string, std::vector<BYTE>> s_blocks;
LONG s_failure = ERROR_FILE_NOT_FOUND;
Calls s_calls;
Answers s_answers;

BOOL WINAPI FakeDiskFreeSpace(LPCSTR root, PULARGE_INTEGER available, PULARGE_INTEGER total, PULARGE_INTEGER free)
{
    ++s_calls.disk;
    // C: 1.5 GiB with 0.5 free; D: 1024 bytes, full; E: 10 GiB, a quarter used; F: 2 TiB, half
    // free; G: absent.
    struct Drive { char letter; ULONGLONG total, available; } drives[] = {
        { 'C', kGiB * 3 / 2, kGiB / 2 }, { 'D', 1024, 0 }, { 'E', kGiB * 10, kGiB * 15 / 2 },
        { 'F', kGiB * 2048, kGiB * 1024 } };
    for (const Drive& drive : drives)
        if (root[0] == drive.letter) {
            total->QuadPart = drive.total;
            available->QuadPart = free->QuadPart = drive.available;
            return TRUE;
        }
    return FALSE;
}

void WINAPI FakeMemoryStatus(LPMEMORYSTATUS status)
{
    ++s_calls.memory;
    status->dwMemoryLoad = 42;
    status->dwTotalPhys = 4 * kGiB;
    status->dwAvailPhys = kGiB;
    status->dwTotalPageFile = s_answers.pageFileTotal;
    status->dwAvailPageFile = s_answers.pageFileAvailable;
    status->dwTotalVirtual = 8 * kGiB;
    status->dwAvailVirtual = 6 * kGiB;
}

BOOL WINAPI FakeComputerName(LPSTR buffer, LPDWORD size)
{
    if (!s_answers.nameOk) return FALSE;
    lstrcpynA(buffer, "BOXNAME", *size);
    return TRUE;
}

BOOL WINAPI FakeVersion(LPOSVERSIONINFOA info)
{
    ++s_calls.version;
    if (!s_answers.versionOk) return FALSE;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->dwMajorVersion = s_answers.major;
    info->dwMinorVersion = s_answers.minor;
    info->dwBuildNumber = s_answers.build;
    if (info->dwOSVersionInfoSize >= sizeof(OSVERSIONINFOEXA)) {
        auto extended = reinterpret_cast<OSVERSIONINFOEXA*>(info);
        extended->wServicePackMajor = static_cast<WORD>(s_answers.spMajor);
        extended->wServicePackMinor = static_cast<WORD>(s_answers.spMinor);
    }
    return TRUE;
}

void WINAPI FakeSystemInfo(LPSYSTEM_INFO info) { info->dwNumberOfProcessors = 4; }

LONG FakeProcessorValue(const char* name, BYTE* buffer, DWORD* size)
{
    ++s_calls.processorKey;
    auto found = s_answers.processorValues.find(name);
    if (found == s_answers.processorValues.end()) return ERROR_FILE_NOT_FOUND;
    if (found->second.size() > *size) return ERROR_MORE_DATA;
    memcpy(buffer, found->second.data(), found->second.size());
    *size = static_cast<DWORD>(found->second.size());
    return ERROR_SUCCESS;
}

LONG FakePerfData(const char* valueName, BYTE* buffer, DWORD* size)
{
    ++s_calls.performance;
    auto found = s_blocks.find(valueName);
    if (found == s_blocks.end()) return s_failure;
    if (found->second.size() > *size) return ERROR_MORE_DATA;
    memcpy(buffer, found->second.data(), found->second.size());
    *size = static_cast<DWORD>(found->second.size());
    return ERROR_SUCCESS;
}

std::vector<BYTE> Bytes(const char* text) { return std::vector<BYTE>(text, text + strlen(text) + 1); }

} // namespace

std::vector<BYTE> Block(LONGLONG time100nSec, const std::vector<std::vector<BYTE>>& objects)
{
    std::vector<BYTE> block(sizeof(PERF_DATA_BLOCK), 0);
    auto header = reinterpret_cast<PERF_DATA_BLOCK*>(block.data());
    memcpy(header->Signature, L"PERF", sizeof(header->Signature));
    header->LittleEndian = 1;
    header->HeaderLength = sizeof(PERF_DATA_BLOCK);
    header->NumObjectTypes = static_cast<DWORD>(objects.size());
    header->PerfTime100nSec.QuadPart = time100nSec;
    for (const std::vector<BYTE>& object : objects) block.insert(block.end(), object.begin(), object.end());
    reinterpret_cast<PERF_DATA_BLOCK*>(block.data())->TotalByteLength = static_cast<DWORD>(block.size());
    return block;
}

std::vector<BYTE> ProcessorObject(const std::vector<std::pair<std::wstring, ULONGLONG>>& instances)
{
    const PerfCounterLayout counters[] = { { 6, 7, PERF_100NSEC_TIMER_INV, 8 } };
    CPerfObjectBuilder object(238, 239, counters, 1);
    for (const auto& instance : instances) object.AddInstance(instance.first.c_str(), &instance.second);
    return object.Records();
}

std::vector<BYTE> ProcessorBlock(LONGLONG time100nSec, ULONGLONG idle)
{
    return Block(time100nSec, { ProcessorObject({ { L"0", idle }, { L"_Total", idle } }) });
}

std::vector<BYTE> InterfaceObject(const std::vector<Interface>& interfaces)
{
    const PerfCounterLayout counters[] = { { 388, 389, PERF_COUNTER_BULK_COUNT, 8 },
                                           { 520, 521, PERF_COUNTER_RAWCOUNT, 4 },
                                           { 264, 265, PERF_COUNTER_COUNTER, 4 } };
    CPerfObjectBuilder object(510, 511, counters, 3);
    for (const Interface& i : interfaces) {
        ULONGLONG values[] = { i.received, i.bandwidth, i.received };
        object.AddInstance(i.name.c_str(), values);
    }
    return object.Records();
}

void ServePerfData(const std::string& valueName, const std::vector<BYTE>& block) { s_blocks[valueName] = block; }

void FailPerfData(LONG failure)
{
    s_blocks.clear();
    s_failure = failure;
}

Calls& CallCount() { return s_calls; }
Answers& FakeAnswers() { return s_answers; }

void Install()
{
    s_blocks.clear();
    s_failure = ERROR_FILE_NOT_FOUND;
    s_calls = Calls();
    s_answers = Answers();
    s_answers.processorValues["ProcessorNameString"] = Bytes("Test CPU 3000");
    s_answers.processorValues["VendorIdentifier"] = Bytes("GenuineTest");
    s_answers.processorValues["Identifier"] = Bytes("x86 Family 6");
    DWORD mhz = 2400;
    s_answers.processorValues["~MHz"] = std::vector<BYTE>(reinterpret_cast<BYTE*>(&mhz), reinterpret_cast<BYTE*>(&mhz + 1));
    MeterSystem& calls = MeterSystemCalls();
    calls = { FakeDiskFreeSpace, FakeMemoryStatus, FakeComputerName, FakeVersion, FakeSystemInfo, FakeProcessorValue,
              FakePerfData };
    CCpuUsage::ForgetLibraryState();
}

void Uninstall()
{
    ResetMeterSystem();
    CCpuUsage::ForgetLibraryState();
}

} // namespace MeterFake
