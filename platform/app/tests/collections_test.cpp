// The arrays and lists: element order after each operation, positions that
// stay valid, and indices outside the storage refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/carray.h"
#include "app/clist.h"

namespace {

// Collects the elements from head to tail. GetNext returns the element at pos and moves pos on,
// leaving it null after the last one, which ends the loop; an empty list starts with null and
// gives an empty vector. decay_t strips the reference from what GetHead returns, leaving a type a
// vector can hold.
template <typename List>
std::vector<typename std::decay_t<decltype(std::declval<List&>().GetHead())>> Forward(const List& list) {
    std::vector<std::decay_t<decltype(std::declval<List&>().GetHead())>> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

// The same walk from tail to head, using the links in the other direction.
template <typename List>
std::vector<std::decay_t<decltype(std::declval<List&>().GetHead())>> Backward(const List& list) {
    std::vector<std::decay_t<decltype(std::declval<List&>().GetHead())>> out;
    for (POSITION pos = list.GetTailPosition(); pos;) out.push_back(list.GetPrev(pos));
    return out;
}

// Each operation runs on a fresh list, which is then read from both ends. A link repaired in one
// direction only would pass one walk and fail the other.
TEST(CList, OperationsKeepBothDirectionsInStep) {
    using Op = void (*)(CList<int>&);
    struct Case {
        const char* name;
        Op op;
        std::vector<int> expected;
    };
    // Every case starts from 1 2 3.
    const Case cases[] = {
        {"AddHead", [](CList<int>& l) { l.AddHead(0); }, {0, 1, 2, 3}},
        {"RemoveHead", [](CList<int>& l) { EXPECT_EQ(l.RemoveHead(), 1); }, {2, 3}},
        {"RemoveTail", [](CList<int>& l) { EXPECT_EQ(l.RemoveTail(), 3); }, {1, 2}},
        {"RemoveAt middle", [](CList<int>& l) { l.RemoveAt(l.Find(2)); }, {1, 3}},
        {"RemoveAt head", [](CList<int>& l) { l.RemoveAt(l.GetHeadPosition()); }, {2, 3}},
        {"RemoveAt tail", [](CList<int>& l) { l.RemoveAt(l.GetTailPosition()); }, {1, 2}},
        {"InsertBefore head", [](CList<int>& l) { l.InsertBefore(l.GetHeadPosition(), 9); }, {9, 1, 2, 3}},
        {"InsertAfter middle", [](CList<int>& l) { l.InsertAfter(l.Find(2), 9); }, {1, 2, 9, 3}},
        {"InsertAfter tail", [](CList<int>& l) { l.InsertAfter(l.GetTailPosition(), 9); }, {1, 2, 3, 9}},
        {"InsertBefore null adds at the head", [](CList<int>& l) { l.InsertBefore(nullptr, 9); }, {9, 1, 2, 3}},
        {"SetAt", [](CList<int>& l) { l.SetAt(l.FindIndex(1), 7); }, {1, 7, 3}},
        {"RemoveAll", [](CList<int>& l) { l.RemoveAll(); }, {}},
        {"remove while walking", [](CList<int>& l) {
             for (POSITION pos = l.GetHeadPosition(); pos;) {
                 // GetNext moves pos on before the element is removed, so the position to remove
                 // has to be kept first. From 1 2 3 the walk drops 1, passes over 2 and drops 3,
                 // and pos never refers to a removed element.
                 POSITION here = pos;
                 if (l.GetNext(pos) % 2 == 1) l.RemoveAt(here);
             }
         }, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CList<int> list;
        for (int v : {1, 2, 3}) list.AddTail(v);
        c.op(list);
        EXPECT_EQ(Forward(list), c.expected);
        // The backward walk must give exactly the expected elements in reverse order.
        std::vector<int> reversed(c.expected.rbegin(), c.expected.rend());
        EXPECT_EQ(Backward(list), reversed);
        EXPECT_EQ(list.GetCount(), INT_PTR(c.expected.size()));
    }
}

TEST(CList, FindingAndPositions) {
    CStringList list(10);
    POSITION a = list.AddTail(u"a");
    list.AddTail(CString(u"b"));
    list.AddTail(u"a");
    EXPECT_EQ(list.Find(u"a"), a);
    // The search starts behind the given position, so it skips the first "a" and finds the third
    // element.
    POSITION second = list.Find(u"a", a);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, a);
    EXPECT_EQ(list.Find(u"z"), nullptr);
    EXPECT_EQ(list.FindIndex(1), list.Find(u"b"));
    // Three elements have the indices 0 to 2. An index outside them gives a null position here,
    // while taking an element from an empty list throws.
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    list.AddHead(u"first");  // a position stays valid while other elements come and go
    // Removes the second "a", so the position held in second must not be used from here on. The
    // list is now first, a, b.
    list.RemoveTail();
    EXPECT_EQ(list.GetAt(a), u"a");
    EXPECT_EQ(list.GetHead(), u"first");

    CStringList more;
    // Given a pointer to a list, AddTail appends all elements of that list in order.
    more.AddTail(&list);
    EXPECT_EQ(Forward(more), (std::vector<CString>{u"first", u"a", u"b"}));

    CList<int> empty;
    EXPECT_THROW(empty.RemoveHead(), std::out_of_range);
    EXPECT_THROW(empty.GetTail(), std::out_of_range);
    EXPECT_EQ(empty.GetHeadPosition(), nullptr);

    int x = 1, y = 2;
    CTypedPtrList<CPtrList, int*> pointers;
    // The list holds addresses, not numbers. y goes in front of x, so the head points to 2, and
    // Find compares addresses and finds &x at the tail.
    pointers.AddTail(&x);
    pointers.AddHead(&y);
    EXPECT_EQ(*pointers.GetHead(), 2);
    EXPECT_EQ(pointers.Find(&x), pointers.GetTailPosition());
}

TEST(CArray, OperationsAsTables) {
    using Op = void (*)(CArray<int>&);
    // InsertAt past the end fills the gap: index 5 on three elements puts zeros at 3 and 4 before
    // the 9. When the array's own a[2] is inserted at the front, the value 3 must survive the
    // shifting of the elements, giving 3 3 1 2 3. SetSize(5, 10) makes five elements; the second
    // argument does not count towards the size.
    struct Case {
        const char* name;
        Op op;
        std::vector<int> expected;
    };
    // Every case starts from 1 2 3.
    const Case cases[] = {
        {"Add returns the index", [](CArray<int>& a) { EXPECT_EQ(a.Add(4), 3); }, {1, 2, 3, 4}},
        {"InsertAt", [](CArray<int>& a) { a.InsertAt(1, 9, 2); }, {1, 9, 9, 2, 3}},
        {"InsertAt the end", [](CArray<int>& a) { a.InsertAt(3, 9); }, {1, 2, 3, 9}},
        {"InsertAt past the end", [](CArray<int>& a) { a.InsertAt(5, 9); }, {1, 2, 3, 0, 0, 9}},
        {"InsertAt of its own element", [](CArray<int>& a) { a.InsertAt(0, a[2], 2); }, {3, 3, 1, 2, 3}},
        {"RemoveAt", [](CArray<int>& a) { a.RemoveAt(0, 2); }, {3}},
        {"SetAt", [](CArray<int>& a) { a.SetAt(2, 7); }, {1, 2, 7}},
        {"SetAtGrow", [](CArray<int>& a) { a.SetAtGrow(4, 5); }, {1, 2, 3, 0, 5}},
        {"SetSize shrinks", [](CArray<int>& a) { a.SetSize(1); }, {1}},
        {"SetSize grows with zeros", [](CArray<int>& a) { a.SetSize(5, 10); }, {1, 2, 3, 0, 0}},
        {"Append", [](CArray<int>& a) { CArray<int> b; b.Add(8); EXPECT_EQ(a.Append(b), 3); }, {1, 2, 3, 8}},
        {"Copy", [](CArray<int>& a) { CArray<int> b; b.Add(8); a.Copy(b); }, {8}},
        {"RemoveAll", [](CArray<int>& a) { a.RemoveAll(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CArray<int> array;
        for (int v : {1, 2, 3}) array.Add(v);
        c.op(array);
        std::vector<int> got(array.begin(), array.end());
        EXPECT_EQ(got, c.expected);
        // The upper bound is the last valid index, so it is -1 for the array that RemoveAll
        // emptied.
        EXPECT_EQ(array.GetUpperBound(), INT_PTR(c.expected.size()) - 1);
    }
}

TEST(CArray, OutsideIndicesAreRefused) {
    CStringArray strings;
    strings.Add(u"one");
    strings.Add(CString(u"two"));
    EXPECT_EQ(strings[1], u"two");
    EXPECT_THROW(strings.GetAt(2), std::out_of_range);
    EXPECT_THROW(strings.SetAt(-1, u"x"), std::out_of_range);
    // Index 1 exists, but two elements from there would reach index 2, past the end. The whole
    // call is refused, and the size checked below shows that nothing was removed.
    EXPECT_THROW(strings.RemoveAt(1, 2), std::out_of_range);
    EXPECT_THROW(strings.InsertAt(-1, u"x"), std::out_of_range);
    EXPECT_EQ(strings.GetSize(), 2);

    // The typed array gives the element back as const char* without a cast. It holds pointers, so
    // what they point to must outlive it, as a string literal does.
    CTypedPtrArray<CPtrArray, const char*> names;
    names.Add("a");
    EXPECT_STREQ(names[0], "a");
}

}  // namespace
