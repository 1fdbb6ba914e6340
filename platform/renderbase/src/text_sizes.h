#pragma once
// The sizes of a text's letters: as they print, and scaled with the text's
// box by the label model's resizes.
class VDrawRichText;

namespace renderbase {

// Every run's size times `factor`, in whole points from 1 to the most a
// label file takes.
void ScaleTextSizes(VDrawRichText& text, double factor);

// The scale at which the text prints its runs' sizes: below 1 where its
// box holds it only smaller (a maximised text, one fitted to its box), 1 at
// its own size.
double ShownTextScale(const VDrawRichText& text);

}  // namespace renderbase
