#include <gtest/gtest.h>
#include "CObList.h"
#include "CPtrArray.h"
#include "CPtrList.h"

#include <vector>

namespace {

void* P(INT_PTR value) { return reinterpret_cast<void*>(value); }

std::vector<INT_PTR> Forward(const CPtrList& list)
{
    std::vector<INT_PTR> values;
    for (POSITION pos = list.GetHeadPosition(); pos;) values.push_back(reinterpret_cast<INT_PTR>(list.GetNext(pos)));
    return values;
}

std::vector<INT_PTR> Backward(const CPtrList& list)
{
    std::vector<INT_PTR> values;
    for (POSITION pos = list.GetTailPosition(); pos;) values.push_back(reinterpret_cast<INT_PTR>(list.GetPrev(pos)));
    return values;
}

void ExpectOrder(const CPtrList& list, std::vector<INT_PTR> want)
{
    EXPECT_EQ(want, Forward(list));
    std::vector<INT_PTR> reversed(want.rbegin(), want.rend());
    EXPECT_EQ(reversed, Backward(list));
    EXPECT_EQ(static_cast<INT_PTR>(want.size()), list.GetCount());
    EXPECT_EQ(want.empty(), list.IsEmpty() != FALSE);
}

std::vector<INT_PTR> Contents(const CPtrArray& array)
{
    std::vector<INT_PTR> values;
    for (INT_PTR i = 0; i < array.GetSize(); ++i) values.push_back(reinterpret_cast<INT_PTR>(array[i]));
    return values;
}

struct Counted : CObject
{
    explicit Counted(int* alive) : m_alive(alive) { ++*m_alive; }
    ~Counted() override { --*m_alive; }
    int* m_alive;
};

} // namespace

// A block size of 2 spreads the nodes over several blocks, so reuse and block release show.
TEST(CPtrList, PositionsStayValidAcrossInsertsAndRemovesInTheMiddle)
{
    CPtrList list(2);
    POSITION one = list.AddTail(P(1));
    POSITION three = list.AddTail(P(3));
    POSITION zero = list.AddHead(P(0));
    POSITION two = list.InsertBefore(three, P(2));
    POSITION four = list.InsertAfter(three, P(4));
    ExpectOrder(list, { 0, 1, 2, 3, 4 });

    list.RemoveAt(two);
    list.RemoveAt(zero);
    ExpectOrder(list, { 1, 3, 4 });
    list.InsertAfter(one, P(5));  // reuses a freed node
    list.InsertBefore(four, P(6));
    ExpectOrder(list, { 1, 5, 3, 6, 4 });
    EXPECT_EQ(P(1), list.GetAt(one));
    EXPECT_EQ(P(3), list.GetAt(three));
    EXPECT_EQ(P(4), list.GetAt(four));

    list.SetAt(three, P(7));
    POSITION walk = one;
    list.GetNext(walk) = P(8);  // GetNext hands out the element itself
    ExpectOrder(list, { 8, 5, 7, 6, 4 });
    EXPECT_EQ(P(4), list.RemoveTail());
    EXPECT_EQ(P(8), list.RemoveHead());
    EXPECT_EQ(P(5), list.GetHead());
    EXPECT_EQ(P(6), list.GetTail());
    ExpectOrder(list, { 5, 7, 6 });
}

TEST(CPtrList, EndsEmptyAndRefills)
{
    CPtrList list(3);
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_EQ(nullptr, list.GetTailPosition());
    EXPECT_EQ(nullptr, list.RemoveHead());
    EXPECT_EQ(nullptr, list.RemoveTail());
    for (INT_PTR i = 0; i < 10; ++i) list.AddTail(P(i));
    for (INT_PTR i = 0; i < 10; ++i) EXPECT_EQ(P(i), list.RemoveHead());
    ExpectOrder(list, {});
    list.InsertBefore(nullptr, P(2));  // NULL means the head...
    list.InsertAfter(nullptr, P(3));   // ...or the tail
    list.InsertBefore(nullptr, P(1));
    ExpectOrder(list, { 1, 2, 3 });
    list.RemoveAll();
    ExpectOrder(list, {});
    list.AddHead(P(9));
    ExpectOrder(list, { 9 });
}

