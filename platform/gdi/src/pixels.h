#pragma once
// Direct pixel access to a cairo RGB24 image surface and reading of
// device-independent bits, for the copies that cairo does not express.
#include <cairo.h>

#include <cstdint>

#include "platform/gdi/objects.h"
#include "platform/gdi/types.h"

namespace platform::gdi::detail {

// Black or white: the nearer one by luminance.
inline ColourRef ToMonochrome(ColourRef c) {
    const unsigned lum = (RedOf(c) * 299u + GreenOf(c) * 587u + BlueOf(c) * 114u) / 1000u;
    return lum >= 128 ? kWhite : kBlack;
}

// Pixels of 32 bits (x8r8g8b8) or 16 bits (r5g6b5); a 16-bit pixel reads
// back with each channel's top bits repeated below them.
class PixelView {
public:
    explicit PixelView(cairo_surface_t* s)
        : data_(cairo_image_surface_get_data(s)),
          stride_(cairo_image_surface_get_stride(s)),
          width_(cairo_image_surface_get_width(s)),
          height_(cairo_image_surface_get_height(s)),
          sixteen_(cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB16_565) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    ColourRef Get(int x, int y) const {
        if (sixteen_) {
            const unsigned v = Half(x, y);
            const unsigned r = (v >> 11) & 0x1f, g = (v >> 5) & 0x3f, b = v & 0x1f;
            return Rgb(std::uint8_t((r << 3) | (r >> 2)), std::uint8_t((g << 2) | (g >> 4)),
                       std::uint8_t((b << 3) | (b >> 2)));
        }
        const std::uint32_t v = Word(x, y);
        return Rgb(std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
    }
    void Set(int x, int y, ColourRef c) {
        if (sixteen_) {
            Half(x, y) = std::uint16_t(((RedOf(c) >> 3) << 11) | ((GreenOf(c) >> 2) << 5) | (BlueOf(c) >> 3));
            return;
        }
        Word(x, y) = (std::uint32_t(RedOf(c)) << 16) | (std::uint32_t(GreenOf(c)) << 8) | BlueOf(c) | 0xff000000u;
    }

private:
    std::uint32_t& Word(int x, int y) const {
        return reinterpret_cast<std::uint32_t*>(data_ + std::ptrdiff_t(y) * stride_)[x];
    }
    std::uint16_t& Half(int x, int y) const {
        return reinterpret_cast<std::uint16_t*>(data_ + std::ptrdiff_t(y) * stride_)[x];
    }
    unsigned char* data_;
    int stride_;
    int width_;
    int height_;
    bool sixteen_;
};

// Reads the pixels of device-independent bits whose memory holds `count`
// rows starting at row `first` counted from the bottom of the image.
class DibReader {
public:
    static bool Supported(const BitmapInfo& info) {
        if (info.width <= 0 || info.height == 0) return false;
        if (info.bitCount == 1) return info.colours.size() >= 2;
        return info.bitCount == 24 || info.bitCount == 32;
    }
    DibReader(const BitmapInfo& info, const std::uint8_t* bits, int first, int count)
        : info_(info), bits_(bits), first_(first), count_(count) {}
    bool HasRow(int rowFromBottom) const { return rowFromBottom >= first_ && rowFromBottom < first_ + count_; }
    // White outside the rows held.
    ColourRef PixelFromBottom(int x, int rowFromBottom) const {
        if (!HasRow(rowFromBottom) || x < 0 || x >= info_.width) return kWhite;
        const int index = info_.height > 0 ? rowFromBottom - first_ : first_ + count_ - 1 - rowFromBottom;
        const std::uint8_t* row = bits_ + info_.Stride() * std::size_t(index);
        switch (info_.bitCount) {
            case 1:
                return info_.colours[(row[x >> 3] >> (7 - (x & 7))) & 1];
            case 24:
                return Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            default:
                return Rgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
        }
    }

private:
    const BitmapInfo& info_;
    const std::uint8_t* bits_;
    int first_;
    int count_;
};

}  // namespace platform::gdi::detail
