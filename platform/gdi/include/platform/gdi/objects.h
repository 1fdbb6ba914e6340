#pragma once
// Drawing objects that a device context selects: pens, brushes and bitmaps.
// Objects are shared: a context keeps the ones it has selected alive, and an
// object is released when its last owner lets it go.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform::gdi {

// Dashed styles repeat their pattern along the line; they dash only pens
// one pixel wide (wider ones draw solid).
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

class Pen {
public:
    static std::shared_ptr<Pen> Create(PenStyle style, int width, ColourRef colour);
    // The black pen one pixel wide of every fresh context (one object).
    static const std::shared_ptr<Pen>& Default();
    PenStyle Style() const { return style_; }
    int Width() const { return width_; }
    ColourRef Colour() const { return colour_; }

private:
    Pen(PenStyle style, int width, ColourRef colour) : style_(style), width_(width), colour_(PlainColour(colour)) {}
    PenStyle style_;
    int width_;
    ColourRef colour_;
};

enum class BrushStyle { Solid, Null };

class Brush {
public:
    static std::shared_ptr<Brush> CreateSolid(ColourRef colour);
    static std::shared_ptr<Brush> CreateNull();
    // The white brush of every fresh context (one object).
    static const std::shared_ptr<Brush>& Default();
    BrushStyle Style() const { return style_; }
    ColourRef Colour() const { return colour_; }

private:
    Brush(BrushStyle style, ColourRef colour) : style_(style), colour_(PlainColour(colour)) {}
    BrushStyle style_;
    ColourRef colour_;
};

// The description of device-independent bits: rows of `bitCount` bits per
// pixel (1, 24 or 32), each row padded to 4 bytes; a positive height stores
// the bottom row first, a negative one the top row first. A 1-bit image takes
// its two colours from `colours`.
struct BitmapInfo {
    int width = 0;
    int height = 0;
    int bitCount = 1;
    std::vector<ColourRef> colours;

    int Rows() const { return height < 0 ? -height : height; }
    std::size_t Stride() const { return std::size_t((width * bitCount + 31) / 32) * 4; }
    std::size_t ImageBytes() const { return Stride() * std::size_t(Rows()); }
};

// A bitmap: 1 bit per pixel (monochrome: every pixel black or white), 16
// bits (r5g6b5, rows top first, as a 16-bit section's bits) or full colour.
// Contexts draw into the bitmap they have selected.
class Bitmap {
public:
    // A bitmap of the given size and 1, 16 or 32 bits per pixel (any other
    // depth: 32), cleared to black as freshly made bitmaps are; nullptr for a
    // size <= 0 or too big.
    static std::shared_ptr<Bitmap> Create(int width, int height, int bitsPerPixel);
    // The 1 x 1 monochrome bitmap of every fresh memory context (one object).
    static const std::shared_ptr<Bitmap>& Placeholder();
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    bool IsMonochrome() const { return bitsPerPixel_ == 1; }

    ColourRef PixelAt(int x, int y) const;  // out of range: white
    void SetPixel(int x, int y, ColourRef colour);

    // Replaces rows of the bitmap from device-independent bits: rows
    // [firstRow, firstRow + rowCount) of the image counted from the bottom,
    // as the bits arrive. Returns the number of rows copied.
    int SetBits(const BitmapInfo& info, const std::uint8_t* bits, int firstRow, int rowCount);

    bool WritePng(const std::filesystem::path& path) const;

    // The pixel memory, rows top first, Stride() bytes apart: r5g6b5 words
    // for 16 bits, x8r8g8b8 words otherwise. Call BitsChanged after writing.
    std::uint8_t* Bits();
    int Stride() const;
    void BitsChanged();

    // The area drawn since the last call, for presenting a screen; the
    // owner's thread only.
    std::optional<Rect> TakeDamage();
    void AddDamage(const Rect& rect);

    // The cairo surface the bitmap lives in (RGB24); for drawing layers only.
    cairo_surface_t* Surface() const;
    // Forces every pixel of a monochrome bitmap to black or white after
    // drawing; colour bitmaps are left alone.
    void Settle() const;

private:
    Bitmap(int width, int height, int bitsPerPixel, cairo_surface_t* surface);
    int width_;
    int height_;
    int bitsPerPixel_;
    cairo_surface_t* surface_;
    std::optional<Rect> damage_;
};

}  // namespace platform::gdi
