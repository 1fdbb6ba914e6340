#include "ovdialogs/object_placement.h"

#include <algorithm>

namespace ovdialogs {

CRect RoomAround(const CRect& object, const CRect& area, const std::vector<CRect>& others) {
    CRect room = area;
    CRect common;
    for (const CRect& r : others) {
        if (common.IntersectRect(r, object) || !common.IntersectRect(r, room)) continue;
        std::vector<CRect> cuts;
        auto cut = [&](LONG RECT::*side, LONG edge) {
            CRect c = room;
            c.*side = edge;
            if (c.left < c.right && c.top < c.bottom) cuts.push_back(c);
        };
        if (r.left >= object.right) cut(&CRect::right, std::min(room.right, r.left));
        if (r.right <= object.left) cut(&CRect::left, std::max(room.left, r.right));
        if (r.top >= object.bottom) cut(&CRect::bottom, std::min(room.bottom, r.top));
        if (r.bottom <= object.top) cut(&CRect::top, std::max(room.top, r.bottom));
        if (cuts.empty()) continue;
        room = *std::max_element(cuts.begin(), cuts.end(), [](const CRect& a, const CRect& b) {
            return double(a.Width()) * a.Height() < double(b.Width()) * b.Height();
        });
    }
    return room;
}

CRect PlacedAbout(const CRect& object, CSize size, const CRect& room) {
    auto start = [](LONG low, LONG high, LONG roomLow, LONG roomHigh, LONG extent) {
        const bool atLow = low <= roomLow, atHigh = high >= roomHigh;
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
    for (int i = 0; i < 16; ++i) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace ovdialogs
