// Regions combine on the grid that the edges of both operands cut: every cell
// is wholly inside or outside each operand, so the result is the cells the
// operation keeps, merged back into as few rectangles as the grid allows.
#include "platform/gdi/region.h"

#include <algorithm>

namespace platform::gdi {
namespace {

// Region is a list of rectangles that include their left and top edges but not their right and
// bottom ones. FromRect starts one, and Combine builds a new list from two others by testing grid
// cells with Covers and Keeps. Its output runs in bands from top to bottom, left to right within a
// band, without overlaps. Kind, Contains and Box read that list, and Offset shifts it in place.
bool Keeps(RegionOp op, bool inA, bool inB) {
    switch (op) {
        case RegionOp::And: return inA && inB;
        case RegionOp::Or: return inA || inB;
        case RegionOp::Xor: return inA != inB;
        case RegionOp::Diff: return inA && !inB;
        case RegionOp::Copy: return inA;
    }
    return false;
}

bool Covers(const std::vector<Rect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

void Edges(const std::vector<Rect>& rects, std::vector<int>& xs, std::vector<int>& ys) {
    for (const Rect& r : rects) {
        xs.push_back(r.left);
        xs.push_back(r.right);
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
}

// Sorting comes first because unique drops only neighbouring repeats. A repeated edge left in
// would make cells of no width or height.
void SortUnique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

Region Region::FromRect(const Rect& rect) {
    Region region;
    // An empty or inverted rectangle yields the empty region.
    if (rect.right > rect.left && rect.bottom > rect.top) region.rects_.push_back(rect);
    return region;
}

Region Region::Combine(const Region& a, const Region& b, RegionOp op) {
    if (op == RegionOp::Copy) return a;
    std::vector<int> xs, ys;
    Edges(a.rects_, xs, ys);
    Edges(b.rects_, xs, ys);
    SortUnique(xs);
    SortUnique(ys);
    Region out;
    // Each band of rows becomes runs of kept cells; a band whose runs repeat
    // the band above extends that band's rectangles downwards.
    std::vector<Rect> previous;
    // Written as j + 1 < size because size() - 1 would wrap when both operands are empty.
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        std::vector<Rect> band;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // Testing the top left corner settles the whole cell. Taking {30,5,45,15} out of
            // {0,0,90,36} gives bands at 0, 5 and 15 with one, two and one runs, hence four
            // rectangles.
            if (!Keeps(op, Covers(a.rects_, xs[i], ys[j]), Covers(b.rects_, xs[i], ys[j]))) continue;
            if (!band.empty() && band.back().right == xs[i])
                band.back().right = xs[i + 1];
            else
                band.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1]});
        }
        // Equal sizes and a non-empty band ensure that previous.front() exists. An empty band also
        // empties previous, so rectangles are never stretched across a gap.
        const bool sameRuns =
            !band.empty() && band.size() == previous.size() && previous.front().bottom == ys[j] &&
            std::equal(band.begin(), band.end(), previous.begin(), [](const Rect& x, const Rect& y) {
                return x.left == y.left && x.right == y.right;
            });
        if (sameRuns) {
            // The band above was appended last, so its rectangles are the final band.size()
            // entries of out.
            for (std::size_t k = out.rects_.size() - band.size(); k < out.rects_.size(); ++k)
                out.rects_[k].bottom = ys[j + 1];
            // Keeps previous in step with out; otherwise the bottom test would fail for a third
            // matching band.
            for (Rect& r : previous) r.bottom = ys[j + 1];
        } else {
            out.rects_.insert(out.rects_.end(), band.begin(), band.end());
            previous = std::move(band);
        }
    }
    return out;
}

RegionKind Region::Kind() const {
    // The count is telling because Combine merges: two boxes side by side with equal rows join
    // into one rectangle and report Simple.
    if (rects_.empty()) return RegionKind::Null;
    return rects_.size() == 1 ? RegionKind::Simple : RegionKind::Complex;
}

bool Region::Contains(int x, int y) const { return Covers(rects_, x, y); }

Rect Region::Box() const {
    if (rects_.empty()) return {};
    Rect box = rects_.front();
    for (const Rect& r : rects_) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

void Region::Offset(int dx, int dy) {
    for (Rect& r : rects_) r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace platform::gdi
