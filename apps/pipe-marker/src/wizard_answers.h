#pragma once
// What both programs' wizards do alike with a page's answers.
#include "app/cstring.h"
#include "pipe_marker/marker_session.h"
#include "pipe_marker/wizard_engine.h"

namespace pipemarker {

// A pipe diameter keeps its digits and its decimal separator, a comma
// written as a point ("50 mm" is 50, "2.5 in" 2.5, "2,5" 2.5).
inline CString DiameterNumber(const CString& text) {
    CString number;
    for (char16_t c : text.Str()) {
        if ((c >= u'0' && c <= u'9') || c == u'.') number.AppendChar(c);
        if (c == u',') number.AppendChar(u'.');
    }
    return number;
}

// The dimensions page's answers into a record of any style.
template <class Record, class Dimensions>
void StoreDimensions(Record& record, const Dimensions& d) {
    record.sizeIndex = d.sizeIndex;
    record.markerLength = d.markerLength;
    record.textHeight = d.textHeight;
    record.tapeWidth = d.tapeWidth;
    record.tapeWidthText = d.tapeWidthText;
}

// The dimensions pages' questions from the session: the record's answers
// with the style's size index, and on a tape its pipe diameter.
WizardPages::Dimensions StandardDimensionsOf(const MarkerSession& session);
WizardPages::Dimensions RolltapeDimensionsOf(const MarkerSession& session, bool rollform);
// The pages' answers back into the session's records and size indexes.
void StoreStandardDimensions(MarkerSession& session, const WizardPages::Dimensions& d);
void StoreRolltapeDimensions(MarkerSession& session, const WizardPages::Dimensions& d, bool rollform);

}  // namespace pipemarker
