#pragma once
// The framework's doubly linked lists: CList<T>, the pointer list, the typed
// pointer list and CStringList. A POSITION names an element and stays valid
// until that element is removed; GetNext and GetPrev return the element and
// move the position on (to null past the end).
//
//   POSITION pos = list.GetHeadPosition();
//   while (pos) Use(list.GetNext(pos));
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "app/cstring.h"
#include "app/win_types.h"

struct POSITION__;
using POSITION = POSITION__*;

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList {
public:
    // The block size is accepted for the callers' sake; nodes are allocated one by one.
    explicit CList(INT_PTR blockSize = 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return count_; }
    INT_PTR GetSize() const { return count_; }
    BOOL IsEmpty() const { return count_ == 0; }

    TYPE& GetHead() { return Checked(head_)->value; }
    const TYPE& GetHead() const { return Checked(head_)->value; }
    TYPE& GetTail() { return Checked(tail_)->value; }
    const TYPE& GetTail() const { return Checked(tail_)->value; }
    POSITION GetHeadPosition() const { return ToPosition(head_); }
    POSITION GetTailPosition() const { return ToPosition(tail_); }

    TYPE& GetNext(POSITION& pos) {
        Node* node = Checked(FromPosition(pos));
        pos = ToPosition(node->next);
        return node->value;
    }
    const TYPE& GetNext(POSITION& pos) const { return const_cast<CList*>(this)->GetNext(pos); }
    TYPE& GetPrev(POSITION& pos) {
        Node* node = Checked(FromPosition(pos));
        pos = ToPosition(node->prev);
        return node->value;
    }
    const TYPE& GetPrev(POSITION& pos) const { return const_cast<CList*>(this)->GetPrev(pos); }
    TYPE& GetAt(POSITION pos) { return Checked(FromPosition(pos))->value; }
    const TYPE& GetAt(POSITION pos) const { return Checked(FromPosition(pos))->value; }
    void SetAt(POSITION pos, ARG_TYPE value) { Checked(FromPosition(pos))->value = value; }

    POSITION AddHead(ARG_TYPE value) { return ToPosition(Link(new Node{value}, nullptr, head_)); }
    POSITION AddTail(ARG_TYPE value) { return ToPosition(Link(new Node{value}, tail_, nullptr)); }
    void AddTail(const CList* other) {
        for (Node* n = other->head_; n; n = n->next) AddTail(n->value);
    }
    POSITION InsertBefore(POSITION pos, ARG_TYPE value) {
        if (!pos) return AddHead(value);
        Node* at = FromPosition(pos);
        return ToPosition(Link(new Node{value}, at->prev, at));
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE value) {
        if (!pos) return AddTail(value);
        Node* at = FromPosition(pos);
        return ToPosition(Link(new Node{value}, at, at->next));
    }

    TYPE RemoveHead() { return Unlink(Checked(head_)); }
    TYPE RemoveTail() { return Unlink(Checked(tail_)); }
    void RemoveAt(POSITION pos) { Unlink(Checked(FromPosition(pos))); }
    void RemoveAll() {
        while (head_) Unlink(head_);
    }

    // The first element equal to the value after `startAfter` (null: from
    // the head), or null.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
        for (Node* n = startAfter ? FromPosition(startAfter)->next : head_; n; n = n->next) {
            if (n->value == value) return ToPosition(n);
        }
        return nullptr;
    }
    // The element at a zero-based index, or null.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0) return nullptr;
        Node* n = head_;
        while (n && index-- > 0) n = n->next;
        return ToPosition(n);
    }

private:
    struct Node {
        TYPE value;
        Node* prev = nullptr;
        Node* next = nullptr;
    };
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* FromPosition(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static Node* Checked(Node* node) {
        if (!node) throw std::out_of_range("CList: no element there");
        return node;
    }
    Node* Link(Node* node, Node* prev, Node* next) {
        node->prev = prev;
        node->next = next;
        (prev ? prev->next : head_) = node;
        (next ? next->prev : tail_) = node;
        ++count_;
        return node;
    }
    TYPE Unlink(Node* node) {
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
        --count_;
        TYPE value = std::move(node->value);
        delete node;
        return value;
    }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    INT_PTR count_ = 0;
};

class CStringList : public CList<CString, const CString&> {
public:
    explicit CStringList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

class CPtrList : public CList<void*, void*> {
public:
    explicit CPtrList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

// A list of pointers of one type; BASE_CLASS names the untyped list it
// stands for and is otherwise unused.
template <typename BASE_CLASS, typename TYPE>
class CTypedPtrList : public CList<TYPE, TYPE> {
public:
    explicit CTypedPtrList(INT_PTR blockSize = 10) : CList<TYPE, TYPE>(blockSize) {}
};
