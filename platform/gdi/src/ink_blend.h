#pragma once
// A solid colour blended through a coverage mask over 32-bit pixels, pixel
// for pixel as pixman's OVER of an opaque solid through an 8-bit mask gives
// it (the way cairo puts glyphs on a colour bitmap), eight pixels at a time
// where the processor can.
#include <cstddef>
#include <cstdint>

namespace platform::gdi::detail {

// Whether BlendCoverage is quicker here than pixman's own compositing; where
// it is not, text goes through pixman.
bool CoverageBlendAvailable();

// Blends `colour` (a pixel word, its top byte 0xff) through `height` rows of
// `width` coverage bytes (0 leaves a pixel, 255 takes the colour) over as
// many rows of x8r8g8b8 pixels. Only where CoverageBlendAvailable().
void BlendCoverage(unsigned char* pixels, std::ptrdiff_t pixelStride, const std::uint8_t* coverage,
                   std::ptrdiff_t coverageStride, int width, int height, std::uint32_t colour);

}  // namespace platform::gdi::detail
