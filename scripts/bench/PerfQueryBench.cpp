// Cost of one performance-data query, as the system meter makes it at every sample: the
// processor object ("238 6") and the network interfaces ("510"); then what a query is made of:
// the registry's walk of the service keys with its providers (a query of an object nobody
// serves), the project's provider called directly (its Open, Collect and Close, and its loading),
// and the system reads behind it. Run by scripts/bench.sh for the meter scenarios, in the prefix
// where the project's provider is registered. The printer library is loaded first, as it is in
// the host (the common dialogs bring it), so that the walk does not load it at each query.
// Figures are per call: wall time, this process's CPU time and the wineserver's (whose process
// id bench.sh passes as the argument; its share of the registry calls is counted in 10 ms ticks).
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <winternl.h>
#include <stdio.h>
#include <functional>
#include <vector>
#include "BenchCpu.h"

namespace {

typedef DWORD(WINAPI* OpenProc)(LPWSTR);
typedef DWORD(WINAPI* CollectProc)(LPWSTR, LPVOID*, LPDWORD, LPDWORD);
typedef DWORD(WINAPI* CloseProc)();

const int kCalls = 200;

void Measure(const char* what, const std::function<void()>& call)
{
    MeasureCalls(what, "calls", kCalls, [&call](int) { call(); });
}

void MeasureQuery(const char* what, const char* name)
{
    std::vector<BYTE> buffer(102400);
    DWORD size = 0;
    Measure(what, [&] {
        size = static_cast<DWORD>(buffer.size());
        RegQueryValueExA(HKEY_PERFORMANCE_DATA, name, nullptr, nullptr, buffer.data(), &size);
    });
}

// The provider's library as the registry names it.
bool ProviderPath(wchar_t* path, DWORD bytes)
{
    return RegGetValueW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Services\\KavriPerf\\Performance",
                        L"Library", RRF_RT_REG_SZ, nullptr, path, &bytes) == ERROR_SUCCESS;
}

void MeasureProvider()
{
    wchar_t path[MAX_PATH];
    HMODULE library = ProviderPath(path, sizeof(path)) ? LoadLibraryW(path) : nullptr;
    auto open = library ? reinterpret_cast<OpenProc>(GetProcAddress(library, "OpenKavriPerf")) : nullptr;
    auto collect = library ? reinterpret_cast<CollectProc>(GetProcAddress(library, "CollectKavriPerf")) : nullptr;
    auto close = library ? reinterpret_cast<CloseProc>(GetProcAddress(library, "CloseKavriPerf")) : nullptr;
    if (!open || !collect || !close) {
        printf("bench: the provider KavriPerf is not registered\n");
        return;
    }
    Measure("the provider loaded again by the registry's walk (LoadLibrary and FreeLibrary)", [&] {
        FreeLibrary(LoadLibraryW(path));
    });
    Measure("the provider's Open and Close", [&] {
        open(nullptr);
        close();
    });
    std::vector<BYTE> buffer(102400);
    for (const wchar_t* query : { L"238 6", L"510" }) {
        char what[64];
        snprintf(what, sizeof(what), "the provider's Collect of \"%ls\"", query);
        Measure(what, [&] {
            void* data = buffer.data();
            DWORD bytes = static_cast<DWORD>(buffer.size()), objects = 0;
            collect(const_cast<LPWSTR>(query), &data, &bytes, &objects);
        });
    }
}

void MeasureSystemReads()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    std::vector<SYSTEM_PROCESSOR_PERFORMANCE_INFORMATION> times(info.dwNumberOfProcessors);
    Measure("the processors' times (NtQuerySystemInformation)", [&] {
        ULONG size = 0;
        NtQuerySystemInformation(SystemProcessorPerformanceInformation, times.data(),
                                 static_cast<ULONG>(times.size() * sizeof(times[0])), &size);
    });
    Measure("the system's times (GetSystemTimes)", [] {
        FILETIME idle, kernel, user;
        GetSystemTimes(&idle, &kernel, &user);
    });
    std::vector<BYTE> table(32768);
    Measure("the interface table (GetIfTable)", [&] {
        ULONG size = static_cast<ULONG>(table.size());
        GetIfTable(reinterpret_cast<PMIB_IFTABLE>(table.data()), &size, FALSE);
    });
    Measure("the kernel's interface list (/proc/net/dev)", [] {
        HANDLE file = CreateFileA("\\\\?\\unix\\proc\\net\\dev", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        char text[4096];
        DWORD got = 0;
        ReadFile(file, text, sizeof(text), &got, nullptr);
        CloseHandle(file);
    });
}

} // namespace

int main(int argc, char** argv)
{
    SetServerProcess(argc > 1 ? argv[1] : "0");
    LoadLibraryA("winspool.drv");
    MeasureQuery("one performance-data query \"238 6\" (the processor meter's)", "238 6");
    MeasureQuery("one performance-data query \"510\" (the network meter's)", "510");
    MeasureQuery("one performance-data query of an object nobody serves (the walk and the providers' Open, "
                 "Collect and Close)", "9999");
    MeasureProvider();
    MeasureSystemReads();
    return 0;
}
