// The dimension pages run modally with taps: the sizes offered by printer
// width class, the lengths shown in the label model's unit, the results in
// inches, and the rollform page's checks of a typed diameter.
#include <gtest/gtest.h>

#include "page_fixture.h"
#include "pipe_marker/dialog_dimensions.h"
#include "pipe_marker/page_texts.h"

namespace page_dimensions_test {

using namespace pipemarker_test;

using Roll = CDialogDimensionsRolltape;
using Standard = CDialogDimensionsStandard;

// The printer's longest label (100 in) wraps pipes below 27 in.
const std::u16string kNotANumber = u"Please enter a number.";
// The limit itself is already refused: 27 * 1.15 * 3.14 would give a label of about 97.5 in, yet
// the tests expect this message for "27" on the European page.
const std::u16string kLimit = u"Enter a pipe diameter less than 27 inches (685 mm).";

// Joins two runs of steps in playing order. The first list is taken by value, so a caller can
// extend its own list with taps = Then(taps, ...) or start from a braced list.
std::vector<display::ScriptStep> Then(std::vector<display::ScriptStep> first,
                                      const std::vector<display::ScriptStep>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The variant is a template parameter because TEST_F needs a fixture class it can construct
// without arguments; the two aliases below give one such class per program.
template <Variant kVariant>
class Pages : public PageTest {
protected:
    // Width class 3 is the starting point of these tests. One that needs class 4 sets it again
    // before it constructs its page.
    Pages() : PageTest(kVariant) { PrinterWidthClass(3); }

    // Next on a diameter the page opened with: refused with the message,
    // or the length in inches.
    void ExpectNext(const std::u16string& diameter, const std::u16string& message, double length) {
        SCOPED_TRACE(app::ToUtf8(diameter));
        Roll page(&*main, 0, true, CString(diameter), kVariant);
        if (message.empty()) {
            EXPECT_EQ(Run(page, {steps::TapOn(IDOK)}), IDOK);
            // The result is compared with the unrounded product, not with the two decimals on the
            // screen: "2,5" must give 2.5 * 1.15 * 3.14 = 9.0275 in.
            EXPECT_NEAR(page.Results().markerLength, length, 1e-9);
        } else {
            // A refused Next leaves the page open behind the message, so the steps close the
            // message and then cancel the page. Had the page taken the diameter, Run would return
            // IDOK and the comparison would fail.
            EXPECT_EQ(Run(page, Then(Then({steps::TapOn(IDOK)}, Message(message)), {steps::TapOn(IDCANCEL)})),
                      IDCANCEL);
        }
    }
};
using DimensionPages = Pages<Variant::kEuro>;
using DuctDimensionPages = Pages<Variant::kDuct>;

// Point and comma both serve as the decimal separator, but a second one makes the text no number.
// Zero and an empty field get the same message as letters; a readable number that is too large
// gets the limit message instead.
TEST_F(DimensionPages, NextTakesANumberBelowTheLimit) {
    ExpectNext(u"10", u"", 10 * 1.15 * 3.14);
    ExpectNext(u"2,5", u"", 2.5 * 1.15 * 3.14);
    // The last argument plays no part here: ExpectNext looks at the length just when the message
    // is empty.
    for (const char16_t* text : {u"1..5", u"1,2,3", u"abc", u".", u"0", u""}) ExpectNext(text, kNotANumber, 0);
    ExpectNext(u"27", kLimit, 0);
}

TEST_F(DuctDimensionPages, NextTakesANumberBelowTheLimit) {
    // The comma is the decimal separator, as in the European program.
    ExpectNext(u"2,5", u"", 2.5 * 1.15 * 3.14);
    // Unlike the European page, the duct page refuses 27 with the same message as text that is no
    // number.
    for (const char16_t* text : {u"1..5", u"abc", u".", u",", u"0", u"27"}) ExpectNext(text, kNotANumber, 0);
}

// The typed text is judged at each key, before Next is tapped: "10" shows 10 * 3.611 = 36.11 at
// once, and the letter after it brings up the message straight away.
TEST_F(DimensionPages, TypingShowsTheLengthAndRefusesWhatIsNoNumber) {
    Roll page(&*main, 0, true, u"", Variant::kEuro);
    auto taps = Then({steps::TextIs(Roll::kLengthId, u"0"), steps::TapOn(Roll::kDiameterId), steps::Type(u"10"),
                      steps::TextIs(Roll::kLengthId, u"36.11"), steps::Type(u"a")},
                     Message(kNotANumber));
    // The refused letter is selected: the next key replaces it.
    taps = Then(taps, {steps::Type(u"0")});
    // With the "a" replaced by "0" the field reads "100", which is a number but over the limit, so
    // the other message appears.
    taps = Then(taps, Message(kLimit));
    // The refused diameter shows no length, not the one of "10" before it.
    taps = Then(taps, {steps::TextIs(Roll::kDiameterId, u"100"), steps::TextIs(Roll::kLengthId, u"0"),
                       steps::TapOn(IDCANCEL)});
    // A refused diameter stays in the field after its message is closed, and the page still
    // returns its text after Cancel.
    EXPECT_EQ(Run(page, taps), IDCANCEL);
    EXPECT_EQ(page.PipeDiameterText(), CString(u"100"));
}

// The diameter is read in millimetres here: 100 * 1.15 * 3.14 = 361.1 mm, shown as 36.11 cm and
// given back as 361.1 / 25.4, about 14.22 in.
TEST_F(DimensionPages, MetricLengthsShowInCentimetresAndComeBackInInches) {
    Metric(true);
    Roll page(&*main, 1, true, u"100", Variant::kEuro);
    EXPECT_EQ(Run(page, {steps::TextIs(Roll::kLengthId, u"36.11"), steps::TextIs(Roll::kEuroLengthUnitId, u"cm"),
                         steps::TapOn(IDOK)}),
              IDOK);
    EXPECT_NEAR(page.Results().markerLength, 361.1 / 25.4, 1e-9);
    // The tape width and text height stay in inches on a metric page, like the length, so code
    // that uses the results need not know the unit shown.
    EXPECT_EQ(page.Results().tapeWidthText, CString(u"4"));
    EXPECT_DOUBLE_EQ(page.Results().textHeight, 0.4);
}

// The tables are checked first without a page, then one page is opened to see that its list is
// filled from them and that a bad size index is caught.
TEST_F(DimensionPages, TheTapesOfferedFollowTheStyleAndThePrinter) {
    struct Case {
        int widthClass;
        bool rollform;
        Variant variant;
        INT_PTR rows;
    } cases[] = {
        {3, true, Variant::kEuro, 2}, {3, false, Variant::kEuro, 4}, {4, true, Variant::kEuro, 5},
        {4, false, Variant::kEuro, 5}, {3, false, Variant::kDuct, 3}, {3, true, Variant::kDuct, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthClass * 10 + c.rollform);
        const Roll::Tables tables = Roll::TablesOf(c.widthClass, c.rollform, c.variant);
        // Widths and shown inch texts must have the same number of rows, since one size index
        // stands for a row in both.
        EXPECT_EQ(INT_PTR(tables.widths.size()), c.rows);
        EXPECT_EQ(INT_PTR(tables.shownInch.size()), c.rows);
    }
    PrinterWidthClass(4);
    Roll page(&*main, 9, true, u"", Variant::kEuro);
    // Back fills in the results as Next does, so the size picked is known when the user returns to
    // the page. The empty diameter does not hold Back up.
    EXPECT_EQ(Run(page, {steps::TapOn(Roll::kBackId)}), Roll::kBackId);
    EXPECT_EQ(page.List()->Items().GetSize(), 5);
    // A size index outside the table takes the first tape.
    EXPECT_EQ(page.Results().sizeIndex, 0);
    EXPECT_EQ(page.Results().tapeWidthText, CString(u"4"));
}

// The first row shows a text height of 0. Tapping the second row must replace it with 0.2 and
// carry that row's index and width into the results.
TEST_F(DuctDimensionPages, TheNarrowestSymbolTapeHasNoText) {
    Roll page(&*main, 0, false, u"5", Variant::kDuct);
    EXPECT_EQ(Run(page, {steps::TextIs(Roll::kDuctHeightId, u"0"), steps::TapOn(kFirstRow + 1),
                         steps::TextIs(Roll::kDuctHeightId, u"0.2"), steps::TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(page.Results().sizeIndex, 1);
    EXPECT_EQ(page.Results().tapeWidthText, CString(u"2.25"));
}

// The metric texts come from their own columns rather than from rounding the inches: 31.74 in is
// 80.62 cm by calculation, but the page shows 80.64. The result must still be the 31.74 of the
// inch column.
TEST_F(DimensionPages, StandardRowsGiveTheirSizes) {
    struct Case {
        int widthClass;
        bool metric;
        int row;
        std::u16string shownRow, length, unit;
        const char16_t* widthText;
        double markerLength, textHeight;
    } cases[] = {
        {3, true, 2, u"57", u"45", u"cm", u"2.25", 17.72, 1.7},
        {4, true, 1, u"152.4", u"80.64", u"cm", u"6", 31.74, 0.6},
        {3, false, 0, u"0.5", u"5.91", u"in", u".5", 5.91, 0.3125},
        // A row outside the table takes the first size.
        {3, false, 7, u"0.5", u"5.91", u"in", u".5", 5.91, 0.3125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthClass * 100 + c.row);
        PrinterWidthClass(c.widthClass);
        Metric(c.metric);
        Standard page(&*main, c.row, Variant::kEuro);
        EXPECT_EQ(Run(page, {steps::TextIs(Standard::kLengthId, c.length),
                             steps::TextIs(Standard::kEuroLengthUnitId, c.unit), steps::TapOn(Standard::kBackId)}),
                  Standard::kBackId);
        // Row 7 is the case outside the table, so its list entry is looked up at row 0, where the
        // page falls back to. This also keeps the lookup inside the list.
        const int row = c.row < 5 ? c.row : 0;
        EXPECT_EQ(page.List()->Items()[row], CString(c.shownRow));
        EXPECT_EQ(page.Results().tapeWidthText, CString(c.widthText));
        // The width is given back both as text and as a number, and the two must agree, even for a
        // text such as ".5" with no leading zero.
        EXPECT_DOUBLE_EQ(page.Results().tapeWidth, pipemarker::ReadNumber(CString(c.widthText), false));
        EXPECT_DOUBLE_EQ(page.Results().markerLength, c.markerLength);
        EXPECT_DOUBLE_EQ(page.Results().textHeight, c.textHeight);
    }
}

// The duct page shows metric lengths and heights in millimetres: 24 in is 609.6 and 3.5 in is
// 88.90. The results stay in inches.
TEST_F(DuctDimensionPages, StandardRowsGiveTheirSizes) {
    struct Case {
        int widthClass;
        bool metric;
        int row;
        std::u16string length, height;
        const char16_t* widthText;
        double markerLength, textHeight;
    } cases[] = {
        {3, false, 4, u"32", u"3.5", u"4", 32, 3.5},
        {4, true, 0, u"609.6", u"88.90", u"4.0", 24, 3.5},
        {3, true, 2, u"304.8", u"43.18", u"2.25", 12, 1.7},
        // Shown to the hundredth, as the other lengths are.
        {3, true, 0, u"127", u"7.94", u".5", 5, 0.3125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthClass * 100 + c.row);
        PrinterWidthClass(c.widthClass);
        Metric(c.metric);
        Standard page(&*main, 0, Variant::kDuct);
        std::vector<display::ScriptStep> taps;
        // The page opens on row 0, so that case checks the opening state without a tap; the other
        // rows are reached by tapping, which must refresh both texts.
        if (c.row) taps.push_back(steps::TapOn(kFirstRow + c.row));
        taps = Then(taps, {steps::TextIs(Standard::kLengthId, c.length),
                           steps::TextIs(Standard::kDuctHeightId, c.height), steps::TapOn(IDOK)});
        EXPECT_EQ(Run(page, taps), IDOK);
        EXPECT_EQ(page.Results().tapeWidthText, CString(c.widthText));
        EXPECT_DOUBLE_EQ(page.Results().markerLength, c.markerLength);
        EXPECT_DOUBLE_EQ(page.Results().textHeight, c.textHeight);
    }
}

// What a metric page shows is what the marker is built with: each row's
// millimetres are its inches (to half a millimetre, as the tables round).
TEST(DimensionTables, TheMetricSizesAreTheInchSizes) {
    // TablesOf needs no page or window, so this is a plain TEST, without the fixture's main
    // window.
    for (const Variant variant : {Variant::kEuro, Variant::kDuct}) {
        for (const int widthClass : {3, 4}) {
            SCOPED_TRACE(int(variant) * 10 + widthClass);
            const Standard::Tables standard = Standard::TablesOf(widthClass, variant);
            // The European page shows its lengths in centimetres and no height.
            const double perInch = variant == Variant::kEuro ? 2.54 : 25.4;
            // The columns are references into the table object above, which has to outlive them.
            const struct {
                const std::vector<CString>& inches;
                const std::vector<CString>& metric;
            } columns[] = {{standard.lengths, standard.lengthsMetric}, {standard.heights, standard.heightsMetric}};
            for (const auto& column : columns) {
                if (column.metric.empty()) continue;
                // The metric column may be shorter than the inch column but not longer, or the
                // loop would read past the end of the inches. ASSERT ends the test before that can
                // happen.
                ASSERT_LE(column.metric.size(), column.inches.size());
                for (std::size_t row = 0; row < column.metric.size(); ++row)
                    EXPECT_NEAR(pipemarker::ReadNumber(column.metric[row], false),
                                pipemarker::ReadNumber(column.inches[row], false) * perInch, 0.05)
                        << "row " << row;
            }
            // Tape heights are compared in millimetres for both programs, whatever unit the page
            // uses for lengths. A table without metric heights runs the inner loop zero times.
            for (const bool rollform : {false, true}) {
                const Roll::Tables roll = Roll::TablesOf(widthClass, rollform, variant);
                for (std::size_t row = 0; row < roll.heightsMetric.size(); ++row)
                    EXPECT_NEAR(pipemarker::ReadNumber(roll.heightsMetric[row], false),
                                pipemarker::ReadNumber(roll.heights[row], false) * 25.4, 0.05)
                        << "tape row " << row;
            }
        }
    }
}

}  // namespace page_dimensions_test
