#pragma once
// The colour norms of pipe markers: for each norm, the background and text
// colours of each kind of pipe contents, and the names of the norms. The
// names of colours and norms are strings of the program's own module
// (the colours 164 to 196, the norm list 109); the colours themselves are
// palette-relative references (top byte 2).
//
//   pipemarker::ColorPair pair = pipemarker::ColorPairOf(2, 0, false);   // White on Green
//   CString back, text; COLORREF b, t;
//   pipemarker::ResolveColorPair(2, 0, back, b, text, t);
#include <optional>
#include <vector>

#include "app/cstring.h"
#include "app/win_types.h"

namespace pipemarker {

constexpr int kNormDin2403 = 2;
constexpr int kNormOther = 13;
// The norm list's values in the order of string 109's names.
inline constexpr int kNormTable[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 13};
// The printer type whose supplies print some colours differently.
constexpr int kPrinterTypeWithOwnPalette = 58;
// The norm list, and the "Other" norm's contents list in two halves.
constexpr UINT kNormNamesString = 109;
constexpr UINT kOtherContentsString = 200;
constexpr UINT kOtherContentsMoreString = 201;

// Colour name strings.
enum ColorName : UINT {
    kYellow = 164, kBlack = 165, kGreen = 166, kWhite = 167, kBlue = 168, kRed = 169, kGrey = 170,
    kOrange = 171, kPurple = 172, kBrown = 173, kTan = 174, kLightBlue = 175, kDarkBrown = 176,
    kPink = 177, kLightBrown = 178, kScarlet = 179, kTeal = 180, kLightPurple = 181, kMagenta = 182,
    kCream = 183, kLightGrey = 184, kOchre = 185, kOliveGreen = 186, kKellyGreen = 187, kDarkGreen = 188,
    kDarkBlue = 189, kDarkGrey = 190, kMaroon = 191,
    kAnyTape = 196,
};
// Supply kinds of the "Other" norm's backgrounds.
enum SupplyKind : UINT { kTape = 192, kSilverTape = 193, kGoldTape = 194, kPrintBackground = 195 };

// A colour reference relative to the palette.
constexpr COLORREF PaletteColor(int red, int green, int blue) {
    return 0x02000000u | COLORREF(red) | (COLORREF(green) << 8) | (COLORREF(blue) << 16);
}

struct ColorPair {
    UINT textName = kBlack;
    COLORREF text = PaletteColor(0, 0, 0);
    UINT backgroundName = kWhite;
    COLORREF background = PaletteColor(255, 255, 255);
    // The "Other" norm names its background's supply: "Grey (silver tape)".
    std::optional<UINT> supplyKind;
    bool operator==(const ColorPair&) const = default;
};

// The pair of a norm value and contents index; an index beyond the norm's
// pairs gives its default, a value without pairs Black on White.
ColorPair ColorPairOf(int normValue, int contentsIndex, bool ownPalette);
// Whether the pair's background is printed rather than the tape's own
// colour (the "Other" norm's print backgrounds).
bool PrintsBackground(int normValue, int contentsIndex);
// The same with the names in the current language, for the printer in use.
void ResolveColorPair(int normValue, int contentsIndex, CString& backgroundName, COLORREF& background,
                      CString& textColourName, COLORREF& textColour);
// The norm's translated name; the fallback when the list is empty.
CString GetColorNormName(int normValue, const CString& fallback);

// A comma list split at each comma, each item trimmed; a rest that starts
// with a comma is taken whole as the last item.
std::vector<CString> SplitCommaList(const CString& text);

}  // namespace pipemarker
