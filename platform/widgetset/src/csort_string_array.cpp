/*
 * Sorts an array's strings without regard to case, through a copy.
 */
#include "widgetset/csort_string_array.h"

#include <algorithm>
#include <vector>

void CSortStringArray::Sort() {
    std::vector<CString> items(GetData(), GetData() + GetSize());
    // Strings differing only in case keep their order: b, B, A gives A, b, B.
    std::stable_sort(items.begin(), items.end(),
                     [](const CString& a, const CString& b) { return a.CompareNoCase(b.GetString()) < 0; });
    for (INT_PTR i = 0; i < GetSize(); ++i) SetAt(i, items[std::size_t(i)]);
}