TEST(CPtrList, FindAndFindIndex)
{
    CPtrList list;
    for (INT_PTR value : { 4, 7, 4, 9 }) list.AddTail(P(value));
    POSITION first = list.Find(P(4));
    POSITION second = list.Find(P(4), first);
    EXPECT_EQ(list.GetHeadPosition(), first);
    EXPECT_EQ(list.FindIndex(2), second);
    EXPECT_EQ(nullptr, list.Find(P(4), second));
    EXPECT_EQ(nullptr, list.Find(P(5)));
    EXPECT_EQ(list.GetTailPosition(), list.FindIndex(3));
    EXPECT_EQ(nullptr, list.FindIndex(4));
    EXPECT_EQ(nullptr, list.FindIndex(-1));
}

TEST(CObList, UnlinksWithoutDeletingAndKnowsItsClass)
{
    int alive = 0;
    Counted a(&alive), b(&alive);
    {
        CObList list(10);
        list.AddTail(&a);
        list.AddHead(&b);
        EXPECT_EQ(&b, list.GetHead());
        EXPECT_EQ(list.GetTailPosition(), list.Find(&a));
        EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObList)));
        EXPECT_FALSE(list.IsKindOf(RUNTIME_CLASS(CPtrList)));
        list.RemoveAll();
        list.AddTail(&a);
    }
    EXPECT_EQ(2, alive);
}

TEST(CPtrArray, GrowsAndKeepsItsContents)
{
    CPtrArray array;
    EXPECT_TRUE(array.IsEmpty());
    for (INT_PTR i = 0; i < 1000; ++i) EXPECT_EQ(i, array.Add(P(i)));
    EXPECT_EQ(1000, array.GetCount());
    EXPECT_EQ(999, array.GetUpperBound());
    for (INT_PTR i = 0; i < 1000; ++i) ASSERT_EQ(P(i), array.GetAt(i));
    EXPECT_EQ(nullptr, array.GetAt(1000));
    EXPECT_EQ(nullptr, array.GetAt(-1));
    array.RemoveAll();
    EXPECT_EQ(0, array.GetSize());
}

TEST(CPtrArray, InsertsAndRemovesInPlace)
{
    CPtrArray array;
    for (INT_PTR value : { 1, 2, 3 }) array.Add(P(value));
    array.InsertAt(1, P(9), 2);
    EXPECT_EQ((std::vector<INT_PTR>{ 1, 9, 9, 2, 3 }), Contents(array));
    array.InsertAt(5, P(4));
    array.InsertAt(0, P(0));
    EXPECT_EQ((std::vector<INT_PTR>{ 0, 1, 9, 9, 2, 3, 4 }), Contents(array));
    array.RemoveAt(2, 2);
    EXPECT_EQ((std::vector<INT_PTR>{ 0, 1, 2, 3, 4 }), Contents(array));
    array.RemoveAt(3, 10);  // the count is clamped to the end
    array.RemoveAt(7);      // out of range: nothing
    EXPECT_EQ((std::vector<INT_PTR>{ 0, 1, 2 }), Contents(array));
    array.InsertAt(5, P(6));  // past the end: the gap is filled with NULL
    array.SetAtGrow(7, P(8));
    EXPECT_EQ((std::vector<INT_PTR>{ 0, 1, 2, 0, 0, 6, 0, 8 }), Contents(array));
    array.SetSize(2);
    array.SetSize(4);
    array.ElementAt(3) = P(5);
    EXPECT_EQ((std::vector<INT_PTR>{ 0, 1, 0, 5 }), Contents(array));
}
