#pragma once
// The label model's objects as the fitting sees them, and its answers
// written back. A text is sized by whole points from kLeastTextPoints up and
// may wrap; a barcode by its densities (the narrowest first, up to its own),
// its bars shortened where the room is low; a picture or a shape by scale,
// keeping its proportions.
#include <vector>

#include "app/cstring.h"
#include "fitting/fitting.h"

class VDrawBarCode;
class VDrawObj;
class VInterface;

namespace fitting {

// The least size of a text: below it letters print as specks.
constexpr int kLeastTextPoints = 4;

// How a text is sized: as it is held (by its box where its box holds it;
// else by its points, its box with them), or by its whole points all the
// same, as the person sizes it: its box with them (by handle), or its box
// shrinking with them but kept as they grow in it and past it (by the Size
// arrows).
enum class TextSizing { kAsHeld, kByPoints, kByPointsInItsBox };

// The object as the fitting sees it; its id is the object's.
Object LabelObject(VInterface& model, VDrawObj& object, TextSizing sizing = TextSizing::kAsHeld);

// The objects that count for layout (placeholders do not), in label order,
// without `except`.
std::vector<Object> LabelObjects(VInterface& model, const VDrawObj* except = nullptr);

// The label's objects changed as the placements say, as one change of the
// label (one undo step where `undoable`); texts as `sizing` counted them.
void Apply(VInterface& model, const std::vector<Placement>& placements, bool undoable = true,
           TextSizing sizing = TextSizing::kAsHeld);

// A text held by its box let go of it at the size it shows, its look kept:
// then its whole points size it, as LabelObject's kByPoints counts them.
// Part of the change under way: it records no step of its own.
void LetGoOfBox(VInterface& model, VDrawObj& object);

// The size of a barcode's Sizes that is the density `mils` (thousandths
// of an inch); -1 where it is not one of them.
int DensitySize(const VDrawBarCode& barcode, int mils);

// What names an object to a person: a text's words, a barcode's data.
CString NameOf(const VDrawObj& object);

}  // namespace fitting
