#pragma once
// The human-readable line of the structured-text Code 128 (id 86): the text
// padded to the length its sub-type asks for and, for sub-type 0, split
// into groups with two flag characters turned a quarter turn.
#include "barcodes/bc_pattern.h"

namespace barcodes {

// The text padded with "0" or cut to the sub-type's length.
BCString StructuredText(const BCString& text, int subType);

// ISO 7064 MOD 37-2 check character over the text, from
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*".
char16_t Mod37Check(std::u16string_view text);

// The room measure keeps after the text for the boxed check character
// (empty unless the record asks for the box).
std::u16string StructuredTextReserve(const BCPattern& bcp);

// Draws the line with (x, y) the point of the plain line and alignCode its
// alignment, in the selected (measure) font.
void DrawStructuredText(BCPattern& bcp, HDC dc, int x, int y, int alignCode);

// Grows the margins so that everything DrawStructuredText draws at that
// point in the measured font (padding, flag characters, check box) lies
// inside them.
void GrowMarginsForStructuredText(BCPattern& bcp, int x, int y, int alignCode);

}  // namespace barcodes
