#pragma once
// The pictures of a button's three looks (normal, down, disabled), set at
// once.
#include "widgetset/ce_three_state_button.h"

namespace oveditor {

struct ButtonFaces {
    UINT normal, down, disabled;
};

inline void SetFaces(CEThreeStateButton& button, const ButtonFaces& faces) {
    button.ImageNormal(faces.normal);
    button.ImageDown(faces.down);
    button.ImageDisabled(faces.disabled);
}

}  // namespace oveditor
