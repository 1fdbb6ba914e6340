#pragma once
// The fitting of objects on a label: where a new object goes, how far a
// size change may go, what a resize by handle gives, and how every object
// lies on a label of a new size or inside a new frame. It knows only
// rectangles in the label model's units (thousandths of an inch) and, for
// each object, the sizes it can take; the label model is read and written by
// label_fitting.h. Every answer keeps these true:
// - every object lies inside the area (the printable area, frame taken off);
// - two objects that lay apart do not lie over each other, and a new object
//   lies over none (texts by their ink, others by their boxes);
// - a text is never smaller than its least size, since its sizes start there;
// - an area no smaller than the objects' changes nothing;
// - a layout keeps what lay above, beside or below another so, and shrinks
//   each object only as far as the area needs.
// An answer that cannot keep them is a refusal naming the objects that do
// not fit, and nothing is to change.
#include <functional>
#include <optional>
#include <vector>

#include "app/crect.h"

namespace fitting {

// The clear room kept about each object (0.05 in), by new and sized ones.
constexpr long kClearance = 50;

enum class Kind { kText, kBarcode, kPicture, kShape };

// An object at one of its sizes: its box, where it prints ink within the
// box (from the box's top left corner), the least the box may be cut to at
// that size (a barcode's bars shorten; for others the box itself) and the
// most a handle may stretch it to (a barcode's bars lengthen; none: the box).
struct Look {
    CSize box;
    CRect ink;
    CSize least;
    CSize most{0, 0};
};

// The sizes an object can take, smallest first, each at least as large as
// the one before it both ways: a text's whole points from the least, a
// barcode's densities, a picture's or a shape's scales. `wrapped`, for a
// text, is its look at a size with its lines wrapped to a width.
struct Sizes {
    int count = 1;
    int current = 0;
    std::function<Look(int)> look;
    std::function<Look(int, long)> wrapped;
};

struct Object {
    int id = 0;
    Kind kind = Kind::kShape;
    CRect box;  // where it stands, with its pen
    CRect ink;  // where it prints
    Sizes sizes;
    // The room kept clear about its footprint, across and down: kClearance,
    // and along a text's lines at least a space of its letters, so that a
    // word put beside it reads as a word of its own.
    CSize clear{kClearance, kClearance};
};

// What of an object no other may lie on: a text's ink, another's box.
CRect Footprint(const Object& object);
// Its footprint with the room kept clear about it.
CRect KeptClear(const Object& object);
// Whether two footprints share any area.
bool LieOver(const CRect& a, const CRect& b);
// Whether all an object takes of the label, its box and its ink, lies in
// the area.
bool LiesIn(const Object& object, const CRect& area);

// One object's new place: its box, its size (an index of its Sizes) and,
// for a text whose lines wrap, the width they wrap at (0: unwrapped).
struct Placement {
    int id = 0;
    CRect box;
    int size = 0;
    long wrap = 0;
};

// An answer: the objects that change, or the ids of those that cannot fit
// (then nothing is to change).
struct Answer {
    std::vector<Placement> placements;
    std::vector<int> refused;
    bool Refused() const { return !refused.empty(); }
};

// The one search for "the largest that fits": the largest n in [low, high]
// for which `fits` holds, where it holds for every n below one that does;
// low - 1 where none does.
int LargestThatFits(int low, int high, const std::function<bool(int)>& fits);

// The free room about a point: a rectangle of the area that holds the point
// and lies clear of every object (KeptClear); where objects face the point
// from two sides, the cut that leaves the larger room. Empty when the point
// lies outside the area or within the clearance of an object.
CRect FreeRoomAbout(CPoint point, const CRect& area, const std::vector<Object>& objects);

// The free room about `seed` (a point, a box): the area less every object
// with the room kept clear about it, each cut off at its side facing the
// seed (where two sides face it, the one leaving the larger room); of one
// the seed already lies within the clear room of, as much of that room as
// the seed keeps; one the seed lies on is not counted.
CRect FreeRoomAround(const CRect& seed, const CRect& area, const std::vector<Object>& objects);

// The largest free room of the area: the largest rectangle clear of every
// object (KeptClear); the highest, then leftmost, of equal ones.
CRect LargestFreeRoom(const CRect& area, const std::vector<Object>& objects);

// The place of a new object whose wanted size is sizes.current: in the free
// room about the touch, else in the largest free room, at the largest of
// its sizes up to the wanted one that the room holds; about the touch, else
// at the room's top left. nullopt: no room holds even its least size.
std::optional<Placement> PlaceNew(const Sizes& sizes, std::optional<CPoint> touch, const CRect& area,
                                  const std::vector<Object>& objects);

// A size change of objects[index] towards the size `target`: the size
// nearest it, from the current one on, whose box lies in the object's free
// room (a barcode's bars shortened as far as they go), placed about where
// the object stands (kept at an edge of the room it touches, else about its
// middle). A smaller size the room does not hold (the object lay too large
// for it) is taken where the object stands. Its current size and box where
// no larger step fits.
Placement StepSize(const std::vector<Object>& objects, std::size_t index, int target, const CRect& area);

// A resize by handle of objects[index] to the box `wanted`, whose corner
// `anchor` stays: the largest size whose look (a barcode's bars shortened or
// lengthened to the wanted box as far as they go) lies in the wanted box, and in
// the area and the free room about the object, with that corner kept where
// the room lets it. Its size and box as they are where none does.
Placement ResizeTo(const std::vector<Object>& objects, std::size_t index, const CRect& wanted, CPoint anchor,
                   const CRect& area);

// objects[index] brought onto the area where it lies off it: the largest of
// its sizes up to its own that the free room about where it stands holds
// (as near the others as they leave room, none kept clear between them),
// placed about there, its lines wrapped to the room where no size holds a
// text; never onto another object. Its size and box as they are where it
// lies in the area or no size fits.
Placement FitOnto(const std::vector<Object>& objects, std::size_t index, const CRect& area);

// Every object laid out on a label whose area is `area` (a new size, a new
// frame): nothing changes where every object already lies in it; else each
// object that lies off it moves on where that is enough; else the whole
// arrangement is brought onto the area, each object into its share of it,
// shrunk only as far as its share needs (barcodes keep their size where the
// others can give up the room); an object no share holds takes the free
// room about its share.
Answer Layout(const std::vector<Object>& objects, const CRect& area);

}  // namespace fitting
