#pragma once
#include "app/crect.h"

class VInterface;

namespace ovdialogs {

// The resize handle of the one selected object asks for the box `wanted`
// (its rectangle, label units), its corner `anchor` staying: the fitting's
// largest size within it, on the label and clear of the others, is taken
// as one undo step. Whether the label changed.
bool ResizeSelectedByHandle(VInterface& model, const CRect& wanted, CPoint anchor);

}  // namespace ovdialogs
