#include "NetInterfaceList.h"
#include "PerfQuery.h"

namespace {

const DWORD kInterfaceObject = 510;
const DWORD kCurrentBandwidth = 520;
const char kQueryName[] = "510";
const double kUnreadable = 1.0;

} // namespace

CNetInterfaceList::CNetInterfaceList() { EnumInterfaces(); }

BOOL CNetInterfaceList::EnumInterfaces()
{
    m_names.clear();
    m_bandwidths.clear();
    CPerfBlock block = QueryPerfData(kQueryName);
    if (!block.IsRead()) return FALSE;
    const PERF_OBJECT_TYPE* object = block.FindObject(kInterfaceObject);
    const PERF_COUNTER_DEFINITION* bandwidth = object ? block.FindCounter(object, kCurrentBandwidth) : nullptr;
    if (!bandwidth) return TRUE;
    block.ForEachInstance(object, [&](const char* name, const PERF_COUNTER_BLOCK* counters) {
        ULONGLONG value = 0;
        block.ReadValue(counters, bandwidth, &value);
        m_names.push_back(name);
        m_bandwidths.push_back(value);
        return true;
    });
    return TRUE;
}

BOOL CNetInterfaceList::GetName(CString& out, int index) const
{
    if (index < 0 || index > GetLastIndex()) return FALSE;
    out = m_names[index];
    return TRUE;
}

ULONGLONG CNetInterfaceList::GetBandwidth(int index) const
{
    if (index < 0 || index > GetLastIndex()) return 0;
    return m_bandwidths[index] >> 3;
}

double CNetInterfaceList::SampleInterfaceTraffic(int index)
{
    CString wanted;
    if (!GetName(wanted, index)) return 0;
    CPerfBlock block = QueryPerfData(kQueryName);
    const PERF_OBJECT_TYPE* object = block.FindObject(kInterfaceObject);
    if (!block.IsRead()) return kUnreadable;
    if (!object) return 0;
    const PERF_COUNTER_DEFINITION* counter = block.FindCounter(object, m_counterIndex);
    if (!counter) return kUnreadable;
    double result = 0;
    block.ForEachInstance(object, [&](const char* name, const PERF_COUNTER_BLOCK* counters) {
        if (wanted != name) return true;
        ULONGLONG reading = 0;
        if (!block.ReadValue(counters, counter, &reading)) {
            result = kUnreadable;
            return false;
        }
        if (index == m_lastSampledIndex)
            result = static_cast<double>(CPerfBlock::Growth(counter->CounterSize, m_lastReading, reading));
        m_lastSampledIndex = index;
        m_lastReading = reading;
        return false;
    });
    return result;
}
