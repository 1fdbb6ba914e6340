#pragma once
// The framework's arrays over std::vector: CArray<T>, the typed pointer
// array, the pointer array and CStringArray. Indices are INT_PTR as the
// callers write them; an index outside the array throws std::out_of_range
// (a fault of the caller, caught by the framework's guard around the main
// dialog), never reads or writes past the storage.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/cstring.h"
#include "app/win_types.h"

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;

    INT_PTR GetSize() const { return INT_PTR(items_.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return items_.empty(); }
    // New elements are value-initialised (0 for numbers and pointers); growBy
    // is accepted for the callers' sake, the vector grows as it likes.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) { items_.resize(newSize > 0 ? std::size_t(newSize) : 0); }
    void FreeExtra() { items_.shrink_to_fit(); }
    void RemoveAll() { items_.clear(); }

    const TYPE& GetAt(INT_PTR index) const { return items_.at(std::size_t(index)); }
    TYPE& GetAt(INT_PTR index) { return items_.at(std::size_t(index)); }
    TYPE& ElementAt(INT_PTR index) { return items_.at(std::size_t(index)); }
    void SetAt(INT_PTR index, ARG_TYPE value) { items_.at(std::size_t(index)) = value; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }
    const TYPE* GetData() const { return items_.data(); }
    TYPE* GetData() { return items_.data(); }

    // Sets the element, growing the array to hold it.
    void SetAtGrow(INT_PTR index, ARG_TYPE value) {
        if (index < 0) throw std::out_of_range("CArray::SetAtGrow");
        if (std::size_t(index) >= items_.size()) items_.resize(std::size_t(index) + 1);
        items_[std::size_t(index)] = value;
    }
    // Returns the index of the new element.
    INT_PTR Add(ARG_TYPE value) {
        items_.push_back(value);
        return GetUpperBound();
    }
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& other) {
        INT_PTR first = GetSize();
        items_.insert(items_.end(), other.items_.begin(), other.items_.end());
        return first;
    }
    void Copy(const CArray& other) { items_ = other.items_; }
    // Inserts `count` copies at the index; an index past the end grows the
    // array up to it first.
    void InsertAt(INT_PTR index, ARG_TYPE value, INT_PTR count = 1) {
        if (index < 0 || count < 0) throw std::out_of_range("CArray::InsertAt");
        if (std::size_t(index) > items_.size()) items_.resize(std::size_t(index));
        TYPE copy = value;  // the value may be an element of this array
        items_.insert(items_.begin() + index, std::size_t(count), copy);
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || std::size_t(index + count) > items_.size()) throw std::out_of_range("CArray::RemoveAt");
        items_.erase(items_.begin() + index, items_.begin() + index + count);
    }

    // For range-for in our own code.
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<TYPE> items_;
};

class CStringArray : public CArray<CString, const CString&> {};
class CPtrArray : public CArray<void*, void*> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CDWordArray : public CArray<DWORD, DWORD> {};

// An array of pointers of one type; BASE_CLASS names the untyped array it
// stands for and is otherwise unused.
template <typename BASE_CLASS, typename TYPE>
class CTypedPtrArray : public CArray<TYPE, TYPE> {};
