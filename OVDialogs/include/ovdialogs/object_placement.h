#pragma once
// An object sized by the Size arrows in its free room, over rectangles in
// the label model's units (thousandths of an inch). Conversions to whole
// units truncate toward zero.
#include <functional>

#include "app/crect.h"

class VDrawObj;

namespace ovdialogs {

// Whether the object lies where it was put as the last new object, as it
// was put there: placed clear of every other object, it is not to be
// fitted again (on a label of automatic length it may lie after the last
// object, past the label's set length, the label growing with it).
bool LiesWhereItWasPlaced(const VDrawObj& object);

// The golden ratio of the placeholder's proportions.
constexpr double kGoldenRatio = 1.61803399;

// An object of that size put where `object` stands in the room: on each
// axis kept at the one edge of the room the object touches, else about its
// middle; then moved into the room as far as the size lets it.
CRect PlacedAbout(const CRect& object, CSize size, const CRect& room);

// The factor, up to `factor`, that leaves the size `sizeAt` gives for it
// within `room`: `factor` itself when it shrinks or fits, else the largest
// that fits found between 1 and it (1 when none grows).
double LargestStepWithin(double factor, const std::function<CSize(double)>& sizeAt, CSize room);

}  // namespace ovdialogs
