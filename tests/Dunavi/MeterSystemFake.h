#pragma once
// Known figures in place of the system's: performance blocks built from the published record
// layout and served to the meter's readers, disk, memory, version and processor answers, and
// how often each kind of call was made.
#include <windows.h>
#include <winperf.h>
#include <map>
#include <string>
#include <vector>

namespace MeterFake {

// A block header with its time stamp, followed by the objects' records.
std::vector<BYTE> Block(LONGLONG time100nSec, const std::vector<std::vector<BYTE>>& objects);
// The Processor object (238, counter 6) with the named instances' idle counters.
std::vector<BYTE> ProcessorObject(const std::vector<std::pair<std::wstring, ULONGLONG>>& instances);
// A block of the Processor object with one processor: its and "_Total"'s idle counter.
std::vector<BYTE> ProcessorBlock(LONGLONG time100nSec, ULONGLONG idle);
// The Network Interface object (510; counters 388, 520, 264) with name, bandwidth (bits per
// second) and bytes received per interface.
struct Interface
{
    std::wstring name;
    DWORD bandwidth;
    DWORD received;
};
std::vector<BYTE> InterfaceObject(const std::vector<Interface>& interfaces);

// The performance data that the readers get, by value name ("238 6", "510"); a value name
// without data answers the registry error `failure`.
void ServePerfData(const std::string& valueName, const std::vector<BYTE>& block);
void FailPerfData(LONG failure);

struct Calls
{
    int disk = 0, memory = 0, processorKey = 0, performance = 0, version = 0;
};
Calls& CallCount();

// Puts every fake in place (with the default answers below) and forgets every count.
void Install();
// Back to the system's own calls.
void Uninstall();

// Answers the fakes give: adjustable by the tests.
struct Answers
{
    BOOL versionOk = TRUE;
    DWORD major = 5, minor = 1, build = 2600, spMajor = 3, spMinor = 0;
    BOOL nameOk = TRUE;
    // Physical memory is 4 GiB with 1 available, virtual 8 with 6; the paging file:
    SIZE_T pageFileTotal = 5ull << 30, pageFileAvailable = 4ull << 30;
    std::map<std::string, std::vector<BYTE>> processorValues;  // missing: ERROR_FILE_NOT_FOUND
};
Answers& FakeAnswers();

} // namespace MeterFake
