// The colour norms' tables: the palette, the pairs of each norm and the
// free choice among the supplies' colours.
#include "pipe_marker/color_norms.h"

#include <algorithm>
#include <iterator>

#include "norm_palette.h"

namespace pipemarker {

namespace {

// Turns a norm value and a contents index into a text colour on a background colour. ColorPairOf
// does the lookup: kNormOther indexes the free-choice table, other values search the norm rows,
// whose colour names take their values from this palette unless the pair fixes its own.
// ResolveColorPair runs that lookup with the printer's palette choice and hands out names and
// colours, while PrintsBackground looks only at the supply kind. GetColorNormName works apart from
// the tables here: it picks a norm's name from a loaded comma list by the norm's position in
// kNormTable.
constexpr PaletteEntry kPalette[] = {
    {kYellow, {255, 205, 0}, {255, 208, 45}},    {kBlack, {0, 0, 0}, {0, 0, 0}},
    {kGreen, {60, 132, 52}, {60, 132, 52}},      {kWhite, {255, 255, 255}, {255, 255, 255}},
    {kBlue, {27, 53, 143}, {27, 53, 143}},       {kRed, {200, 31, 31}, {200, 31, 31}},
    {kGrey, {148, 152, 159}, {148, 152, 159}},   {kOrange, {255, 100, 0}, {255, 100, 0}},
    {kPurple, {172, 45, 134}, {65, 0, 79}},      {kBrown, {117, 58, 0}, {153, 102, 51}},
    {kTan, {240, 210, 140}, {240, 210, 140}},    {kLightBlue, {44, 163, 207}, {44, 163, 207}},
    {kDarkBrown, {117, 58, 0}, {153, 102, 51}},  {kPink, {253, 179, 170}, {253, 179, 170}},
    {kLightBrown, {204, 154, 104}, {128, 128, 0}}, {kOchre, {190, 155, 14}, {190, 155, 14}},
};

// A pair of a norm's row: text colour on background colour, the
// background's value fixed where the norm gives one.
struct NormPair {
    ColorName text;
    ColorName background;
    // When set, this replaces the palette's background value but not the background's name.
    std::optional<Rgb> fixed;
};

// W and B keep the rows short: W puts white text on the given background, B black text. The
// overloads with an Rgb also fix the background's value.
constexpr NormPair W(ColorName background) { return {kWhite, background, std::nullopt}; }
constexpr NormPair B(ColorName background) { return {kBlack, background, std::nullopt}; }
constexpr NormPair W(ColorName background, Rgb fixed) { return {kWhite, background, fixed}; }
constexpr NormPair B(ColorName background, Rgb fixed) { return {kBlack, background, fixed}; }

// One row serves every norm value listed in it. The position in `pairs` is the contents index, so
// inserting or reordering pairs changes the colours of all contents behind that place.
struct NormRow {
    std::vector<int> values;
    std::vector<NormPair> pairs;
    // Used for an index outside `pairs`. In each row below it repeats the last pair, so a row that
    // gets a new last pair needs its fallback looked at too.
    NormPair fallback;
};

// The rows are built on the first call and kept until the program ends, so callers may hold
// references into them. No norm value stands in two rows; the search takes the first match, so a
// second row with the same value would never be reached.
const std::vector<NormRow>& NormRows() {
    static const std::vector<NormRow> rows = {
        {{2},
         {W(kGreen), W(kRed), B(kGrey), B(kYellow), W(kBlack), B(kOrange), W(kPurple), W(kBrown), W(kBlack),
          W(kBlue), W(kRed), B(kYellow), B(kWhite)},
         B(kWhite)},
        {{3, 4},
         {W(kGreen), B(kGrey), W(kBlue), B(kYellow), B(kYellow), W(kPurple), W(kPurple), W(kBrown), W(kBlack),
          W(kBlue), W(kRed), B(kWhite)},
         B(kWhite)},
        {{5},
         {W(kGreen), B(kGrey), W(kBlue), B(kYellow), B(kYellow), W(kPurple), W(kPurple), W(kBrown), W(kBrown),
          W(kRed), B(kYellow), B(kWhite)},
         B(kWhite)},
        {{6},
         {W(kGreen), B(kGrey), W(kBlue), B(kYellow), B(kGrey), W(kPurple), W(kPurple), W(kBrown), W(kBrown),
          W(kBlue), W(kRed), B(kPink), B(kWhite)},
         B(kWhite)},
        {{7},
         {W(kGreen), B(kGrey), W(kBlue), B(kYellow), B(kYellow), W(kPurple), W(kPurple), W(kBrown), W(kBrown),
          B(kWhite), W(kRed), B(kPink), B(kWhite)},
         B(kWhite)},
        {{8},
         {W(kGreen), W(kGrey), B(kLightBlue), B(kOrange), B(kLightBrown), W(kPurple), W(kPurple), W(kBrown),
          W(kBlack), B(kLightBrown), W(kRed), B(kPink), B(kWhite)},
         B(kWhite)},
        {{9},
         {W(kGreen), W(kRed), W(kBlue), B(kYellow), B(kYellow), B(kGrey), B(kGrey), W(kBrown), W(kBrown), B(kGrey),
          W(kRed), B(kWhite)},
         B(kWhite)},
        {{10},
         {W(kGreen), B(kGrey), W(kBlue), B(kYellow), B(kYellow), B(kOrange), W(kPurple), W(kBrown), W(kBrown),
          B(kYellow), W(kRed), B(kWhite)},
         B(kWhite)},
        {{11},
         {W(kBlue), W(kRed), B(kGrey), W(kGreen), W(kGreen), B(kOrange), W(kPurple), B(kOrange), W(kBrown),
          B(kWhite), W(kRed), B(kPink), B(kWhite)},
         B(kWhite)},
        {{14, 15},
         {B(kGreen), B(kGrey), W(kBlue), B(kOchre), B(kOchre), W(kPurple), W(kPurple), W(kBrown), W(kBrown),
          W(kRed), W(kBlack)},
         W(kBlack)},
        {{16},
         {W(kGreen), W(kRed), W(kGrey), B(kYellow), B(kYellow), B(kOrange), W(kPurple), W(kDarkBrown),
          W(kDarkBrown), W(kBlue), W(kBlue)},
         W(kBlue)},
        {{17, 20},
         {W(kGreen), B(kGrey), W(kBlue), B(kYellow), B(kYellow), W(kPurple), W(kPurple), W(kDarkBrown),
          W(kDarkBrown), W(kBlue), W(kRed), W(kBlack)},
         W(kBlack)},
        {{18},
         {W(kGreen), W(kRed), B(kBlue), B(kYellow), B(kYellow), B(kOrange), B(kPurple), W(kBrown), W(kBrown),
          W(kRed), B(kGrey)},
         B(kGrey)},
        {{19},
         {B(kGreen), B(kGrey, {44, 163, 207}), B(kBlue), B(kYellow), B(kYellow), B(kPurple), B(kPurple),
          B(kBrown, {255, 100, 0}), B(kBrown, {255, 100, 0}), B(kBlue, {44, 163, 207}), B(kBlue, {44, 163, 207})},
         B(kBlue, {44, 163, 207})},
    };
    return rows;
}

// The "Other" norm: a free choice among the supplies' colours.
struct OtherPair {
    ColorName text;
    ColorName background;
    // Decides what PrintsBackground answers, and also serves as the id of the text that
    // ResolveColorPair puts behind the background's name.
    SupplyKind supply;
    Rgb value;
};

// The contents index of the "Other" norm is the position here, so the order matters. Indexes 0 to
// 17 are tapes, and from 18 (black on scarlet) on the background is printed. The same two names
// can occur in both parts with different values: black on red is {200, 31, 31} as tape and {182,
// 31, 46} as print.
constexpr OtherPair kOtherPairs[] = {
    {kBlack, kWhite, kTape, {255, 255, 255}},
    {kBlack, kYellow, kTape, {255, 205, 0}},
    {kBlack, kRed, kTape, {200, 31, 31}},
    {kBlack, kOrange, kTape, {255, 100, 0}},
    {kBlack, kGrey, kSilverTape, {230, 230, 230}},
    {kBlack, kLightBrown, kGoldTape, {201, 155, 80}},
    {kBlack, kPink, kTape, {253, 179, 170}},
    {kBlack, kPurple, kTape, {172, 45, 134}},
    {kBlack, kAnyTape, kTape, {255, 255, 255}},
    {kWhite, kRed, kTape, {200, 31, 31}},
    {kWhite, kGreen, kTape, {60, 132, 52}},
    {kWhite, kBlue, kTape, {27, 53, 143}},
    {kWhite, kBlack, kTape, {0, 0, 0}},
    {kWhite, kBrown, kTape, {117, 58, 0}},
    {kWhite, kLightBrown, kGoldTape, {201, 155, 80}},
    {kWhite, kPurple, kTape, {172, 45, 134}},
    {kWhite, kPink, kTape, {253, 179, 170}},
    {kWhite, kAnyTape, kTape, {0, 0, 0}},
    {kBlack, kScarlet, kPrintBackground, {168, 36, 36}},
    {kBlack, kRed, kPrintBackground, {182, 31, 46}},
    {kBlack, kOrange, kPrintBackground, {255, 153, 62}},
    {kBlack, kLightBrown, kPrintBackground, {193, 188, 0}},
    {kBlack, kYellow, kPrintBackground, {255, 235, 0}},
    {kBlack, kLightBlue, kPrintBackground, {0, 130, 198}},
    {kBlack, kBlue, kPrintBackground, {0, 91, 154}},
    {kBlack, kTeal, kPrintBackground, {0, 120, 125}},
    {kBlack, kLightPurple, kPrintBackground, {176, 120, 180}},
    {kBlack, kMagenta, kPrintBackground, {193, 45, 119}},
    {kBlack, kPink, kPrintBackground, {251, 200, 187}},
    {kBlack, kCream, kPrintBackground, {236, 225, 202}},
    {kBlack, kLightGrey, kPrintBackground, {185, 188, 184}},
    {kBlack, kOchre, kPrintBackground, {190, 155, 14}},
    {kWhite, kScarlet, kPrintBackground, {168, 36, 36}},
    {kWhite, kRed, kPrintBackground, {182, 31, 46}},
    {kWhite, kOliveGreen, kPrintBackground, {89, 142, 64}},
    {kWhite, kKellyGreen, kPrintBackground, {0, 128, 64}},
    {kWhite, kDarkGreen, kPrintBackground, {0, 151, 117}},
    {kWhite, kTeal, kPrintBackground, {0, 120, 125}},
    {kWhite, kLightBlue, kPrintBackground, {0, 130, 198}},
    {kWhite, kBlue, kPrintBackground, {0, 91, 154}},
    {kWhite, kDarkBlue, kPrintBackground, {2, 34, 72}},
    {kWhite, kPurple, kPrintBackground, {88, 25, 95}},
    {kWhite, kMagenta, kPrintBackground, {193, 45, 119}},
    {kWhite, kDarkGrey, kPrintBackground, {86, 96, 101}},
    {kWhite, kLightGrey, kPrintBackground, {185, 188, 184}},
    {kWhite, kBlack, kPrintBackground, {1, 1, 1}},
    {kWhite, kBrown, kPrintBackground, {149, 85, 21}},
    {kWhite, kOchre, kPrintBackground, {190, 155, 14}},
    {kWhite, kMaroon, kPrintBackground, {142, 36, 47}},
};

// Whatever is not white becomes black, which is enough because kOtherPairs has only these two text
// colours.
COLORREF TextColorOf(ColorName name) { return name == kWhite ? PaletteColor(255, 255, 255) : PaletteColor(0, 0, 0); }

ColorPair OtherPairOf(int index) {
    // An index outside the table gives black on white with a printed background, so
    // PrintsBackground answers true for it. The negative test comes before the cast to an unsigned
    // type.
    if (index < 0 || std::size_t(index) >= std::size(kOtherPairs))
        return {kBlack, TextColorOf(kBlack), kWhite, PaletteColor(255, 255, 255), kPrintBackground};
    const OtherPair& p = kOtherPairs[index];
    return {p.text, TextColorOf(p.text), p.background, PaletteColor(p.value),
            p.supply};
}

}  // namespace

// For example, norm 4 with index 2 finds the row {3, 4} and gives white on blue. Norm 9 has 12
// pairs, so index 12 gives its fallback, black on white.
ColorPair ColorPairOf(int normValue, int contentsIndex, bool ownPalette) {
    // Here the index counts through kOtherPairs and `ownPalette` plays no part, since each entry
    // carries its own value.
    if (normValue == kNormOther) return OtherPairOf(contentsIndex);
    for (const NormRow& row : NormRows()) {
        if (std::find(row.values.begin(), row.values.end(), normValue) == row.values.end()) continue;
        const bool inRow = contentsIndex >= 0 && std::size_t(contentsIndex) < row.pairs.size();
        const NormPair& pair = inRow ? row.pairs[std::size_t(contentsIndex)] : row.fallback;
        // A fixed value wins whatever `ownPalette` says. Norm 19 with index 1 is still named grey,
        // but its background is {44, 163, 207}.
        const COLORREF background = pair.fixed
                                        ? PaletteColor(*pair.fixed)
                                        : PaletteValueOf(kPalette, pair.background, ownPalette);
        // Pairs from a norm's row carry no supply kind, so their background name gets no supply
        // text and PrintsBackground answers false.
        return {pair.text, PaletteValueOf(kPalette, pair.text, ownPalette), pair.background, background, std::nullopt};
    }
    // Reached when the value is neither kNormOther nor in a row; the caller gets a
    // default-constructed pair, not an error.
    return ColorPair();
}

// The palette argument can be a plain false because the supply kind does not depend on it. An
// empty supply kind compares unequal, so this is true only for pairs from the "Other" norm.
bool PrintsBackground(int normValue, int contentsIndex) {
    return ColorPairOf(normValue, contentsIndex, false).supplyKind == kPrintBackground;
}

void ResolveColorPair(int normValue, int contentsIndex, CString& backgroundName, COLORREF& background,
                      CString& textColourName, COLORREF& textColour) {
    const ColorPair pair = ColorPairOf(normValue, contentsIndex, PrinterHasOwnPalette());
    HandOutColorPair(pair, backgroundName, background, textColourName, textColour);
    // Appended last, so that the supply's text in brackets stands behind the colour's name.
    if (pair.supplyKind) backgroundName += CString(u" (") + LoadedText(*pair.supplyKind) + u")";
}

// Gives at least one item: empty text yields a single empty one. Blanks around the items are
// trimmed, so "A, B" becomes "A" and "B".
std::vector<CString> SplitCommaList(const CString& text) {
    std::vector<CString> items;
    CString rest = text;
    for (;;) {
        const int comma = rest.Find(u',');
        // Without a comma Find returns -1, and what is left of the text is the final item.
        if (comma <= 0) {
            items.push_back(rest.Trim());
            return items;
        }
        CString item = rest.Left(comma);
        items.push_back(item.Trim());
        rest = rest.Mid(comma + 1);
    }
}

CString GetColorNormName(int normValue, const CString& fallback) {
    const CString list = LoadedText(kNormNamesString);
    // Without this test the split would return one empty name, and the norm at position 0 would
    // get that instead of the fallback.
    if (list.IsEmpty()) return fallback;
    const std::vector<CString> names = SplitCommaList(list);
    const auto found = std::find(std::begin(kNormTable), std::end(kNormTable), normValue);
    // The loaded names must stand in the order of kNormTable, as only the position links the two.
    // A value that is not in the table takes position 2, the third name.
    const std::size_t position = found == std::end(kNormTable) ? 2 : std::size_t(found - std::begin(kNormTable));
    // A list shorter than the norm table names no more norms.
    return position < names.size() ? names[position] : fallback;
}

}  // namespace pipemarker
