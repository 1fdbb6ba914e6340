#pragma once
// The text panel's size steps: each press of reduce or enlarge scales the
// selected text by one step of 0.9, rounded to a whole text size, kept
// within its limits, and always changing by at least one while within
// them. The answers are the factors the label model scales the text by.
#include "fitting/label_fitting.h"

namespace ovdialogs {

constexpr double kTextSizeStep = 0.9;
constexpr int kLeastTextSize = fitting::kLeastTextPoints;

// `size` is the text's size (0 when unknown); `least` is kLeastTextSize, or
// the minimum cut text size for a cut object.
double ReduceTextFactor(int size, int least);
double EnlargeTextFactor(int size, int most);

// The printer's minimum cut text size (thousandths of an inch) as a text
// size.
int MinCutTextSize(int minCutTextMils);

}  // namespace ovdialogs
