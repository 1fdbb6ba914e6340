#pragma once
// The rules that keep the selected object printable and in sight, as plain
// geometry on label-model rectangles (thousandths of an inch).
#include "app/crect.h"
#include "app/csize.h"

namespace layoutdesk::fitting {

// The object sticks out of the area by more than one unit on some side.
bool Outside(const CRect& object, const CRect& area);
// The shift that moves the object into the area; where it sticks out on
// both sides of an axis, its right or bottom edge is the one aligned.
CSize ShiftInto(const CRect& object, const CRect& area);
// The scale of a text too tall or too wide for the area: the height fills
// it, the width keeps 5 % of it free; 1.0 when the text fits.
double TextScale(const CRect& object, const CRect& area);
// The size ratio of another object too tall or too wide: by its height when
// it is too tall, else by its width; 1.0 when it fits.
double ResizeRatio(const CRect& object, const CRect& area);
// The object is taller or wider than the area.
bool TooLarge(const CRect& object, const CRect& area);

}  // namespace layoutdesk::fitting
