#pragma once
// The three faces of an object panel's picture button, set at once.
#include "widgetset/ce_three_state_button.h"

namespace ovdialogs {

struct Images {
    UINT normal, down, disabled;
};

inline void SetImages(CEThreeStateButton& button, const Images& images) {
    button.ImageNormal(images.normal);
    button.ImageDown(images.down);
    button.ImageDisabled(images.disabled);
}

}  // namespace ovdialogs
