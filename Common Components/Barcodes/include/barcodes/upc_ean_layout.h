#pragma once
// The UPC/EAN guard layout: guard bars run the full height while data bars
// leave room for the digits, which are drawn in groups at fixed module
// positions. The composite symbols with an EAN/UPC linear part reuse it.
#include "barcodes/bc_pattern.h"

namespace barcodes {

enum class BarRole { Guard, Data, AddOn };

// The role of bar number `bar` (counted from 1 in painting order, add-on
// bars included) of a layout.
BarRole GuardBarRole(GuardLayout layout, int bar);

// How much a bar of that role loses at its top and at its bottom, by the
// text position and text band of the context (0 and 0 for guard bars and
// for symbols without text).
void GuardBarTrim(const BCPattern& bcp, BarRole role, int& top, int& cut);

// Where the bars of a guard layout stand in symbol coordinates: the left
// edge of the first bar, the top of the bars and their full height. A plain
// symbol's bars stand at (0, 0) and are a row high; the linear part of a
// composite stands below its two-dimensional rows.
struct GuardPlacement {
    int leftX = 0;
    int topY = 0;
    int barHeight = 0;
};

// Draws the digit groups of bcp.guard in the selected font, x in symbol
// coordinates measured from `leftX`, the left edge of the first bar.
void DrawGuardDigits(BCPattern& bcp, HDC dc, int leftX);
void DrawGuardDigits(BCPattern& bcp, HDC dc, const GuardPlacement& at);

// Grows the context's margins so that every digit group (and the ISBN
// line) drawn with the measured font lies inside them.
void GrowMarginsForGuardDigits(BCPattern& bcp, int leftX);
void GrowMarginsForGuardDigits(BCPattern& bcp, const GuardPlacement& at);

// UPC/EAN check digit over the first n characters of `digits`: weights 3
// and 1 from the rightmost; a missing or non-digit character counts as 0.
char16_t UpcCheckDigit(const char16_t* digits, int n);

}  // namespace barcodes
