#pragma once
// CPtrArray: a growable array of untyped pointers; the array never owns what they point to.
// Storage comes from the process heap, as strings do, so an array filled by one module may be
// emptied by another. Growing fills new slots with NULL.
#include <windows.h>
#include "CObject.h"

class CPtrArray : public CObject
{
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
    ~CPtrArray() override;
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // nGrowBy: slots added at once when the array must grow; -1 keeps the current choice,
    // 0 lets the array choose by its size. FALSE when memory runs out (the array is unchanged).
    BOOL SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void RemoveAll();

    // NULL for an index out of range.
    void* GetAt(INT_PTR nIndex) const;
    // The index must lie in range.
    void SetAt(INT_PTR nIndex, void* newElement) { m_pData[nIndex] = newElement; }
    void*& ElementAt(INT_PTR nIndex) { return m_pData[nIndex]; }
    void* operator[](INT_PTR nIndex) const { return m_pData[nIndex]; }
    void*& operator[](INT_PTR nIndex) { return m_pData[nIndex]; }
    void** GetData() { return m_pData; }
    void* const* GetData() const { return m_pData; }

    // Grows the array as needed to reach nIndex.
    void SetAtGrow(INT_PTR nIndex, void* newElement);
    // The new element's index; -1 when memory runs out.
    INT_PTR Add(void* newElement);
    // Inserts nCount copies of newElement at nIndex; an index past the end grows the array first.
    void InsertAt(INT_PTR nIndex, void* newElement, INT_PTR nCount = 1);
    // Removes up to nCount elements from nIndex on; the part outside the array is ignored.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

private:
    BOOL Reserve(INT_PTR nCapacity);
    INT_PTR GrowStep() const;

    void** m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};
