/*
 * Holds a one-bit image for printing, with eight dots to a byte, the leftmost in the high bit, and
 * each row padded to whole bytes. FromBitmap fills it from a drawn colour bitmap by lightness.
 * Turning, mirroring and shifting leave the source alone and return a new raster. The QPX encoder
 * reads the packed rows directly, so the bit order is shared with it.
 */
#include "renderbase/mono_raster.h"

#include <algorithm>

#include "platform/gdi/objects.h"

namespace renderbase {

// The stride is rounded up to whole bytes: a width of 10 takes 2. Negative sizes become 0. Each
// member is worked out from earlier ones, so their order of declaration matters.
MonoRaster::MonoRaster(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_((static_cast<std::size_t>(width_) + 7) / 8),
      bits_(stride_ * static_cast<std::size_t>(height_), 0) {}

bool MonoRaster::Dot(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (Row(y)[x / 8] & (0x80 >> (x % 8))) != 0;
}

// Dots outside the raster are ignored; Shifted relies on this to drop what moves past an edge.
void MonoRaster::SetDot(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t& byte = Row(y)[x / 8];
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    byte = on ? byte | bit : byte & ~bit;
}

MonoRaster MonoRaster::Turned(int quarterTurns) const {
    // The remainder keeps the sign in C++, so 4 is added: -1 becomes 3, one turn anticlockwise.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0) return *this;
    MonoRaster turned = turns == 2 ? MonoRaster(width_, height_) : MonoRaster(height_, width_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = Row(y);
        for (int x = 0; x < width_; ++x) {
            if (!(row[x / 8] & (0x80 >> (x % 8)))) continue;
            switch (turns) {
                // In a raster 3 wide and 2 high, the dot at (0, 0) goes to (1, 0) of one 2 wide
                // and 3 high.
                case 1: turned.SetDot(height_ - 1 - y, x); break;              // clockwise
                case 2: turned.SetDot(width_ - 1 - x, height_ - 1 - y); break;
                default: turned.SetDot(y, width_ - 1 - x); break;             // anticlockwise
            }
        }
    }
    return turned;
}

MonoRaster MonoRaster::Mirrored() const {
    MonoRaster mirrored(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (Dot(x, y)) mirrored.SetDot(width_ - 1 - x, y);
    return mirrored;
}

MonoRaster MonoRaster::Shifted(int dx, int dy) const {
    MonoRaster shifted(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (Dot(x, y)) shifted.SetDot(x + dx, y + dy);
    return shifted;
}

bool MonoRaster::Prints(platform::gdi::ColourRef colour) {
    using namespace platform::gdi;
    // Lightness weighs green most and blue least, as the eye does; in
    // thousandths, so a colour of lightness exactly half stays bare.
    const int lightness = 299 * RedOf(colour) + 587 * GreenOf(colour) + 114 * BlueOf(colour);
    // A grey of 127 gives 127000 and prints; one of 128 gives 128000 and does not.
    return lightness < 128 * 1000;
}

MonoRaster MonoRaster::FromBitmap(platform::gdi::Bitmap& bitmap) {
    using namespace platform::gdi;
    MonoRaster raster(bitmap.Width(), bitmap.Height());
    const bool words = bitmap.BitsPerPixel() != 16;  // x8r8g8b8 words, read straight from memory
    const std::uint8_t* bits = words ? bitmap.Bits() : nullptr;
    for (int y = 0; y < raster.height_; ++y) {
        std::uint8_t* row = raster.Row(y);
        const auto* pixels = words ? reinterpret_cast<const std::uint32_t*>(bits + std::size_t(y) * bitmap.Stride()) : nullptr;
        for (int x = 0; x < raster.width_; ++x) {
            const ColourRef c = pixels ? Rgb(std::uint8_t(pixels[x] >> 16), std::uint8_t(pixels[x] >> 8),
                                             std::uint8_t(pixels[x]))
                                       : bitmap.PixelAt(x, y);
            // Setting bits is enough, since a new raster starts all clear.
            if (Prints(c)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return raster;
}

}  // namespace renderbase
