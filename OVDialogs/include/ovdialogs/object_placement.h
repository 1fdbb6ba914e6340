#pragma once
// Where new objects go on the label.

class VDrawObj;

namespace ovdialogs {

// Whether the object lies as the fitting last placed or sized it (a new
// object, a Size arrow, the density, the handle): clear of every other
// object, it is not to be fitted again (on a label of automatic length it
// may lie past the label's length, the label growing with it).
bool LiesWhereItWasPlaced(const VDrawObj& object);

// The golden ratio of the placeholder's proportions.
constexpr double kGoldenRatio = 1.61803399;

}  // namespace ovdialogs
