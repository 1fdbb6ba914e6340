#pragma once
// Small helpers the set-up popups share.
#include "app/cstring.h"
#include "widgetset/ce_three_state_button.h"

namespace popups {

// The string of the resource search; empty when there is none.
inline CString LoadedString(UINT id) {
    CString text;
    if (!text.LoadString(id)) text.Empty();
    return text;
}

// A picture button's normal, down and disabled pictures.
inline void SetFaces(CEThreeStateButton& button, UINT normal, UINT down, UINT disabled) {
    button.ImageNormal(normal);
    button.ImageDown(down);
    button.ImageDisabled(disabled);
}

}  // namespace popups
