#include "PerfQuery.h"
#include "MeterSystem.h"

#include <algorithm>

namespace {

// Beyond this the data is taken for broken rather than large.
const size_t kLargestBuffer = 16 * 1024 * 1024;

} // namespace

CPerfBlock QueryPerfData(std::vector<BYTE>& buffer, const char* valueName, DWORD step)
{
    if (buffer.empty()) buffer.resize(step);
    for (;;) {
        std::fill(buffer.begin(), buffer.end(), 0);
        DWORD size = static_cast<DWORD>(buffer.size());
        LONG result = MeterSystemCalls().performanceData(valueName, buffer.data(), &size);
        if (result == ERROR_SUCCESS) return CPerfBlock(buffer.data(), std::min<DWORD>(size, buffer.size()));
        if (result != ERROR_MORE_DATA || buffer.size() + step > kLargestBuffer) return CPerfBlock(nullptr, 0);
        buffer.resize(buffer.size() + step);
    }
}
