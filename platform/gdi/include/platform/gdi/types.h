#pragma once
// Plain value types shared by every drawing call: colours, points, sizes and
// rectangles in device units (pixels), with y growing downwards.
#include <cstdint>

namespace platform::gdi {

// A colour reference: red in the low byte, then green, then blue.
using ColourRef = std::uint32_t;

constexpr ColourRef Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ColourRef(red) | (ColourRef(green) << 8) | (ColourRef(blue) << 16);
}
constexpr std::uint8_t RedOf(ColourRef c) { return std::uint8_t(c & 0xff); }
constexpr std::uint8_t GreenOf(ColourRef c) { return std::uint8_t((c >> 8) & 0xff); }
constexpr std::uint8_t BlueOf(ColourRef c) { return std::uint8_t((c >> 16) & 0xff); }

// The top byte of a colour reference asks for palette handling, which means
// nothing on a true-colour surface: 0x02bbggrr is the colour 0x00bbggrr.
constexpr ColourRef PlainColour(ColourRef c) { return c & 0x00ffffffu; }

constexpr ColourRef kBlack = Rgb(0, 0, 0);
// What a pixel read outside the drawable area answers.
constexpr ColourRef kInvalidColour = 0xffffffffu;
constexpr ColourRef kWhite = Rgb(255, 255, 255);

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Left and top inclusive, right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform::gdi
