#include "ovdialogs/object_placement.h"

#include <algorithm>

namespace ovdialogs {

namespace {

constexpr double kLeastGap = 0.2;  // of the printable area's smaller side

bool Inside(const CPoint& p, const CRect& r) { return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom; }

// The smallest gap a new object is put in: a fifth of the area's smaller side.
long LeastGap(const CRect& printable) { return long(kLeastGap * std::min(printable.Width(), printable.Height())); }

// The largest place of the rectangle's proportions, no larger than it, with
// its top-left corner where the area's and the objects' left and top edges
// end, that lies in the printable area and on none of the objects; the
// highest, then leftmost, of the largest. Empty when there is none.
CRect LargestFreePlace(const CRect& rect, const CRect& printable, const std::vector<CRect>& objectBounds) {
    const double aspect = double(rect.Width()) / rect.Height();
    std::vector<long> xs{printable.left}, ys{printable.top};
    for (const CRect& r : objectBounds) {
        xs.push_back(r.right);
        ys.push_back(r.bottom);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    CRect best;
    for (long y : ys)
        for (long x : xs) {
            if (!Inside(CPoint(x, y), printable)) continue;
            long height = std::min({long(rect.Height()), printable.bottom - y, long((printable.right - x) / aspect)});
            for (const CRect& r : objectBounds) {
                if (r.right <= x || r.bottom <= y) continue;
                // The object ends the place where it starts, across or down,
                // whichever leaves the larger place.
                const long across = r.left >= x ? long((r.left - x) / aspect) : 0;
                const long down = r.top >= y ? r.top - y : 0;
                height = std::min(height, std::max(across, down));
            }
            // At its full height the place is the rectangle's own size, which
            // the rounding of the proportions could leave a unit narrower.
            const long width = height == rect.Height() ? rect.Width() : long(height * aspect);
            if (height > best.Height()) best = CRect(x, y, x + width, y + height);
        }
    return best;
}

}  // namespace

CRect NewObjectRect(const CRect& printable, const CRect& objects, double aspect, double fraction) {
    const int w = printable.Width();
    // The fraction is of the area's smaller side, whichever way the label
    // lies: a new text on a wide label is as tall as on the same label
    // standing, not as tall as the label.
    int h = int(std::min(w, printable.Height()) * fraction);
    int width = int(h * aspect);
    if (width > w) {
        width = int(w * fraction);
        h = int(width / aspect);
    }
    CRect rect(printable.left, printable.top, printable.left + width, printable.top + h);
    AdjustObjectRectToFitOnTape(rect, printable, objects, 0.0, true);
    return rect;
}

void AdjustObjectRectToFitOnTape(CRect& rect, const CRect& printable, const CRect& objects, double margin,
                                 bool afterObjects) {
    const double aspect = rect.Height() != 0 ? double(rect.Width()) / rect.Height() : 1.0;
    if (rect.Width() > printable.Width()) {
        rect.right = rect.left + printable.Width();
        rect.bottom = rect.top + int(rect.Width() / aspect);
    } else if (rect.Height() > printable.Height()) {
        rect.bottom = rect.top + printable.Height();
        rect.right = rect.left + int(rect.Height() * aspect);
    }
    if (rect.left < printable.left) rect.OffsetRect(printable.left - rect.left, 0);
    else if (rect.right > printable.right) rect.OffsetRect(printable.right - rect.right, 0);
    if (rect.top < printable.top) rect.OffsetRect(0, printable.top - rect.top);
    else if (rect.bottom > printable.bottom) rect.OffsetRect(0, printable.bottom - rect.bottom);

    const int d = std::min(int(rect.Height() * margin), int(rect.Width() * margin));
    rect.DeflateRect(d, d);

    if (!afterObjects || objects.IsRectEmpty()) return;
    if (printable.Width() < printable.Height()) {
        if (rect.bottom > objects.top) rect.OffsetRect(0, std::max(objects.bottom + d, printable.top) - rect.top);
    } else if (rect.right > objects.left) {
        rect.OffsetRect(std::max(objects.right + d, printable.left) - rect.left, 0);
    }
}

CRect KeepOffObjects(const CRect& rect, const CRect& printable, const std::vector<CRect>& objectBounds) {
    if (rect.Height() <= 0 || rect.Width() <= 0) return rect;
    CRect inside;
    bool clear = inside.IntersectRect(rect, printable) && inside == rect;
    for (const CRect& r : objectBounds) clear = clear && !inside.IntersectRect(rect, r);
    if (clear) return rect;
    // However small the free room, an object there hides none of those
    // placed before; where there is none the caller must make room or say so.
    const CRect free = LargestFreePlace(rect, printable, objectBounds);
    return free.Width() > 0 ? free : CRect();
}

CRect FreeRectAround(const CPoint& p, const CRect& printable, const CRect& objects,
                     const std::vector<CRect>& objectBounds, const CRect& fallback) {
    // The room past the objects is the label's too, on a label of automatic
    // length as well: it keeps its set length beyond them.
    CRect search;
    search.UnionRect(printable, objects);
    if (!Inside(p, search) || objectBounds.empty()) return fallback;

    CRect free = search;
    for (CRect r : objectBounds) {
        r.NormalizeRect();
        // Objects above or below the point limit the gap vertically, those
        // to its left or right horizontally.
        if (r.left <= p.x && p.x <= r.right) {
            if (p.y > r.bottom) free.top = std::max(free.top, r.bottom);
            else if (p.y < r.top) free.bottom = std::min(free.bottom, r.top);
        }
        if (r.top <= p.y && p.y <= r.bottom) {
            if (p.x > r.right) free.left = std::max(free.left, r.right);
            else if (p.x < r.left) free.right = std::min(free.right, r.left);
        }
    }
    // Objects neither in line with the point across nor down may still
    // reach into the gap: it is no free place then.
    CRect common;
    for (CRect r : objectBounds) {
        r.NormalizeRect();
        if (common.IntersectRect(free, r)) return fallback;
    }
    const long least = LeastGap(printable);
    return free.Height() > least && free.Width() > least ? free : fallback;
}

CRect PlaceAboutTouch(const CPoint& p, CSize size, const CRect& printable, const CRect& objects,
                     const std::vector<CRect>& objectBounds) {
    CRect search;
    search.UnionRect(printable, objects);
    const CRect touched(p, CSize(1, 1));
    std::vector<CRect> normalised;
    CRect common;
    for (CRect r : objectBounds) {
        r.NormalizeRect();
        if (common.IntersectRect(r, touched)) return CRect();
        normalised.push_back(r);
    }
    if (!Inside(p, search) || normalised.empty()) return CRect();
    const CRect room = RoomAround(touched, search, normalised);
    const long least = LeastGap(printable);
    if (room.Width() <= least || room.Height() <= least) return CRect();
    return PlacedAbout(touched, CSize(std::min(size.cx, room.Width()), std::min(size.cy, room.Height())), room);
}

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
