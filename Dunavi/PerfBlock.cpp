#include "PerfBlock.h"

#include <string.h>

namespace {

const BYTE* Bytes(const void* record) { return static_cast<const BYTE*>(record); }

} // namespace

const BYTE* CPerfBlock::Inside(const BYTE* at, ULONGLONG length, const BYTE* first, ULONGLONG extent) const
{
    if (!at || at < first || at < m_data) return nullptr;
    ULONGLONG offset = static_cast<ULONGLONG>(at - first);
    ULONGLONG inBlock = static_cast<ULONGLONG>(at - m_data);
    if (offset + length > extent || inBlock + length > m_size) return nullptr;
    return at;
}

LONGLONG CPerfBlock::GetTime100nSec() const
{
    if (!Inside(m_data, sizeof(PERF_DATA_BLOCK), m_data, m_size)) return 0;
    LONGLONG time;
    memcpy(&time, m_data + offsetof(PERF_DATA_BLOCK, PerfTime100nSec), sizeof(time));
    return time;
}

const PERF_OBJECT_TYPE* CPerfBlock::ObjectAt(const BYTE* at) const
{
    auto object = reinterpret_cast<const PERF_OBJECT_TYPE*>(Inside(at, sizeof(PERF_OBJECT_TYPE), m_data, m_size));
    if (!object || object->TotalByteLength < sizeof(PERF_OBJECT_TYPE)) return nullptr;
    if (!Inside(at, object->TotalByteLength, m_data, m_size)) return nullptr;
    if (object->HeaderLength < sizeof(PERF_OBJECT_TYPE) || object->DefinitionLength < object->HeaderLength ||
        object->DefinitionLength > object->TotalByteLength)
        return nullptr;
    return object;
}

const PERF_OBJECT_TYPE* CPerfBlock::FindObject(DWORD titleIndex) const
{
    auto header = reinterpret_cast<const PERF_DATA_BLOCK*>(Inside(m_data, sizeof(PERF_DATA_BLOCK), m_data, m_size));
    if (!header) return nullptr;
    const BYTE* at = m_data + header->HeaderLength;
    for (DWORD i = 0; i < header->NumObjectTypes; ++i) {
        const PERF_OBJECT_TYPE* object = ObjectAt(at);
        if (!object) return nullptr;
        if (object->ObjectNameTitleIndex == titleIndex) return object;
        at += object->TotalByteLength;
    }
    return nullptr;
}

const PERF_COUNTER_DEFINITION* CPerfBlock::FindCounter(const PERF_OBJECT_TYPE* object, DWORD titleIndex) const
{
    const BYTE* first = Bytes(object);
    const BYTE* at = first + object->HeaderLength;
    for (DWORD i = 0; i < object->NumCounters; ++i) {
        auto counter = reinterpret_cast<const PERF_COUNTER_DEFINITION*>(
            Inside(at, sizeof(PERF_COUNTER_DEFINITION), first, object->DefinitionLength));
        if (!counter || counter->ByteLength < sizeof(PERF_COUNTER_DEFINITION)) return nullptr;
        if (counter->CounterNameTitleIndex == titleIndex) return counter;
        at += counter->ByteLength;
    }
    return nullptr;
}

const PERF_COUNTER_BLOCK* CPerfBlock::CounterBlockAt(const PERF_OBJECT_TYPE* object, const BYTE* at) const
{
    const BYTE* first = Bytes(object);
    auto block = reinterpret_cast<const PERF_COUNTER_BLOCK*>(
        Inside(at, sizeof(PERF_COUNTER_BLOCK), first, object->TotalByteLength));
    if (!block || block->ByteLength < sizeof(PERF_COUNTER_BLOCK)) return nullptr;
    return Inside(at, block->ByteLength, first, object->TotalByteLength) ? block : nullptr;
}

const PERF_COUNTER_BLOCK* CPerfBlock::SingleCounterBlock(const PERF_OBJECT_TYPE* object) const
{
    if (object->NumInstances != PERF_NO_INSTANCES) return nullptr;
    return CounterBlockAt(object, Bytes(object) + object->DefinitionLength);
}

const PERF_INSTANCE_DEFINITION* CPerfBlock::InstanceAt(const PERF_OBJECT_TYPE* object, const BYTE* at) const
{
    const BYTE* first = Bytes(object);
    auto instance = reinterpret_cast<const PERF_INSTANCE_DEFINITION*>(
        Inside(at, sizeof(PERF_INSTANCE_DEFINITION), first, object->TotalByteLength));
    if (!instance || instance->ByteLength < sizeof(PERF_INSTANCE_DEFINITION)) return nullptr;
    if (!Inside(at, instance->ByteLength, first, object->TotalByteLength)) return nullptr;
    // The name lies inside the instance's own record.
    if (static_cast<ULONGLONG>(instance->NameOffset) + instance->NameLength > instance->ByteLength) return nullptr;
    return instance;
}

const PERF_COUNTER_BLOCK* CPerfBlock::CounterBlockAfter(const PERF_OBJECT_TYPE* object,
                                                        const PERF_INSTANCE_DEFINITION* instance) const
{
    return CounterBlockAt(object, Bytes(instance) + instance->ByteLength);
}

void CPerfBlock::InstanceName(const PERF_INSTANCE_DEFINITION* instance, char* out, int size)
{
    out[0] = '\0';
    int chars = static_cast<int>(instance->NameLength / sizeof(WCHAR));
    if (chars <= 0 || instance->NameOffset < sizeof(PERF_INSTANCE_DEFINITION)) return;
    // The name may be unaligned and need not be terminated: copy what the record holds.
    WCHAR wide[256] = {};
    if (chars > 255) chars = 255;
    memcpy(wide, Bytes(instance) + instance->NameOffset, chars * sizeof(WCHAR));
    // A name longer than the buffer is cut, a character at a time for multi-byte code pages.
    int length = lstrlenW(wide);
    int written = 0;
    while (length > 0 && (written = WideCharToMultiByte(CP_ACP, 0, wide, length, out, size - 1, nullptr, nullptr)) == 0)
        --length;
    out[written] = '\0';
}

BOOL CPerfBlock::ReadValue(const PERF_COUNTER_BLOCK* block, const PERF_COUNTER_DEFINITION* counter,
                           ULONGLONG* value) const
{
    const DWORD width = counter->CounterSize;
    if (width != sizeof(DWORD) && width != sizeof(ULONGLONG)) return FALSE;
    const BYTE* first = Bytes(block);
    const BYTE* at = Inside(first + counter->CounterOffset, width, first, block->ByteLength);
    if (!at) return FALSE;
    *value = 0;
    memcpy(value, at, width);
    return TRUE;
}

ULONGLONG CPerfBlock::Growth(DWORD width, ULONGLONG before, ULONGLONG now)
{
    ULONGLONG growth = now - before;
    return width == sizeof(DWORD) ? static_cast<DWORD>(growth) : growth;
}
