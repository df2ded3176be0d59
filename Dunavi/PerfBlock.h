#pragma once
// CPerfBlock: a read-only view of one performance-data block as the registry returns it: the
// block header, its objects, their counter definitions, instances and counter blocks. Every
// offset and length is checked against the size the query returned, and against the extent of
// the record it lies in, before it is followed: a record that would reach past its end, or a
// length too short for its own record, ends the walk as if nothing more were there.
#include <windows.h>
#include <winperf.h>

class CPerfBlock
{
public:
    CPerfBlock(const BYTE* data, DWORD size) : m_data(data), m_size(data ? size : 0) {}

    // FALSE for the view of a query that failed.
    BOOL IsRead() const { return m_size > 0; }
    // The block's 100-nanosecond time stamp; 0 when the header does not fit.
    LONGLONG GetTime100nSec() const;
    // The first object of that title index, or NULL.
    const PERF_OBJECT_TYPE* FindObject(DWORD titleIndex) const;
    // The definition of that counter title index among the object's, or NULL.
    const PERF_COUNTER_DEFINITION* FindCounter(const PERF_OBJECT_TYPE* object, DWORD titleIndex) const;
    // The one counter block of an object without instances (NumInstances -1), or NULL.
    const PERF_COUNTER_BLOCK* SingleCounterBlock(const PERF_OBJECT_TYPE* object) const;

    // Calls visit(name, counterBlock) for each instance in order until it answers false; the
    // name is the instance name in the ANSI code page, cut to 255 bytes. The walk ends at the
    // first inconsistent record.
    template <class Visit>
    void ForEachInstance(const PERF_OBJECT_TYPE* object, Visit visit) const
    {
        const BYTE* at = reinterpret_cast<const BYTE*>(object) + object->DefinitionLength;
        for (LONG i = 0; i < object->NumInstances; ++i) {
            const PERF_INSTANCE_DEFINITION* instance = InstanceAt(object, at);
            const PERF_COUNTER_BLOCK* block = instance ? CounterBlockAfter(object, instance) : nullptr;
            if (!block) return;
            char name[256];
            InstanceName(instance, name, sizeof(name));
            if (!visit(static_cast<const char*>(name), block)) return;
            at = reinterpret_cast<const BYTE*>(block) + block->ByteLength;
        }
    }

    // The counter's value in a counter block, read at the size its definition declares; FALSE
    // when that size is neither 4 nor 8 bytes or the value does not lie inside the block.
    BOOL ReadValue(const PERF_COUNTER_BLOCK* block, const PERF_COUNTER_DEFINITION* counter, ULONGLONG* value) const;

    // How much a counter of `width` bytes grew from one reading to the next: the difference
    // modulo 2 to the power of its bits, as a counter wraps at its size.
    static ULONGLONG Growth(DWORD width, ULONGLONG before, ULONGLONG now);

private:
    // The record of `length` bytes at `at` when it lies inside [first, first + extent) and
    // inside the block; NULL otherwise.
    const BYTE* Inside(const BYTE* at, ULONGLONG length, const BYTE* first, ULONGLONG extent) const;
    const PERF_OBJECT_TYPE* ObjectAt(const BYTE* at) const;
    const PERF_INSTANCE_DEFINITION* InstanceAt(const PERF_OBJECT_TYPE* object, const BYTE* at) const;
    const PERF_COUNTER_BLOCK* CounterBlockAt(const PERF_OBJECT_TYPE* object, const BYTE* at) const;
    const PERF_COUNTER_BLOCK* CounterBlockAfter(const PERF_OBJECT_TYPE* object,
                                                const PERF_INSTANCE_DEFINITION* instance) const;
    static void InstanceName(const PERF_INSTANCE_DEFINITION* instance, char* out, int size);

    const BYTE* m_data;
    DWORD m_size;
};
