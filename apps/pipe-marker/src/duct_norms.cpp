// The duct-label program's norm table and palette.
#include "pipe_marker/duct_norms.h"

#include <array>
#include <cstddef>

#include "norm_palette.h"

namespace pipemarker::duct {

namespace {

// Finds a label's colours from a norm's number and a contents index, as names and RGB values for
// background and text. NormNumberOf turns a place in the norm list into that number, ColorPairOf
// looks up the cell, and ResolveColorPair does the same for the current printer and fills the
// caller's variables. Each palette entry carries two RGB values, and the ownPalette flag picks
// between them.
constexpr PaletteEntry kPalette[] = {
    {kYellow, {255, 205, 0}, {255, 208, 45}},     {kBlack, {0, 0, 0}, {0, 0, 0}},
    {kGreen, {60, 132, 52}, {60, 132, 52}},       {kWhite, {255, 255, 255}, {255, 255, 255}},
    {kBlue, {27, 53, 143}, {27, 53, 143}},        {kRed, {200, 31, 31}, {200, 31, 31}},
    {kGray, {148, 152, 159}, {148, 152, 159}},    {kOrange, {255, 100, 0}, {255, 100, 0}},
    {kPurple, {172, 45, 134}, {65, 0, 79}},       {kBrown, {117, 58, 0}, {153, 102, 51}},
    {kTan, {240, 210, 140}, {240, 210, 140}},     {kLightBlue, {44, 163, 207}, {44, 163, 207}},
    {kDarkBrown, {153, 102, 51}, {153, 102, 51}},
};

COLORREF ValueOf(ColorName name, bool ownPalette) { return PaletteValueOf(kPalette, name, ownPalette); }

// Background first, text second, by contents index.
struct Cell {
    ColorName background, text;
};
constexpr Cell kOnYellow{kYellow, kBlack};
constexpr Cell kPlain{kWhite, kBlack};

struct NormColumn {
    int number;
    std::array<Cell, 11> cells;
};

// Every row spells out all 11 cells: a shorter one would still compile, but its missing cells
// would be zero-initialised instead of being kPlain.
constexpr NormColumn kColumns[] = {
    {0,
     {kOnYellow, kOnYellow, kOnYellow, kOnYellow, Cell{kGreen, kWhite}, Cell{kBlue, kWhite}, Cell{kRed, kWhite},
      kPlain, kPlain, kPlain, kPlain}},
    {1,
     {kOnYellow, kOnYellow, kOnYellow, kOnYellow, Cell{kGreen, kWhite}, Cell{kGreen, kWhite}, Cell{kRed, kWhite},
      kPlain, kPlain, kPlain, kPlain}},
    {12,
     {Cell{kGreen, kWhite}, Cell{kTan, kBlack}, Cell{kLightBlue, kWhite}, Cell{kPurple, kWhite},
      Cell{kRed, kWhite}, Cell{kOrange, kWhite}, Cell{kDarkBrown, kWhite}, kPlain, Cell{kGray, kBlack},
      Cell{kBlack, kWhite}, kPlain}},
    {21,
     {Cell{kRed, kWhite}, Cell{kOrange, kBlack}, kOnYellow, Cell{kBrown, kWhite}, Cell{kGreen, kWhite},
      Cell{kBlue, kWhite}, kPlain, kPlain, kPlain, kPlain, kPlain}},
};

}  // namespace

// Places 0 to 3 give 0, 1, 12 and 21; a value outside that range comes back as it is, so 12 stays
// 12.
int NormNumberOf(int normIndex) {
    constexpr int kNumbers[] = {0, 1, 12, 21};
    return normIndex >= 0 && normIndex < 4 ? kNumbers[normIndex] : normIndex;
}

// Norm 12 with index 3 gives white on purple, norm 21 with index 3 white on brown. An unknown
// norm, or an index outside 0 to 10, keeps black on white.
ColorPair ColorPairOf(int normNumber, int contentsIndex, bool ownPalette) {
    Cell cell = kPlain;
    for (const NormColumn& column : kColumns)
        if (column.number == normNumber && contentsIndex >= 0 && std::size_t(contentsIndex) < column.cells.size())
            cell = column.cells[std::size_t(contentsIndex)];
    return {cell.background, ValueOf(cell.background, ownPalette), cell.text, ValueOf(cell.text, ownPalette)};
}

void ResolveColorPair(int normNumber, int contentsIndex, CString& backgroundName, COLORREF& background,
                      CString& textColourName, COLORREF& textColour) {
    HandOutColorPair(ColorPairOf(normNumber, contentsIndex, PrinterHasOwnPalette()), backgroundName, background,
                     textColourName, textColour);
}

}  // namespace pipemarker::duct
