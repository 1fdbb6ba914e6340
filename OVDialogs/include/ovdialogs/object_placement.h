#pragma once
// Where new objects go on the label.

class VDrawObj;

namespace ovdialogs {

// Whether the object lies where it was put as the last new object, as it
// was put there: placed clear of every other object, it is not to be
// fitted again (on a label of automatic length it may lie after the last
// object, past the label's set length, the label growing with it).
bool LiesWhereItWasPlaced(const VDrawObj& object);

// The golden ratio of the placeholder's proportions.
constexpr double kGoldenRatio = 1.61803399;

}  // namespace ovdialogs
