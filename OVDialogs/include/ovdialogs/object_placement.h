#pragma once
// Where new objects go on the label: the rules the object panel applies to
// every new object and to the placeholder, over rectangles in the label
// model's units (thousandths of an inch). `printable` is the label's
// printable area, `objects` the union of the bounds of the objects that
// count for layout (empty without any). Conversions to whole units
// truncate toward zero.
#include <functional>
#include <vector>

#include "app/crect.h"

namespace ovdialogs {

// The golden ratio of the placeholder's default rectangle.
constexpr double kGoldenRatio = 1.61803399;

// The default rectangle of a new object: a height of the area's smaller
// side x fraction and a width of height x aspect, at most the printable
// width x fraction. Then fitted on the tape after the objects.
CRect NewObjectRect(const CRect& printable, const CRect& objects, double aspect, double fraction);

// Fits a rectangle onto the printable area (shrunk to it keeping its
// aspect, then moved inside), shrinks it by `margin` of its smaller side
// and, `afterObjects`, moves it after the objects: below them when the area
// is taller than wide, to their right otherwise.
void AdjustObjectRectToFitOnTape(CRect& rect, const CRect& printable, const CRect& objects, double margin,
                                 bool afterObjects);

// A new object's rectangle on a label of fixed length: where it runs past
// the printable area or over an object (as after the objects on a label
// they fill), the largest place of its proportions, no larger than it, that
// lies in the area on none of the objects, however small; empty where
// there is none.
CRect KeepOffObjects(const CRect& rect, const CRect& printable, const std::vector<CRect>& objectBounds);

// The free space around a touch point: the search area (the printable area
// and the objects) narrowed by the objects above, below, left and right of
// the point. `fallback` when the point lies outside the search area, there
// are no objects, the gap is not more than a fifth of the printable area's
// smaller side both ways, or an object reaches into it.
CRect FreeRectAround(const CPoint& point, const CRect& printable, const CRect& objects,
                     const std::vector<CRect>& objectBounds, const CRect& fallback);

// A place of `size` about the touched point, as much of it as the free
// room holding the point takes, kept inside that room: for a touch where
// objects off its lines leave no whole gap. Empty when the point lies off
// the search area or on an object, there are no objects, or the room is not
// more than a fifth of the printable area's smaller side both ways.
CRect PlaceAboutTouch(const CPoint& point, CSize size, const CRect& printable, const CRect& objects,
                      const std::vector<CRect>& objectBounds);

// The room an object may grow into where it stands: the area less the
// other objects, each cut off at its side facing the object (where two
// sides face it, the one leaving the larger room). An object it already
// lies on is not counted: the room cannot leave it out.
CRect RoomAround(const CRect& object, const CRect& area, const std::vector<CRect>& others);

// An object of that size put where `object` stands in the room: on each
// axis kept at the one edge of the room the object touches, else about its
// middle; then moved into the room as far as the size lets it.
CRect PlacedAbout(const CRect& object, CSize size, const CRect& room);

// The factor, up to `factor`, that leaves the size `sizeAt` gives for it
// within `room`: `factor` itself when it shrinks or fits, else the largest
// that fits found between 1 and it (1 when none grows).
double LargestStepWithin(double factor, const std::function<CSize(double)>& sizeAt, CSize room);

}  // namespace ovdialogs
