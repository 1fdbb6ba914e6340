/*
 * Creates pens, brushes and bitmaps, and gives access to bitmap pixels held in a cairo image
 * surface. Code that touches pixels directly first flushes the surface, so that pending drawing
 * reaches memory, and marks it dirty after writing, so that cairo drops anything it has cached.
 * One-bit bitmaps are stored as 32-bit pixels and reduced to two colours when read, written or
 * settled. Bitmaps also gather a damage rectangle that grows until it is taken.
 */
#include "platform/gdi/objects.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "pixels.h"

namespace platform::gdi {

// Widths below 1 are raised to 1, so both 0 and -3 give a one-pixel pen.
std::shared_ptr<Pen> Pen::Create(PenStyle style, int width, ColourRef colour) {
    return std::shared_ptr<Pen>(new Pen(style, width < 1 ? 1 : width, colour));
}

// One shared object, which the handle table also registers as BlackPen; asking for its handle
// therefore gives the stock one.
const std::shared_ptr<Pen>& Pen::Default() {
    static const std::shared_ptr<Pen> pen = Create(PenStyle::Solid, 1, kBlack);
    return pen;
}

const std::shared_ptr<Brush>& Brush::Default() {
    static const std::shared_ptr<Brush> brush = CreateSolid(kWhite);
    return brush;
}

std::shared_ptr<Brush> Brush::CreateSolid(ColourRef colour) {
    return std::shared_ptr<Brush>(new Brush(BrushStyle::Solid, colour));
}

std::shared_ptr<Brush> Brush::CreateNull() { return std::shared_ptr<Brush>(new Brush(BrushStyle::Null, kBlack)); }

// Bitmaps larger than this many pixels on a side are refused.
constexpr int kMaxSide = 32767;

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, int bitsPerPixel) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    // Depths other than 1 and 16 become 32, so a request for 8 or 24 gives a 32-bit bitmap. Depth
    // 1 is remembered but stored as RGB24.
    if (bitsPerPixel != 1 && bitsPerPixel != 16) bitsPerPixel = 32;
    cairo_surface_t* surface = cairo_image_surface_create(
        bitsPerPixel == 16 ? CAIRO_FORMAT_RGB16_565 : CAIRO_FORMAT_RGB24, width, height);
    // On failure cairo returns an error surface rather than null, so the status has to be tested;
    // destroying such a surface is allowed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // A fresh image surface is all zero bits: black.
    return std::shared_ptr<Bitmap>(new Bitmap(width, height, bitsPerPixel, surface));
}

const std::shared_ptr<Bitmap>& Bitmap::Placeholder() {
    static const std::shared_ptr<Bitmap> bitmap = Create(1, 1, 1);
    return bitmap;
}

// Takes over the caller's reference to the surface, which the destructor gives back.
Bitmap::Bitmap(int width, int height, int bitsPerPixel, cairo_surface_t* surface)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), surface_(surface) {}

Bitmap::~Bitmap() { cairo_surface_destroy(surface_); }

cairo_surface_t* Bitmap::Surface() const { return surface_; }

// Callers that write through this pointer must call BitsChanged afterwards.
std::uint8_t* Bitmap::Bits() {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

// Step between rows in bytes, which can exceed the pixel data: cairo pads a 16-bit row of 3 pixels
// from 6 bytes to 8.
int Bitmap::Stride() const { return cairo_image_surface_get_stride(surface_); }

void Bitmap::BitsChanged() {
    cairo_surface_mark_dirty(surface_);
    // Which pixels were written is unknown, so the whole bitmap counts as damaged.
    AddDamage({0, 0, width_, height_});
}

// Drawing through cairo can leave colours in between on a one-bit bitmap; this rewrites each pixel
// in place as one of the two. Other depths return at once.
void Bitmap::Settle() const {
    if (!IsMonochrome()) return;
    cairo_surface_flush(surface_);
    detail::PixelView view(surface_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) view.Set(x, y, detail::ToMonochrome(view.Get(x, y)));
    cairo_surface_mark_dirty(surface_);
}

ColourRef Bitmap::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kWhite;
    cairo_surface_flush(surface_);
    const ColourRef c = detail::PixelView(surface_).Get(x, y);
    // Reduces only the returned value; the stored pixel stays as it was until Settle.
    return IsMonochrome() ? detail::ToMonochrome(c) : c;
}

void Bitmap::SetPixel(int x, int y, ColourRef colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_);
    detail::PixelView(surface_).Set(x, y, IsMonochrome() ? detail::ToMonochrome(colour) : colour);
    cairo_surface_mark_dirty(surface_);
}

// Rows are numbered from the bottom, and the bitmap described by info must match this one in size
// even when only some rows are supplied. Returns the number of rows copied, or 0 when the input is
// refused.
int Bitmap::SetBits(const BitmapInfo& info, const std::uint8_t* bits, int firstRow, int rowCount) {
    if (!bits || info.width != width_ || info.Rows() != height_ || firstRow < 0 || rowCount <= 0) return 0;
    if (!detail::DibReader::Supported(info)) return 0;
    // With a height of 10, a first row of 8 and 5 rows, only 2 are copied.
    if (firstRow + rowCount > height_) rowCount = height_ - firstRow;
    detail::DibReader dib(info, bits, firstRow, rowCount);
    cairo_surface_flush(surface_);
    detail::PixelView view(surface_);
    for (int r = firstRow; r < firstRow + rowCount; ++r) {
        // With a height of 10, row 0 lands on y = 9 and row 8 on y = 1.
        const int y = height_ - 1 - r;  // rows count from the bottom
        for (int x = 0; x < width_; ++x) {
            const ColourRef c = dib.PixelFromBottom(x, r);
            view.Set(x, y, IsMonochrome() ? detail::ToMonochrome(c) : c);
        }
    }
    cairo_surface_mark_dirty(surface_);
    return rowCount;
}

// Hands over the damage and clears it in one step; empty if nothing was added since the last call.
std::optional<Rect> Bitmap::TakeDamage() { return std::exchange(damage_, std::nullopt); }

void Bitmap::AddDamage(const Rect& rect) {
    const Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width_),
                 std::min(rect.bottom, height_)};
    // Right and bottom are exclusive, so a rectangle wholly outside the bitmap ends up empty after
    // clipping and is ignored.
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (!damage_) {
        damage_ = r;
        return;
    }
    // Keeps a single bounding box, which may cover untouched pixels: (0, 0, 2, 2) and (8, 8, 10,
    // 10) give (0, 0, 10, 10).
    damage_ = Rect{std::min(damage_->left, r.left), std::min(damage_->top, r.top), std::max(damage_->right, r.right),
                   std::max(damage_->bottom, r.bottom)};
}

bool Bitmap::WritePng(const std::filesystem::path& path) const {
    // Makes a one-bit bitmap's file hold the same two colours that PixelAt reports.
    Settle();
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform::gdi
