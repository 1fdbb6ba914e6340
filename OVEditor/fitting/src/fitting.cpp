#include "fitting/fitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <set>

namespace fitting {

namespace {

bool Inside(const CRect& r, const CRect& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

bool Holds(CSize room, CSize size) { return size.cx <= room.cx && size.cy <= room.cy; }

// All that an object takes of the label: its box and its ink.
CRect Extent(const CRect& box, const CRect& ink) {
    CRect extent = box;
    extent.NormalizeRect();
    if (ink.Width() > 0 && ink.Height() > 0) extent.UnionRect(extent, ink);
    return extent;
}
CRect Extent(const Object& o) { return Extent(o.box, o.ink); }

// A look where its box starts at the origin: its extent, whose top left may
// lie left of or above the box where ink stands out of it.
CRect Extent(const Look& look) { return Extent(CRect(CPoint(0, 0), look.box), look.ink); }

// The look cut to a room where its box may be cut (a barcode's bars), else
// as it is; nullopt when not even its least box and its ink lie in the room.
std::optional<Look> CutTo(const Look& look, CSize room) {
    const CRect extent = Extent(look);
    const CSize least(look.least.cx + extent.Width() - look.box.cx, look.least.cy + extent.Height() - look.box.cy);
    if (!Holds(room, least)) return std::nullopt;
    Look cut = look;
    cut.box = CSize(std::max(look.least.cx, std::min(look.box.cx, room.cx - (extent.Width() - look.box.cx))),
                    std::max(look.least.cy, std::min(look.box.cy, room.cy - (extent.Height() - look.box.cy))));
    if (cut.box != look.box) cut.ink = CRect(CPoint(0, 0), cut.box);
    return cut;
}

// An object's looks, each asked of the caller once: a search asks a few
// of many sizes.
class Looks {
public:
    explicit Looks(const Sizes& sizes) : sizes_(sizes) {}
    const Look& At(int n) {
        for (const auto& [size, look] : asked_)
            if (size == n) return look;
        return asked_.emplace_back(n, sizes_.look(n)).second;
    }
    // The largest size from `low` to `high` that the room holds, cut to it.
    std::optional<std::pair<int, Look>> LargestIn(int low, int high, CSize room) {
        const int n = LargestThatFits(low, high, [&](int i) { return CutTo(At(i), room).has_value(); });
        if (n < low) return std::nullopt;
        return std::pair(n, *CutTo(At(n), room));
    }

private:
    const Sizes& sizes_;
    std::deque<std::pair<int, Look>> asked_;
};

// What another object keeps of the label: its footprint, which nothing may
// lie on, and the room kept clear about it.
struct Obstacle {
    CRect footprint, kept;
};

// The others as obstacles, each keeping the room kept clear about it
// (KeptClear) or, where `keepClear` is false, its footprint alone.
std::vector<Obstacle> Obstacles(const std::vector<Object>& objects, std::size_t except, bool keepClear = true) {
    std::vector<Obstacle> obstacles;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (i != except) obstacles.push_back({Footprint(objects[i]), keepClear ? KeptClear(objects[i]) : Footprint(objects[i])});
    return obstacles;
}

// The area less the obstacles, each cut off at its side facing the seed
// (where two sides face it, the one leaving the larger room), as clear of it
// as it keeps, or as the seed already is where the seed lies within that.
// One the seed lies on is not counted: the room cannot leave it out.
CRect RoomAround(const CRect& seed, const CRect& area, const std::vector<Obstacle>& obstacles) {
    CRect room = area;
    CRect common;
    for (const auto& [r, kept] : obstacles) {
        if (common.IntersectRect(r, seed) || !common.IntersectRect(kept, room)) continue;
        // The clear room the seed lies within is kept only as far as the
        // seed keeps it.
        CRect wide = kept;
        if (common.IntersectRect(kept, seed)) {
            if (r.left >= seed.right) wide.left = std::max(wide.left, seed.right);
            if (r.right <= seed.left) wide.right = std::min(wide.right, seed.left);
            if (r.top >= seed.bottom) wide.top = std::max(wide.top, seed.bottom);
            if (r.bottom <= seed.top) wide.bottom = std::min(wide.bottom, seed.top);
        }
        CRect best;
        double bestArea = -1;
        auto cut = [&](LONG RECT::*side, LONG edge) {
            CRect c = room;
            c.*side = edge;
            const double a = c.left < c.right && c.top < c.bottom ? double(c.Width()) * c.Height() : 0;
            if (a > bestArea) bestArea = a, best = c;
        };
        if (wide.left >= seed.right) cut(&CRect::right, std::min(room.right, wide.left));
        if (wide.right <= seed.left) cut(&CRect::left, std::max(room.left, wide.right));
        if (wide.top >= seed.bottom) cut(&CRect::bottom, std::min(room.bottom, wide.top));
        if (wide.bottom <= seed.top) cut(&CRect::top, std::max(room.top, wide.bottom));
        room = bestArea > 0 ? best : CRect();
        if (room.IsRectEmpty()) return CRect();
    }
    return room;
}

// A rectangle of `size` put where `at` stands in the room: on each axis kept
// at the one edge of the room it touches, else about its middle; then moved
// into the room as far as the size lets it.
CRect PlacedAbout(const CRect& at, CSize size, const CRect& room) {
    auto start = [](LONG low, LONG high, LONG roomLow, LONG roomHigh, LONG extent) {
        const bool atLow = low <= roomLow, atHigh = high >= roomHigh;
        const LONG s = atLow == atHigh ? (low + high - extent) / 2 : atLow ? low : high - extent;
        return std::max(std::min(s, roomHigh - extent), roomLow);
    };
    return CRect(CPoint(start(at.left, at.right, room.left, room.right, size.cx),
                        start(at.top, at.bottom, room.top, room.bottom, size.cy)),
                 size);
}

// The placement of an object whose look's extent is put at `extent`.
Placement PlacementOf(int id, int size, const Look& look, const CRect& extent, long wrap = 0) {
    const CPoint offset = -Extent(look).TopLeft();
    return Placement{id, CRect(extent.TopLeft() + offset, look.box), size, wrap};
}

// Every free room of the area: one about each corner where the area's and
// the objects' near edges meet, in order from the top left.
std::vector<CRect> FreeRooms(const CRect& area, const std::vector<Object>& objects) {
    const std::vector<Obstacle> obstacles = Obstacles(objects, objects.size());
    std::vector<long> xs{area.left}, ys{area.top};
    for (const Obstacle& o : obstacles) {
        xs.push_back(o.kept.right);
        ys.push_back(o.kept.bottom);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    std::vector<CRect> rooms;
    std::set<std::array<long, 4>> seen;
    for (long y : ys)
        for (long x : xs) {
            const CPoint p(x, y);
            if (!area.PtInRect(p)) continue;
            const CRect seed(p, CSize(1, 1));
            CRect common;
            if (std::any_of(obstacles.begin(), obstacles.end(),
                            [&](const Obstacle& o) { return common.IntersectRect(o.kept, seed); }))
                continue;
            const CRect room = RoomAround(seed, area, obstacles);
            if (!room.IsRectEmpty() && seen.insert({room.left, room.top, room.right, room.bottom}).second)
                rooms.push_back(room);
        }
    return rooms;
}

// Whether one object lay, and lies, clear of another on a side of it: the
// arrangement a layout keeps.
bool KeepsSides(const CRect& a, const CRect& b, const CRect& aNow, const CRect& bNow) {
    return (a.right > b.left || aNow.right <= bNow.left) && (b.right > a.left || bNow.right <= aNow.left) &&
           (a.bottom > b.top || aNow.bottom <= bNow.top) && (b.bottom > a.top || bNow.bottom <= aNow.top);
}

// The objects a layout leaves off the area, over one they lay apart from,
// or on another side of one than they lay.
std::vector<int> Unkept(const std::vector<Object>& objects, const std::vector<Object>& after, const CRect& area) {
    std::vector<int> unkept;
    for (std::size_t i = 0; i < after.size(); ++i) {
        bool kept = Inside(Extent(after[i]), area);
        for (std::size_t j = 0; j < after.size() && kept; ++j)
            kept = j == i || ((LieOver(Footprint(objects[i]), Footprint(objects[j])) ||
                               !LieOver(Footprint(after[i]), Footprint(after[j]))) &&
                              KeepsSides(Extent(objects[i]), Extent(objects[j]), Extent(after[i]), Extent(after[j])));
        if (!kept) unkept.push_back(after[i].id);
    }
    return unkept;
}

Object Moved(Object o, const Placement& p, const Look& look) {
    o.ink = look.ink + p.box.TopLeft();
    o.box = p.box;
    return o;
}

CSize ShiftInto(const CRect& r, const CRect& area) {
    CSize shift(0, 0);
    if (r.left < area.left) shift.cx = area.left - r.left;
    if (r.right > area.right) shift.cx = area.right - r.right;
    if (r.top < area.top) shift.cy = area.top - r.top;
    if (r.bottom > area.bottom) shift.cy = area.bottom - r.bottom;
    return shift;
}

// Each object that lies off the area moved onto it by as much as it lies
// off, the rest left; nullopt where that is not enough.
std::optional<Answer> ShiftInto(const std::vector<Object>& objects, const CRect& area) {
    std::vector<Object> after = objects;
    Answer answer;
    for (Object& o : after) {
        const CRect extent = Extent(o);
        if (!Holds(area.Size(), extent.Size())) return std::nullopt;
        const CSize shift = ShiftInto(extent, area);
        if (shift.cx == 0 && shift.cy == 0) continue;
        o.box += shift;
        o.ink += shift;
        answer.placements.push_back(Placement{o.id, o.box, o.sizes.current, 0});
    }
    if (!Unkept(objects, after, area).empty()) return std::nullopt;
    return answer;
}

// The map of one axis of the objects onto the area's: moved where the area
// is long enough, else shrunk piece by piece between the objects' edges.
// Where `keepNeeds`, each piece keeps the part of its length the objects
// over it need (a barcode its least length: its size is what scans) and
// the pieces give up the rest alike, as far as that is enough; else every
// piece shrinks alike.
class AxisMap {
public:
    // One object's extent on the axis and the part of it it needs, 0 to 1.
    struct Span {
        long low, high;
        double need;
    };
    AxisMap(const std::vector<Span>& spans, long areaLow, long areaHigh, bool keepNeeds) {
        long low = spans.front().low, high = spans.front().high;
        for (const Span& s : spans) low = std::min(low, s.low), high = std::max(high, s.high);
        const long room = areaHigh - areaLow;
        if (high - low <= room) {
            const long start = std::clamp(low, areaLow, areaHigh - (high - low));
            points_ = {{low, double(start)}, {high, double(start + high - low)}};
            return;
        }
        std::vector<long> edges;
        for (const Span& s : spans) edges.insert(edges.end(), {s.low, s.high});
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        std::vector<double> needs(edges.size(), 0.0);  // needs[k]: of the piece ending at edges[k]
        double needed = 0;
        for (std::size_t k = 1; k < edges.size() && keepNeeds; ++k) {
            for (const Span& s : spans)
                if (s.low <= edges[k - 1] && edges[k] <= s.high) needs[k] = std::max(needs[k], s.need);
            needed += needs[k] * (edges[k] - edges[k - 1]);
        }
        // Of what each piece does not need, the part that is kept.
        double kept = (room - needed) / (high - low - needed);
        if (kept < 0 || !std::isfinite(kept)) {
            std::fill(needs.begin(), needs.end(), 0.0);
            kept = double(room) / (high - low);
        }
        double to = areaLow;
        points_.push_back({edges.front(), to});
        for (std::size_t k = 1; k < edges.size(); ++k) {
            to += (edges[k] - edges[k - 1]) * (needs[k] + (1 - needs[k]) * kept);
            points_.push_back({edges[k], to});
        }
    }
    long operator()(long v) const {
        auto after = std::lower_bound(points_.begin(), points_.end(), v,
                                      [](const std::pair<long, double>& p, long x) { return p.first < x; });
        if (after == points_.end()) after = std::prev(points_.end());
        if (after == points_.begin()) after = std::next(after);
        const auto& [x1, y1] = *after;
        const auto& [x0, y0] = *std::prev(after);
        return x1 == x0 ? long(std::floor(y0)) : long(std::floor(y0 + (v - x0) * (y1 - y0) / double(x1 - x0)));
    }

private:
    std::vector<std::pair<long, double>> points_;  // an edge and where it goes, in order
};

}  // namespace

CRect Footprint(const Object& object) {
    CRect r = object.kind == Kind::kText && object.ink.Width() > 0 && object.ink.Height() > 0 ? object.ink : object.box;
    r.NormalizeRect();
    return r;
}

CRect KeptClear(const Object& object) {
    CRect r = Footprint(object);
    r.InflateRect(object.clear.cx, object.clear.cy);
    return r;
}

bool LieOver(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool LiesIn(const Object& object, const CRect& area) { return Inside(Extent(object), area); }

int LargestThatFits(int low, int high, const std::function<bool(int)>& fits) {
    int none = low - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (fits(middle)) {
            none = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return none;
}

CRect FreeRoomAbout(CPoint point, const CRect& area, const std::vector<Object>& objects) {
    if (!area.PtInRect(point)) return CRect();
    const CRect seed(point, CSize(1, 1));
    const std::vector<Obstacle> obstacles = Obstacles(objects, objects.size());
    CRect common;
    for (const Obstacle& o : obstacles)
        if (common.IntersectRect(o.kept, seed)) return CRect();
    return RoomAround(seed, area, obstacles);
}

CRect FreeRoomAround(const CRect& seed, const CRect& area, const std::vector<Object>& objects) {
    return RoomAround(seed, area, Obstacles(objects, objects.size()));
}

CRect LargestFreeRoom(const CRect& area, const std::vector<Object>& objects) {
    CRect best;
    for (const CRect& room : FreeRooms(area, objects))
        if (double(room.Width()) * room.Height() > double(best.Width()) * best.Height()) best = room;
    return best;
}

std::optional<Placement> PlaceNew(const Sizes& sizes, std::optional<CPoint> touch, const CRect& area,
                                  const std::vector<Object>& objects) {
    Looks looks(sizes);
    if (touch) {
        const CRect room = FreeRoomAbout(*touch, area, objects);
        if (auto fit = looks.LargestIn(0, sizes.current, room.Size())) {
            const CRect at(*touch, CSize(1, 1));
            return PlacementOf(0, fit->first, fit->second, PlacedAbout(at, Extent(fit->second).Size(), room));
        }
    }
    std::optional<std::pair<int, Look>> best;
    CRect bestRoom;
    for (const CRect& room : FreeRooms(area, objects)) {
        auto fit = looks.LargestIn(best ? best->first + 1 : 0, sizes.current, room.Size());
        if (fit) best = fit, bestRoom = room;
    }
    if (!best) return std::nullopt;
    return PlacementOf(0, best->first, best->second, CRect(bestRoom.TopLeft(), Extent(best->second).Size()));
}

namespace {

// The footprint of a look, from its box's top left corner.
CRect FootprintOf(Kind kind, const Look& look) {
    return kind == Kind::kText && look.ink.Width() > 0 && look.ink.Height() > 0 ? look.ink
                                                                                 : CRect(CPoint(0, 0), look.box);
}

// The box of a look put with its footprint about `about` in `room`, all of
// it in the area; nullopt where it cannot lie so.
std::optional<CRect> PlaceLook(Kind kind, const Look& look, const CRect& about, const CRect& room, const CRect& area) {
    const CRect footprint = FootprintOf(kind, look);
    const CPoint at = PlacedAbout(about, footprint.Size(), room).TopLeft();
    CRect box(CPoint(at.x - footprint.left, at.y - footprint.top), look.box);
    box += ShiftInto(Extent(box, look.ink + box.TopLeft()), area);
    if (!Inside(footprint + box.TopLeft(), room) || !Inside(Extent(box, look.ink + box.TopLeft()), area))
        return std::nullopt;
    return box;
}

// The room an object's footprint may take where it stands: the area less
// the others' footprints, each with the room kept clear about it (where
// `keepClear`), or as much of it as the object already keeps.
CRect RoomOf(const std::vector<Object>& objects, std::size_t index, const CRect& area, bool keepClear = true) {
    const CRect footprint = Footprint(objects[index]);
    const CRect room = RoomAround(footprint, area, Obstacles(objects, index, keepClear));
    return room.IsRectEmpty() ? footprint : room;
}

}  // namespace

Placement StepSize(const std::vector<Object>& objects, std::size_t index, int target, const CRect& area) {
    const Object& o = objects[index];
    const int current = o.sizes.current;
    const Placement unchanged{o.id, o.box, current, 0};
    target = std::clamp(target, 0, o.sizes.count - 1);
    if (target == current) return unchanged;
    const CRect footprint = Footprint(o), room = RoomOf(objects, index, area);
    Looks looks(o.sizes);
    auto place = [&](int n) -> std::optional<CRect> {
        const std::optional<Look> cut = CutTo(looks.At(n), room.Size());
        return cut ? PlaceLook(o.kind, *cut, footprint, room, area) : std::nullopt;
    };
    // Smaller goes as far as asked, where it stands when even then its room
    // does not hold it (it lay too large); larger as far as the room holds it.
    if (target < current) {
        if (const std::optional<CRect> box = place(target)) return Placement{o.id, *box, target, 0};
        // Its footprint shrinks from the corner it starts at.
        const Look& look = looks.At(target);
        const CRect from = FootprintOf(o.kind, look);
        return Placement{o.id, CRect(CPoint(footprint.left - from.left, footprint.top - from.top), look.box), target, 0};
    }
    const int n = LargestThatFits(current + 1, target, [&](int k) { return place(k).has_value(); });
    return n > current ? Placement{o.id, *place(n), n, 0} : unchanged;
}

Placement ResizeTo(const std::vector<Object>& objects, std::size_t index, const CRect& wanted, CPoint anchor,
                   const CRect& area) {
    const Object& o = objects[index];
    const CRect room = RoomOf(objects, index, area);
    CRect limit = wanted;
    limit.NormalizeRect();
    Looks looks(o.sizes);
    // The box grows away from the anchor's corner; a barcode's bars shorten
    // to the box, or as far as they go where it is shorter still.
    auto place = [&](int n) -> std::optional<CRect> {
        const Look& full = looks.At(n);
        const CRect extent = Extent(full);
        const CSize stands(extent.Width() - full.box.cx, extent.Height() - full.box.cy);  // out of the box
        CSize wantedSize = limit.Size();
        if (full.least.cx < full.box.cx) wantedSize.cx = std::max(wantedSize.cx, full.least.cx + stands.cx);
        if (full.least.cy < full.box.cy) wantedSize.cy = std::max(wantedSize.cy, full.least.cy + stands.cy);
        // Stretched, where it may be, as far as the wanted box, its most and
        // the free room from the anchor's corner.
        const bool fromLeft = anchor.x <= limit.CenterPoint().x, fromTop = anchor.y <= limit.CenterPoint().y;
        const CSize free((fromLeft ? room.right - anchor.x : anchor.x - room.left) - stands.cx,
                         (fromTop ? room.bottom - anchor.y : anchor.y - room.top) - stands.cy);
        const auto stretch = [](LONG wanted, LONG box, LONG most, LONG freeRoom) {
            return std::clamp(wanted, box, std::max(box, std::min(most, freeRoom)));
        };
        Look stretched = full;
        stretched.box = CSize(stretch(wantedSize.cx - stands.cx, full.box.cx, full.most.cx, free.cx),
                              stretch(wantedSize.cy - stands.cy, full.box.cy, full.most.cy, free.cy));
        if (stretched.box != full.box) stretched.ink = CRect(CPoint(0, 0), stretched.box);
        const std::optional<Look> look = CutTo(stretched, wantedSize);
        if (!look) return std::nullopt;
        const CPoint at(fromLeft ? anchor.x : anchor.x - look->box.cx, fromTop ? anchor.y : anchor.y - look->box.cy);
        return PlaceLook(o.kind, *look, FootprintOf(o.kind, *look) + at, room, area);
    };
    const int n = LargestThatFits(0, o.sizes.count - 1, [&](int k) { return place(k).has_value(); });
    const std::optional<CRect> box = n >= 0 ? place(n) : std::nullopt;
    return box ? Placement{o.id, *box, n, 0} : Placement{o.id, o.box, o.sizes.current, 0};
}

Placement FitOnto(const std::vector<Object>& objects, std::size_t index, const CRect& area) {
    const Object& o = objects[index];
    const Placement unchanged{o.id, o.box, o.sizes.current, 0};
    if (LiesIn(o, area)) return unchanged;
    // Brought back where it lay, it may come as near the others as they
    // leave room: it lies over none.
    const CRect footprint = Footprint(o), room = RoomOf(objects, index, area, false);
    Looks looks(o.sizes);
    long wrap = 0;
    auto place = [&](const Look& look) -> std::optional<std::pair<Look, CRect>> {
        const std::optional<Look> cut = CutTo(look, room.Size());
        if (!cut) return std::nullopt;
        const std::optional<CRect> box = PlaceLook(o.kind, *cut, footprint, room, area);
        if (!box) return std::nullopt;
        return std::pair(*cut, *box);
    };
    auto look = [&](int n) { return wrap ? o.sizes.wrapped(n, wrap) : looks.At(n); };
    auto fits = [&](int n) { return place(look(n)).has_value(); };
    int n = LargestThatFits(0, o.sizes.current, fits);
    if (n < 0 && o.sizes.wrapped) {
        // A text no size of which the room holds wraps its lines to it.
        wrap = room.Width();
        n = LargestThatFits(0, o.sizes.current, fits);
    }
    if (n < 0) return unchanged;
    return Placement{o.id, place(look(n))->second, n, wrap};
}

namespace {

// The layout of objects that do not lie in the area whether moved or not,
// each into its share of it: its extent, mapped onto the area, so what lay
// apart keeps apart and in the same order; shrunk only as far as its share
// needs. An object no size of which its share holds takes the room the
// others leave it on the sides they stood on.
Answer LayoutByShares(const std::vector<Object>& objects, const CRect& area, bool keepBarcodes) {
    std::vector<AxisMap::Span> xs, ys;
    for (const Object& o : objects) {
        const CRect e = Extent(o);
        CSize need(0, 0);
        if (o.kind == Kind::kBarcode) {
            // Its least extent: its bars shortened as far as they go.
            const Look look = o.sizes.look(o.sizes.current);
            need = Extent(look).Size() - (look.box - look.least);
        }
        auto part = [](LONG needed, LONG length) { return length > 0 ? std::clamp(double(needed) / length, 0.0, 1.0) : 0.0; };
        xs.push_back({e.left, e.right, part(need.cx, e.Width())});
        ys.push_back({e.top, e.bottom, part(need.cy, e.Height())});
    }
    const AxisMap across(xs, area.left, area.right, keepBarcodes);
    const AxisMap down(ys, area.top, area.bottom, keepBarcodes);

    Answer answer;
    std::vector<Object> after = objects;
    std::vector<std::size_t> unplaced;
    std::vector<CRect> shares;
    auto fitInto = [&](std::size_t i, const CRect& room, const CRect& about) {
        const Object& o = objects[i];
        Looks looks(o.sizes);
        long wrap = 0;
        auto fit = looks.LargestIn(0, o.sizes.current, room.Size());
        if (!fit && o.sizes.wrapped) {
            // A text no size of which the room holds wraps its lines to it.
            wrap = room.Width();
            const int n = LargestThatFits(0, o.sizes.current, [&](int s) {
                return CutTo(o.sizes.wrapped(s, wrap), room.Size()).has_value();
            });
            if (n >= 0) fit = std::pair(n, *CutTo(o.sizes.wrapped(n, wrap), room.Size()));
        }
        if (!fit) return false;
        const Placement p = PlacementOf(o.id, fit->first, fit->second,
                                        PlacedAbout(about, Extent(fit->second).Size(), room), wrap);
        after[i] = Moved(o, p, fit->second);
        if (p.box != o.box || p.size != o.sizes.current || wrap) answer.placements.push_back(p);
        return true;
    };
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const CRect e = Extent(objects[i]);
        CRect share(across(e.left), down(e.top), across(e.right), down(e.bottom));
        share.IntersectRect(share, area);
        shares.push_back(share);
        if (!fitInto(i, share, share)) unplaced.push_back(i);
    }
    for (std::size_t i : unplaced) {
        const CRect e = Extent(objects[i]);
        CRect room = area;
        for (std::size_t j = 0; j < objects.size(); ++j) {
            if (j == i) continue;
            const CRect other = Extent(objects[j]), now = Extent(after[j]);
            if (e.right <= other.left) room.right = std::min(room.right, now.left);
            if (other.right <= e.left) room.left = std::max(room.left, now.right);
            if (e.bottom <= other.top) room.bottom = std::min(room.bottom, now.top);
            if (other.bottom <= e.top) room.top = std::max(room.top, now.bottom);
        }
        if (room.IsRectEmpty() || !fitInto(i, room, shares[i])) answer.refused.push_back(objects[i].id);
    }
    if (answer.Refused()) return Answer{{}, answer.refused};
    if (auto unkept = Unkept(objects, after, area); !unkept.empty()) return Answer{{}, unkept};
    return answer;
}

}  // namespace

Answer Layout(const std::vector<Object>& objects, const CRect& area) {
    if (std::all_of(objects.begin(), objects.end(), [&](const Object& o) { return LiesIn(o, area); })) return {};
    if (auto shifted = ShiftInto(objects, area)) return *shifted;
    // Barcodes keep their size where the others can give up the room, since
    // a barcode shrunk with its neighbours may no longer scan; else every
    // object gives up its part alike.
    const Answer keeping = LayoutByShares(objects, area, true);
    return keeping.Refused() ? LayoutByShares(objects, area, false) : keeping;
}

}  // namespace fitting
