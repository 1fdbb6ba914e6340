#pragma once
// A one-bit raster: what a label prints. Rows top first, dots most
// significant bit first, a set bit prints. Printing turns a label's drawing
// into one (FromBitmap), turns it to the feed direction and mirrors it when
// asked; the preview shows the same raster.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/types.h"

namespace platform::gdi {
class Bitmap;
}

namespace renderbase {

class MonoRaster {
public:
    MonoRaster() = default;
    // A blank raster; sizes below 0 count as 0.
    MonoRaster(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t Stride() const { return stride_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Out of range: false, and setting does nothing.
    bool Dot(int x, int y) const;
    void SetDot(int x, int y, bool on = true);
    const std::uint8_t* Row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * stride_; }
    std::uint8_t* Row(int y) { return bits_.data() + static_cast<std::size_t>(y) * stride_; }

    // The raster turned clockwise by `quarterTurns` quarter turns (any
    // integer; negative turns go the other way).
    MonoRaster Turned(int quarterTurns) const;
    // The raster mirrored left to right.
    MonoRaster Mirrored() const;
    // The same size with every dot moved `dx` to the right and `dy` down
    // (negative: left and up); dots moved past an edge are lost.
    MonoRaster Shifted(int dx, int dy) const;

    // Whether a colour inks the page: when its lightness is below half.
    // Light colours (white, yellow, light grey) leave the page bare and dark
    // ones ink it, so black text on a yellow band prints as ink on bare
    // paper and white text on a green band as gaps in ink.
    static bool Prints(platform::gdi::ColourRef colour);
    // Dots where the drawing is dark: each pixel as Prints says.
    static MonoRaster FromBitmap(platform::gdi::Bitmap& bitmap);

    friend bool operator==(const MonoRaster&, const MonoRaster&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> bits_;
};

}  // namespace renderbase
