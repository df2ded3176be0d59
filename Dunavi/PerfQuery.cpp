#include "PerfQuery.h"
#include "MeterSystem.h"

#include <algorithm>
#include <vector>

namespace {

// Enough for the processor object and the interfaces of an ordinary computer.
const size_t kFirstBufferBytes = 102400;
// Beyond this the data is taken for broken rather than large: a registry that keeps answering
// "more data" costs a few queries (each takes milliseconds), not thousands.
const size_t kLargestBuffer = 16 * 1024 * 1024;

// It only grows, so a sample allocates nothing once it has its size.
std::vector<BYTE>& SharedBuffer()
{
    static std::vector<BYTE> buffer(kFirstBufferBytes);
    return buffer;
}

} // namespace

CPerfBlock QueryPerfData(const char* valueName)
{
    std::vector<BYTE>& buffer = SharedBuffer();
    for (;;) {
        DWORD size = static_cast<DWORD>(buffer.size());
        LONG result = MeterSystemCalls().performanceData(valueName, buffer.data(), &size);
        if (result == ERROR_SUCCESS) return CPerfBlock(buffer.data(), std::min<DWORD>(size, buffer.size()));
        if (result != ERROR_MORE_DATA || buffer.size() >= kLargestBuffer) return CPerfBlock(nullptr, 0);
        buffer.assign(std::min(buffer.size() * 2, kLargestBuffer), 0);
    }
}
