// What both programs' wizards do alike with the dimensions pages.
#include "wizard_answers.h"

namespace pipemarker {

namespace {

// Carries the dimensions pages' answers between the session and the pages, in both directions. One
// template reads any record that has the four shared fields and leaves the pipe diameter empty,
// which only the tape styles fill in afterwards. The size index shown on a page comes from the
// session, not from the record, so storing has to write it to both.
template <class Record>
WizardPages::Dimensions DimensionsOf(const Record& record, int sizeIndex) {
    return {sizeIndex, record.markerLength, record.textHeight, record.tapeWidth, record.tapeWidthText, {}};
}

}  // namespace

WizardPages::Dimensions StandardDimensionsOf(const MarkerSession& s) {
    return DimensionsOf(s.standard, s.standardSizeIndex);
}

WizardPages::Dimensions RolltapeDimensionsOf(const MarkerSession& s, bool rollform) {
    WizardPages::Dimensions d =
        rollform ? DimensionsOf(s.roll, s.rollformSizeIndex) : DimensionsOf(s.symbolArrow, s.symbolSizeIndex);
    d.pipeDiameterText = rollform ? s.roll.pipeDiameterText : s.symbolArrow.pipeDiameterText;
    return d;
}

void StoreStandardDimensions(MarkerSession& s, const WizardPages::Dimensions& d) {
    StoreDimensions(s.standard, d);
    s.standardSizeIndex = d.sizeIndex;
}

void StoreRolltapeDimensions(MarkerSession& s, const WizardPages::Dimensions& d, bool rollform) {
    if (rollform) {
        StoreDimensions(s.roll, d);
        // The unit is dropped here, so a page that handed in "50 mm" is given "50" the next time
        // it is shown.
        s.roll.pipeDiameterText = DiameterNumber(d.pipeDiameterText);
        s.rollformSizeIndex = d.sizeIndex;
    } else {
        StoreDimensions(s.symbolArrow, d);
        s.symbolArrow.pipeDiameterText = DiameterNumber(d.pipeDiameterText);
        s.symbolSizeIndex = d.sizeIndex;
    }
}

}  // namespace pipemarker
