// Cost of one performance-data query, as the system meter makes it at every sample: the
// processor object ("238 6") and the network interfaces ("510"). Run by scripts/bench.sh for the
// meter scenarios, in the prefix where the project's provider is registered. The printer
// library is loaded first, as it is in the host (the common dialogs bring it), so that the
// registry's provider walk does not load it at each query.
#include <windows.h>
#include <stdio.h>
#include <vector>

int main()
{
    LoadLibraryA("winspool.drv");
    const int queries = 200;
    std::vector<BYTE> buffer(102400);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    for (const char* name : { "238 6", "510" }) {
        DWORD size = 0;
        for (int k = 0; k < 5; ++k) {
            size = static_cast<DWORD>(buffer.size());
            RegQueryValueExA(HKEY_PERFORMANCE_DATA, name, nullptr, nullptr, buffer.data(), &size);
        }
        QueryPerformanceCounter(&start);
        for (int k = 0; k < queries; ++k) {
            size = static_cast<DWORD>(buffer.size());
            RegQueryValueExA(HKEY_PERFORMANCE_DATA, name, nullptr, nullptr, buffer.data(), &size);
        }
        QueryPerformanceCounter(&end);
        double ms = 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart / queries;
        printf("bench: one performance-data query \"%s\" (%lu bytes): %.2f ms, over %d queries\n", name, size, ms, queries);
    }
    return 0;
}
