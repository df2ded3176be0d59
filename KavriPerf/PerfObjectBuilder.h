#pragma once
// CPerfObjectBuilder: one performance object in the published record layout, as a provider
// hands it to the registry: the object header, its counter definitions, then either its one
// counter block (an object without instances) or, per instance, the instance definition, its
// UTF-16 name and its counter block. Values are 4 or 8 bytes, each aligned to its size; every
// record is 8-byte aligned.
#include <windows.h>
#include <winperf.h>
#include <vector>

struct PerfCounterLayout
{
    DWORD nameIndex;
    DWORD helpIndex;
    DWORD type;  // PERF_COUNTER_RAWCOUNT, PERF_100NSEC_TIMER_INV, ...
    DWORD size;  // 4 or 8
};

class CPerfObjectBuilder
{
public:
    CPerfObjectBuilder(DWORD nameIndex, DWORD helpIndex, const PerfCounterLayout* counters, int count);

    // An instance: its name and one value per counter, in the order of the counters.
    void AddInstance(const wchar_t* name, const ULONGLONG* values);
    // The one counter block of an object without instances.
    void SetValues(const ULONGLONG* values);
    // The object's time stamp and its frequency.
    void SetTime(LONGLONG time, LONGLONG frequency);
    // The object's records, its lengths and instance count filled in.
    const std::vector<BYTE>& Records();

    // The offset of a counter's value inside a counter block.
    DWORD ValueOffset(int counter) const { return m_valueOffsets[counter]; }

private:
    void AppendCounterBlock(const ULONGLONG* values);
    PERF_OBJECT_TYPE* Header() { return reinterpret_cast<PERF_OBJECT_TYPE*>(m_bytes.data()); }

    std::vector<BYTE> m_bytes;
    std::vector<PerfCounterLayout> m_counters;
    std::vector<DWORD> m_valueOffsets;
    DWORD m_blockLength = 0;
    LONG m_instances = 0;
    BOOL m_single = FALSE;
};
