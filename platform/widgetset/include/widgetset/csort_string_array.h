#pragma once
// CSortStringArray: a string array that sorts itself.
#include "app/carray.h"

class CSortStringArray : public CStringArray {
public:
    // Sorts by the texts without regard to letter case; texts equal but for
    // case keep their order.
    void Sort();
};
