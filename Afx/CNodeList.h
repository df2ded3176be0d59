#pragma once
// CNodeList: the doubly linked list behind CPtrList and CObList, over an element type that is
// a pointer. Nodes never move once made, so a POSITION stays valid until its own node is
// removed, whatever else is inserted or removed around it. Nodes are carved from blocks of
// a chosen size; freed nodes are kept for reuse and every block is given back when the list
// becomes empty. Blocks come from the process heap, as strings do, so a list filled by one
// module may be emptied by another.
#include <windows.h>
#include "CObject.h"
#include "POSITION.h"

template <class TYPE>
class CNodeList : public CObject
{
public:
    explicit CNodeList(INT_PTR nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    ~CNodeList() override { RemoveAll(); }
    CNodeList(const CNodeList&) = delete;
    CNodeList& operator=(const CNodeList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The list must not be empty.
    TYPE& GetHead() { return m_pNodeHead->data; }
    TYPE GetHead() const { return m_pNodeHead->data; }
    TYPE& GetTail() { return m_pNodeTail->data; }
    TYPE GetTail() const { return m_pNodeTail->data; }

    // Remove and return the first or last element; NULL when the list is empty.
    TYPE RemoveHead() { return m_pNodeHead ? Unlink(m_pNodeHead) : nullptr; }
    TYPE RemoveTail() { return m_pNodeTail ? Unlink(m_pNodeTail) : nullptr; }

    // Each returns the new element's position; NULL only when memory runs out.
    POSITION AddHead(TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    // A NULL position inserts at the head (before) or at the tail (after).
    POSITION InsertBefore(POSITION position, TYPE newElement);
    POSITION InsertAfter(POSITION position, TYPE newElement);

    void RemoveAt(POSITION position) { Unlink(Node(position)); }
    void RemoveAll();

    POSITION GetHeadPosition() const { return Position(m_pNodeHead); }
    POSITION GetTailPosition() const { return Position(m_pNodeTail); }

    // Return the element at rPosition and move rPosition on; it becomes NULL past either end.
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, Node(rPosition)->pNext); }
    TYPE GetNext(POSITION& rPosition) const { return Step(rPosition, Node(rPosition)->pNext); }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, Node(rPosition)->pPrev); }
    TYPE GetPrev(POSITION& rPosition) const { return Step(rPosition, Node(rPosition)->pPrev); }

    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    TYPE GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION position, TYPE newElement) { Node(position)->data = newElement; }

    // The first element equal to searchValue after startAfter (from the head when NULL).
    POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const;
    // The position of the zero-based nIndex-th element; NULL when out of range.
    POSITION FindIndex(INT_PTR nIndex) const;

private:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };
    struct CBlock
    {
        CBlock* pNext;
        CNode* Nodes() { return reinterpret_cast<CNode*>(this + 1); }
    };

    static CNode* Node(POSITION position) { return reinterpret_cast<CNode*>(position); }
    static POSITION Position(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static TYPE& Step(POSITION& rPosition, CNode* next)
    {
        TYPE& element = Node(rPosition)->data;
        rPosition = Position(next);
        return element;
    }

    CNode* NewNode(CNode* pPrev, CNode* pNext, TYPE data);
    BOOL AddBlock();
    void Link(CNode* node);
    TYPE Unlink(CNode* node);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    CNode* m_pNodeFree = nullptr;
    CBlock* m_pBlocks = nullptr;
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};

template <class TYPE>
POSITION CNodeList<TYPE>::InsertBefore(POSITION position, TYPE newElement)
{
    CNode* next = position ? Node(position) : m_pNodeHead;
    CNode* node = NewNode(next ? next->pPrev : nullptr, next, newElement);
    if (node) Link(node);
    return Position(node);
}

template <class TYPE>
POSITION CNodeList<TYPE>::InsertAfter(POSITION position, TYPE newElement)
{
    CNode* prev = position ? Node(position) : m_pNodeTail;
    CNode* node = NewNode(prev, prev ? prev->pNext : nullptr, newElement);
    if (node) Link(node);
    return Position(node);
}

template <class TYPE>
void CNodeList<TYPE>::RemoveAll()
{
    while (m_pBlocks) {
        CBlock* next = m_pBlocks->pNext;
        HeapFree(GetProcessHeap(), 0, m_pBlocks);
        m_pBlocks = next;
    }
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    m_nCount = 0;
}

template <class TYPE>
POSITION CNodeList<TYPE>::Find(TYPE searchValue, POSITION startAfter) const
{
    CNode* node = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
    while (node && node->data != searchValue) node = node->pNext;
    return Position(node);
}

template <class TYPE>
POSITION CNodeList<TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* node = m_pNodeHead;
    while (nIndex-- > 0) node = node->pNext;
    return Position(node);
}

template <class TYPE>
typename CNodeList<TYPE>::CNode* CNodeList<TYPE>::NewNode(CNode* pPrev, CNode* pNext, TYPE data)
{
    if (!m_pNodeFree && !AddBlock()) return nullptr;
    CNode* node = m_pNodeFree;
    m_pNodeFree = node->pNext;
    node->pPrev = pPrev;
    node->pNext = pNext;
    node->data = data;
    return node;
}

template <class TYPE>
BOOL CNodeList<TYPE>::AddBlock()
{
    SIZE_T bytes = sizeof(CBlock) + static_cast<SIZE_T>(m_nBlockSize) * sizeof(CNode);
    CBlock* block = static_cast<CBlock*>(HeapAlloc(GetProcessHeap(), 0, bytes));
    if (!block) return FALSE;
    block->pNext = m_pBlocks;
    m_pBlocks = block;
    CNode* nodes = block->Nodes();
    for (INT_PTR i = 0; i < m_nBlockSize; ++i) {
        nodes[i].pNext = m_pNodeFree;
        m_pNodeFree = &nodes[i];
    }
    return TRUE;
}

template <class TYPE>
void CNodeList<TYPE>::Link(CNode* node)
{
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node;
    ++m_nCount;
}

template <class TYPE>
TYPE CNodeList<TYPE>::Unlink(CNode* node)
{
    TYPE data = node->data;
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    node->pNext = m_pNodeFree;
    m_pNodeFree = node;
    if (--m_nCount == 0) RemoveAll();
    return data;
}
