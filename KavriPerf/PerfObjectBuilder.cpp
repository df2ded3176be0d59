#include "PerfObjectBuilder.h"

#include <string.h>
#include <wchar.h>

namespace {

DWORD Aligned(DWORD offset, DWORD alignment) { return (offset + alignment - 1) / alignment * alignment; }

template <class Record>
Record* Append(std::vector<BYTE>& bytes, DWORD length)
{
    size_t at = bytes.size();
    bytes.resize(at + length, 0);
    return reinterpret_cast<Record*>(bytes.data() + at);
}

} // namespace

CPerfObjectBuilder::CPerfObjectBuilder(DWORD nameIndex, DWORD helpIndex, const PerfCounterLayout* counters, int count)
    : m_counters(counters, counters + count)
{
    DWORD offset = sizeof(PERF_COUNTER_BLOCK);
    for (const PerfCounterLayout& counter : m_counters) {
        offset = Aligned(offset, counter.size);
        m_valueOffsets.push_back(offset);
        offset += counter.size;
    }
    m_blockLength = Aligned(offset, 8);

    PERF_OBJECT_TYPE* object = Append<PERF_OBJECT_TYPE>(m_bytes, sizeof(PERF_OBJECT_TYPE));
    object->HeaderLength = sizeof(PERF_OBJECT_TYPE);
    object->ObjectNameTitleIndex = nameIndex;
    object->ObjectHelpTitleIndex = helpIndex;
    object->DetailLevel = PERF_DETAIL_NOVICE;
    object->NumCounters = count;
    for (int k = 0; k < count; ++k) {
        auto definition = Append<PERF_COUNTER_DEFINITION>(m_bytes, sizeof(PERF_COUNTER_DEFINITION));
        definition->ByteLength = sizeof(PERF_COUNTER_DEFINITION);
        definition->CounterNameTitleIndex = m_counters[k].nameIndex;
        definition->CounterHelpTitleIndex = m_counters[k].helpIndex;
        definition->DetailLevel = PERF_DETAIL_NOVICE;
        definition->CounterType = m_counters[k].type;
        definition->CounterSize = m_counters[k].size;
        definition->CounterOffset = m_valueOffsets[k];
    }
    Header()->DefinitionLength = static_cast<DWORD>(m_bytes.size());
}

void CPerfObjectBuilder::AppendCounterBlock(const ULONGLONG* values)
{
    size_t at = m_bytes.size();
    Append<PERF_COUNTER_BLOCK>(m_bytes, m_blockLength)->ByteLength = m_blockLength;
    for (size_t k = 0; k < m_counters.size(); ++k) memcpy(m_bytes.data() + at + m_valueOffsets[k], &values[k], m_counters[k].size);
}

void CPerfObjectBuilder::AddInstance(const wchar_t* name, const ULONGLONG* values)
{
    DWORD nameBytes = static_cast<DWORD>((wcslen(name) + 1) * sizeof(wchar_t));
    DWORD length = Aligned(sizeof(PERF_INSTANCE_DEFINITION) + nameBytes, 8);
    size_t at = m_bytes.size();
    auto instance = Append<PERF_INSTANCE_DEFINITION>(m_bytes, length);
    instance->ByteLength = length;
    instance->UniqueID = PERF_NO_UNIQUE_ID;
    instance->NameOffset = sizeof(PERF_INSTANCE_DEFINITION);
    instance->NameLength = nameBytes;
    memcpy(m_bytes.data() + at + sizeof(PERF_INSTANCE_DEFINITION), name, nameBytes);
    AppendCounterBlock(values);
    ++m_instances;
}

void CPerfObjectBuilder::SetValues(const ULONGLONG* values)
{
    AppendCounterBlock(values);
    m_single = TRUE;
}

void CPerfObjectBuilder::SetTime(LONGLONG time, LONGLONG frequency)
{
    Header()->PerfTime.QuadPart = time;
    Header()->PerfFreq.QuadPart = frequency;
}

const std::vector<BYTE>& CPerfObjectBuilder::Records()
{
    Header()->TotalByteLength = static_cast<DWORD>(m_bytes.size());
    Header()->NumInstances = m_single ? PERF_NO_INSTANCES : m_instances;
    return m_bytes;
}
