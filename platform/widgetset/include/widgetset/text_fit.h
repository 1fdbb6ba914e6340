#pragma once
// Where a control's text is written, as its drawing lays it out: for
// checks that a caption stays inside its control. (A three-state button
// tells it itself: GetCurrentTextRect.)
#include "app/crect.h"

class CEStatic;

namespace widgetset {

// The static's text in its client area: broken into lines, and in a smaller
// font where the control's own does not fit.
CRect StaticTextRect(const CEStatic& control);

}  // namespace widgetset
