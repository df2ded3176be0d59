#include "CPtrArray.h"

#include <string.h>

IMPLEMENT_DYNAMIC(CPtrArray, CObject)

CPtrArray::~CPtrArray()
{
    RemoveAll();
}

BOOL CPtrArray::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0) return FALSE;
    if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
    if (nNewSize > m_nMaxSize && !Reserve(nNewSize > m_nSize + GrowStep() ? nNewSize : m_nSize + GrowStep()))
        return FALSE;
    if (nNewSize > m_nSize)
        memset(m_pData + m_nSize, 0, static_cast<size_t>(nNewSize - m_nSize) * sizeof(void*));
    m_nSize = nNewSize;
    return TRUE;
}

void CPtrArray::RemoveAll()
{
    if (m_pData) HeapFree(GetProcessHeap(), 0, m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

void* CPtrArray::GetAt(INT_PTR nIndex) const
{
    return nIndex >= 0 && nIndex < m_nSize ? m_pData[nIndex] : nullptr;
}

void CPtrArray::SetAtGrow(INT_PTR nIndex, void* newElement)
{
    if (nIndex < 0) return;
    if (nIndex >= m_nSize && !SetSize(nIndex + 1)) return;
    m_pData[nIndex] = newElement;
}

INT_PTR CPtrArray::Add(void* newElement)
{
    INT_PTR index = m_nSize;
    if (!SetSize(index + 1)) return -1;
    m_pData[index] = newElement;
    return index;
}

void CPtrArray::InsertAt(INT_PTR nIndex, void* newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0) return;
    INT_PTR oldSize = m_nSize;
    INT_PTR tail = nIndex < oldSize ? oldSize - nIndex : 0;
    if (!SetSize((nIndex > oldSize ? nIndex : oldSize) + nCount)) return;
    memmove(m_pData + nIndex + nCount, m_pData + nIndex, static_cast<size_t>(tail) * sizeof(void*));
    for (INT_PTR i = 0; i < nCount; ++i) m_pData[nIndex + i] = newElement;
}

void CPtrArray::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nIndex >= m_nSize || nCount <= 0) return;
    if (nCount > m_nSize - nIndex) nCount = m_nSize - nIndex;
    INT_PTR moved = m_nSize - nIndex - nCount;
    memmove(m_pData + nIndex, m_pData + nIndex + nCount, static_cast<size_t>(moved) * sizeof(void*));
    m_nSize -= nCount;
}

BOOL CPtrArray::Reserve(INT_PTR nCapacity)
{
    SIZE_T bytes = static_cast<SIZE_T>(nCapacity) * sizeof(void*);
    void* data = m_pData ? HeapReAlloc(GetProcessHeap(), 0, m_pData, bytes)
                         : HeapAlloc(GetProcessHeap(), 0, bytes);
    if (!data) return FALSE;
    m_pData = static_cast<void**>(data);
    m_nMaxSize = nCapacity;
    return TRUE;
}

// An array that grows one slot at a time would copy itself on every Add; grow by about an
// eighth of its size instead, within sensible bounds, unless the owner chose a step.
INT_PTR CPtrArray::GrowStep() const
{
    if (m_nGrowBy > 0) return m_nGrowBy;
    INT_PTR step = m_nSize / 8;
    return step < 4 ? 4 : (step > 1024 ? 1024 : step);
}
