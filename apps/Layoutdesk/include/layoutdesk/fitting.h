#pragma once
// The rule that keeps the selected object in sight, as plain geometry on
// label-model rectangles (thousandths of an inch).
#include "app/crect.h"

namespace layoutdesk::fitting {

// The object sticks out of the area by more than one unit on some side.
bool Outside(const CRect& object, const CRect& area);

}  // namespace layoutdesk::fitting
