#pragma once
// Where a control's text is written, as its drawing lays it out: for
// checks that a caption stays inside its control. (A three-state button
// tells it itself: GetCurrentTextRect.)
#include "app/crect.h"
#include "app/cstring.h"

class CEStatic;

namespace widgetset {

// The static's text in its client area: broken into lines, and in a smaller
// font where the control's own does not fit.
CRect StaticTextRect(const CEStatic& control);

// A text as it shows when no line breaks at its soft hyphens (U+00AD, where
// a long word may break): without them. What measures or writes a caption
// whole goes by this.
CString WithoutSoftHyphens(const CString& text);

}  // namespace widgetset
