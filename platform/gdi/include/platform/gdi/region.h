#pragma once
// A region: a set of pixels kept as disjoint rectangles. Window contexts clip
// to the visible part of their window with one, and callers combine their own
// to clip further.
//
//   Region visible = Region::FromRect({0, 0, 800, 480});
//   visible = Region::Combine(visible, Region::FromRect(popup), RegionOp::Diff);
#include <vector>

#include "platform/gdi/types.h"

namespace platform::gdi {

enum class RegionOp { And, Or, Xor, Diff, Copy };
// What a region holds: nothing, one rectangle or more.
enum class RegionKind { Error = 0, Null = 1, Simple = 2, Complex = 3 };

class Region {
public:
    Region() = default;
    // The pixels of the rectangle; empty when it has no area.
    static Region FromRect(const Rect& rect);
    // The pixels that `op` keeps of `a` and `b` (Copy keeps `a`).
    static Region Combine(const Region& a, const Region& b, RegionOp op);

    bool IsEmpty() const { return rects_.empty(); }
    RegionKind Kind() const;
    bool Contains(int x, int y) const;
    // The smallest rectangle holding every pixel; all zero when empty.
    Rect Box() const;
    void Offset(int dx, int dy);
    // Disjoint rectangles, sorted by top then left.
    const std::vector<Rect>& Rects() const { return rects_; }
    friend bool operator==(const Region&, const Region&) = default;

private:
    std::vector<Rect> rects_;
};

}  // namespace platform::gdi
