// The texts and button faces the library's choosers share.
#include "library_texts.h"

#include "ovappres/vres_interface.h"
#include "widgetset/ce_three_state_button.h"

namespace ovappres {

// Fetches the choosers' strings from the resources, dresses their buttons and builds the page
// titles.
CString LoadedText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

void SetImages(CEThreeStateButton& button, const UINT (&images)[3]) {
    button.ImageNormal(images[0]);
    button.ImageDown(images[1]);
    button.ImageDisabled(images[2]);
}

CString StepTitle(int stepNumber, int stepCount) {
    const VResInterface* res = VResInterface::Current();
    CString step;
    // The loaded string is itself the format, so each translation must take two integers, step
    // number before step count.
    step.Format(LoadedText(kStepTitle), stepNumber, stepCount);
    return (res ? res->GetAppName() : CString()) + step;
}

}  // namespace ovappres
