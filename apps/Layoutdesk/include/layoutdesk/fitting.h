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
// Where an object of a layout of those bounds goes when the layout is
// brought into the area: along an axis on which the layout is larger than
// the area it is shrunk into it, each object keeping its share of the
// layout; along the other it is only shifted in. Objects apart get places
// apart.
CRect LayoutPlace(const CRect& object, const CRect& bounds, const CRect& area);
// The object is taller or wider than the area.
bool TooLarge(const CRect& object, const CRect& area);
// The two rectangles overlap by more than one unit each way.
bool Overlap(const CRect& a, const CRect& b);

// Whether two objects that lay apart (`a`, `b`) lie over each other where
// they are now (`aNow`, `bNow`).
bool LaidOver(const CRect& a, const CRect& b, const CRect& aNow, const CRect& bNow);

}  // namespace layoutdesk::fitting
