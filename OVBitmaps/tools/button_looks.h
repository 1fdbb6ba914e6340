#pragma once
// The looks of the button faces the picture tools draw: the face colour and
// the colour of what is drawn on it, for a button's normal, down and
// disabled state. The bitmap library's placeholders and the label types'
// JPEG faces take them from here, so that all buttons look alike.
#include "platform/gdi/types.h"

namespace button_looks {

using platform::gdi::Rgb;

enum class Look { kNormal, kDown, kDisabled };

constexpr platform::gdi::ColourRef FaceOf(Look look) {
    switch (look) {
        case Look::kDown: return Rgb(33, 93, 132);
        case Look::kDisabled: return Rgb(60, 60, 60);
        // Dark enough that the theme's button text (192, 192, 192) reads
        // on it at a contrast of 4.5:1 or more.
        default: return Rgb(64, 64, 64);
    }
}

constexpr platform::gdi::ColourRef InkOf(Look look) {
    return look == Look::kDisabled ? Rgb(110, 110, 110) : Rgb(255, 255, 255);
}

}  // namespace button_looks
