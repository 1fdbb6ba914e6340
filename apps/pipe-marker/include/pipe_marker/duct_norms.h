#pragma once
// The duct-label program's four colour norms: a norm index (0 to 3, as the
// preferences keep it) becomes the norm number the label model takes, and a
// norm number with a contents index gives the background and text colours.
// Colour names are strings 146 to 158 of the program's own module; colours
// are palette-relative references (top byte 2).
//
//   const int number = pipemarker::duct::NormNumberOf(2);          // 12
//   const auto pair = pipemarker::duct::ColorPairOf(number, 1, false);  // Black on Tan
#include "app/cstring.h"
#include "app/win_types.h"

namespace pipemarker::duct {

// The norm's name until the preferences have been read.
inline constexpr const char16_t* kFirstNormName = u"ANSI/ASME (USA)";
// The index of the Australian norm, whose arrows have no direction.
constexpr int kNormIndexAustralia = 2;

enum ColorName : UINT {
    kYellow = 146, kBlack = 147, kGreen = 148, kWhite = 149, kBlue = 150, kRed = 151, kGray = 152,
    kOrange = 153, kPurple = 154, kBrown = 155, kTan = 156, kLightBlue = 157, kDarkBrown = 158,
};

struct ColorPair {
    UINT backgroundName = kWhite;
    COLORREF background = 0;
    UINT textName = kBlack;
    COLORREF text = 0;
    bool operator==(const ColorPair&) const = default;
};

// 0, 1, 2, 3 give 0, 1, 12, 21; any other index is its own number.
int NormNumberOf(int normIndex);
// The colours of a norm number and contents index; White with Black text
// for an index or a number the norms do not list.
ColorPair ColorPairOf(int normNumber, int contentsIndex, bool ownPalette);
// The same with the names in the current language, for the printer in use.
void ResolveColorPair(int normNumber, int contentsIndex, CString& backgroundName, COLORREF& background,
                      CString& textColourName, COLORREF& textColour);

}  // namespace pipemarker::duct
