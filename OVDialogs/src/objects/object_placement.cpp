/*
 * Geometry for resizing an object within a room: one function places the new box, the other finds
 * the largest enlargement that fits.
 */
#include "ovdialogs/object_placement.h"

#include <algorithm>

namespace ovdialogs {

CRect PlacedAbout(const CRect& object, CSize size, const CRect& room) {
    auto start = [](LONG low, LONG high, LONG roomLow, LONG roomHigh, LONG extent) {
        const bool atLow = low <= roomLow, atHigh = high >= roomHigh;
        // One touched edge stays put; with neither or both touched the middle does: 20 to 40 in a
        // room 0 to 100, resized to 30, starts at 15.
        const LONG s = atLow == atHigh ? (low + high - extent) / 2 : atLow ? low : high - extent;
        return std::max(std::min(s, roomHigh - extent), roomLow);
    };
    const CPoint at(start(object.left, object.right, room.left, room.right, size.cx),
                    start(object.top, object.bottom, room.top, room.bottom, size.cy));
    return CRect(at, size);
}

double LargestStepWithin(double factor, const std::function<CSize(double)>& sizeAt, CSize room) {
    auto fits = [&](double f) {
        const CSize size = sizeAt(f);
        return size.cx <= room.cx && size.cy <= room.cy;
    };
    if (factor <= 1.0 || fits(factor)) return factor;
    double low = 1.0, high = factor;
    // Sixteen halvings narrow the gap; where no tried step fits, low stays 1.0.
    for (int i = 0; i < 16; ++i) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace ovdialogs
