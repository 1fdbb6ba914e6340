#pragma once
// A device context: the drawing state (selected pen, brush, font and bitmap,
// text alignment and colours, background mode, current position) over a
// bitmap held in a cairo image surface. Every drawing of the user interface
// and of the barcode library goes through one. Coordinates are device pixels.
// A view context draws on part of a shared surface (a window on the screen):
// its coordinates start at an origin on the surface and it touches only the
// pixels of a visible region.
//
//   auto dc = platform::gdi::DeviceContext::CreateImage(800, 480, 96, 96);
//   dc->SelectBrush(platform::gdi::Brush::CreateSolid(platform::gdi::kBlack));
//   dc->PatBlt(10, 10, 4, 100, platform::gdi::RasterOp::PatCopy);
//   dc->WritePng("label.png");
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/types.h"

typedef struct _cairo cairo_t;

namespace platform::gdi {

// Text alignment bits: one horizontal choice, one vertical choice, and
// whether text output starts at and moves the current position.
namespace text_align {
constexpr unsigned kNoUpdateCp = 0;
constexpr unsigned kUpdateCp = 1;
constexpr unsigned kLeft = 0;
constexpr unsigned kRight = 2;
constexpr unsigned kCenter = 6;
constexpr unsigned kTop = 0;
constexpr unsigned kBottom = 8;
constexpr unsigned kBaseline = 24;
constexpr unsigned kHorizontalMask = 6;
constexpr unsigned kVerticalMask = 24;
}  // namespace text_align

// How DrawText lays text out in its rectangle.
namespace draw_text {
constexpr unsigned kTop = 0;
constexpr unsigned kLeft = 0;
constexpr unsigned kCenter = 0x1;
constexpr unsigned kRight = 0x2;
constexpr unsigned kVCenter = 0x4;     // single lines only
constexpr unsigned kBottom = 0x8;      // single lines only
constexpr unsigned kWordBreak = 0x10;  // wrap at spaces and between CJK characters
constexpr unsigned kSingleLine = 0x20; // line breaks do not break the line
constexpr unsigned kNoClip = 0x100;
constexpr unsigned kCalcRect = 0x400;  // measure only: the rectangle grows or shrinks to the text
constexpr unsigned kNoPrefix = 0x800;  // '&' is an ordinary character
}  // namespace draw_text

// The lines of a text as DrawText breaks them: at a carriage return, a line
// feed or the two together.
std::vector<std::u16string_view> TextLines(std::u16string_view text);

enum class BackgroundMode { Transparent = 1, Opaque = 2 };

// How the source, destination and brush combine.
enum class RasterOp {
    SrcCopy,    // source
    SrcAnd,     // source AND destination
    SrcPaint,   // source OR destination
    PatCopy,    // the selected brush
    Whiteness,  // white
    Blackness,  // black
    SrcInvert,  // source XOR destination
    PatInvert,  // the selected brush XOR destination
    DstInvert,  // NOT destination
};

// How a pen or a shape's brush meets the pixels under it.
enum class Mix {
    CopyPen,  // the colour replaces the pixel
    XorPen,   // the pixel becomes pixel XOR colour, bit for bit
};

// How PaintBitmap reads a scaled bitmap: the nearest pixel, or a smooth
// blend of the pixels around.
enum class Sampling { Nearest, Smooth };
// How PaintBitmap's pixels meet the context's.
enum class Blend {
    Replace,  // the bitmap's pixels replace the context's
    Darken,   // each channel keeps the darker value, so white lets what lies under it show
};

// Where PaintBitmap puts a bitmap, in the context's coordinates: a frame
// turned `angle` tenths of a degree counter-clockwise about its centre, the
// bitmap's top left corner at (left, top) of the frame (from the centre,
// before turning) and the bitmap scaled to width × height there.
struct Placement {
    double centreX = 0;
    double centreY = 0;
    int angle = 0;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

class DeviceContext {
public:
    // A context over a fresh colour bitmap cleared to white, with the given
    // logical pixels per inch.
    static std::unique_ptr<DeviceContext> CreateImage(int width, int height, int dpiX = 96, int dpiY = 96);
    // A memory context like `like` (its resolution; 96 when null) with a
    // 1 × 1 monochrome bitmap selected, until another bitmap is selected.
    static std::unique_ptr<DeviceContext> CreateMemory(const DeviceContext* like);
    // A context on `surface` whose point (0, 0) is `origin` on the surface
    // and which draws only inside `visible` (surface coordinates): a window
    // or paint context on the screen.
    static std::unique_ptr<DeviceContext> CreateView(std::shared_ptr<Bitmap> surface, Point origin,
                                                     const Region& visible, int dpiX = 96, int dpiY = 96);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // --- state ---
    // Pushes the whole drawing state; returns its level (1 for the first).
    int Save();
    // Pops back to `level`; a negative level counts back from the top (-1 =
    // the last saved). False when no such level exists.
    bool Restore(int level);
    int LogicalPixelsX() const { return dpiX_; }
    int LogicalPixelsY() const { return dpiY_; }
    bool IsMemory() const { return memory_; }
    // Where this context's (0, 0) lies on its surface.
    Point Origin() const { return origin_; }
    // View contexts: replaces the visible region (surface coordinates).
    void SetVisibleRegion(const Region& visible);

    // --- clipping, in this context's coordinates ---
    // Clips further to `region` (a copy), or back to the visible part for
    // null. Returns the kind of the clip that results.
    RegionKind SelectClip(const Region* region);
    // The smallest rectangle around the pixels drawing can reach.
    Rect ClipBox() const;
    // Whether drawing reaches (x, y).
    bool IsVisible(int x, int y) const;

    // --- selection: each returns the object selected before ---
    std::shared_ptr<Pen> SelectPen(std::shared_ptr<Pen> pen);
    std::shared_ptr<Brush> SelectBrush(std::shared_ptr<Brush> brush);
    std::shared_ptr<Font> SelectFont(std::shared_ptr<Font> font);
    // Memory contexts only; null (and nothing changes) elsewhere or for null.
    std::shared_ptr<Bitmap> SelectBitmap(std::shared_ptr<Bitmap> bitmap);
    const std::shared_ptr<Pen>& CurrentPen() const { return state_.pen; }
    const std::shared_ptr<Brush>& CurrentBrush() const { return state_.brush; }
    const std::shared_ptr<Font>& CurrentFont() const { return state_.font; }
    const std::shared_ptr<Bitmap>& CurrentBitmap() const { return state_.bitmap; }

    unsigned SetTextAlign(unsigned align);
    unsigned TextAlign() const { return state_.textAlign; }
    BackgroundMode SetBackgroundMode(BackgroundMode mode);
    BackgroundMode Background() const { return state_.backgroundMode; }
    ColourRef SetTextColour(ColourRef colour);
    ColourRef TextColour() const { return state_.textColour; }
    ColourRef SetBackgroundColour(ColourRef colour);
    ColourRef BackgroundColour() const { return state_.backgroundColour; }
    Point MoveTo(int x, int y);  // returns the previous position
    Mix SetMix(Mix mix);         // for lines and shapes; returns the previous one
    Mix CurrentMix() const { return state_.mix; }
    Point CurrentPosition() const { return state_.position; }

    // --- text, in the selected font ---
    std::u16string FaceName() const;
    TextMetrics GetTextMetrics() const;
    // Width along the text direction and cell height.
    Size TextExtent(std::u16string_view text) const;
    AbcWidths CharAbc(char32_t c) const;
    int CharWidth(char32_t c) const;
    // Writes the text at (x, y) by the text alignment and the font's
    // direction, in the text colour, over a background-coloured cell when
    // the background mode is opaque.
    bool TextOut(int x, int y, std::u16string_view text);
    // As above, each character's pen moving on by its entry of `advances`
    // rather than by the font's own advance (characters past the entries
    // take the font's): a text laid out at another resolution keeps its
    // proportions in a font of whole-pixel size.
    bool TextOut(int x, int y, std::u16string_view text, std::span<const int> advances);
    // Writes the text into the rectangle by the draw_text format: lines
    // broken at line breaks (and, with word break, where the next word would
    // pass the right edge), each aligned, clipped to the rectangle. Without
    // kNoPrefix "&x" writes x and "&&" writes "&". Returns the height of the
    // text; with kCalcRect draws nothing and sets the rectangle's right and
    // bottom to the text's extent.
    int DrawText(std::u16string_view text, Rect& rect, unsigned format);

    // --- shapes ---
    // The rectangle [left, right) × [top, bottom): outlined with the pen
    // (inside the box), filled with the brush.
    bool Rectangle(int left, int top, int right, int bottom);
    // The ellipse inside the box, outlined with the pen and filled with the
    // brush.
    bool Ellipse(int left, int top, int right, int bottom);
    // A rectangle whose corners are quarters of an ellipse of the given
    // width and height.
    bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    // The closed polygon through the points (alternate filling).
    bool Polygon(const std::vector<Point>& points);
    // A line from the current position up to, not including, (x, y); the
    // position moves there.
    bool LineTo(int x, int y);
    // Fills the rectangle with a brush; the selected brush is unchanged.
    bool FillRect(const Rect& rect, const Brush& brush);
    bool FillSolidRect(const Rect& rect, ColourRef colour);
    // Fills width × height at (x, y) by PatCopy, PatInvert, DstInvert,
    // Whiteness or Blackness (negative sizes extend left or up).
    bool PatBlt(int x, int y, int width, int height, RasterOp op);
    // PatBlt with PatCopy of every box in turn, each given as left and top
    // (x, y) and right and bottom (x + width, y + height): one call for the
    // many small boxes of a barcode's bars or modules.
    void PatCopyBoxes(const std::vector<Rect>& boxes);
    // kInvalidColour outside the clip.
    ColourRef GetPixel(int x, int y) const;
    bool SetPixel(int x, int y, ColourRef colour);

    // --- bitmaps ---
    bool BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sx, int sy, RasterOp op);
    // Copies a source rectangle scaled to the destination rectangle, nearest
    // pixel. A monochrome source paints its black pixels in this context's
    // text colour and its white ones in the background colour.
    bool StretchBlt(int x, int y, int width, int height, const DeviceContext& source, int sx, int sy, int sw,
                    int sh, RasterOp op);
    // Copies device-independent bits: rows [startScan, startScan + scanLines)
    // of the image (from the bottom) hold `bits`; the part (sx, sy, w, h) of
    // the image (sy from the bottom) lands at (x, y). Returns rows copied.
    int SetDIBitsToDevice(int x, int y, int width, int height, int sx, int sy, int startScan, int scanLines,
                          const std::uint8_t* bits, const BitmapInfo& info);
    // Scales the part (sx, sy, sw, sh) of a whole image (sy from the bottom)
    // onto (x, y, width, height). Returns the rows copied, 0 on failure.
    int StretchDIBits(int x, int y, int width, int height, int sx, int sy, int sw, int sh, const std::uint8_t* bits,
                      const BitmapInfo& info, RasterOp op);

    // Paints the whole bitmap by its placement, inside the width × height
    // rectangle it fills there and the clip. A monochrome target keeps only
    // black and white. A placement of no size (or not finite) paints nothing.
    void PaintBitmap(const Bitmap& bitmap, const Placement& placement, Sampling sampling, Blend blend);

    Size SurfaceSize() const;
    bool WritePng(const std::filesystem::path& path) const;

private:
    struct State {
        std::shared_ptr<Pen> pen;
        std::shared_ptr<Brush> brush;
        std::shared_ptr<Font> font;
        std::shared_ptr<Bitmap> bitmap;
        unsigned textAlign = text_align::kLeft | text_align::kTop;
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        ColourRef textColour = kBlack;
        ColourRef backgroundColour = kWhite;
        Point position;
        Mix mix = Mix::CopyPen;
        std::optional<Region> clip;  // this context's coordinates
    };
    DeviceContext(std::shared_ptr<Bitmap> bitmap, int dpiX, int dpiY, bool memory);
    void Retarget(std::shared_ptr<Bitmap> bitmap);
    void UpdateClip();
    // The cairo context on the current bitmap, translated to the origin and
    // clipped to what this context may touch; what it draws counts as
    // drawn. Valid until the bitmap changes.
    cairo_t* Cairo();
    // Sets up `cr` for drawing in this context's coordinates within its clip.
    void Prepare(cairo_t* cr) const;
    void FillBox(int x, int y, int width, int height, ColourRef colour);
    // Boxes in this context's coordinates, wide enough for a box that runs
    // past the end of int.
    struct WideBox {
        long long left, top, right, bottom;
    };
    // FillBox of each box in turn; empty boxes are passed over. The boxes
    // are WideBoxes, or Rects given either way round (left and right, top and
    // bottom swapped or not), each made upright as it is filled.
    template <typename Box>
    void FillBoxes(const Box* boxes, std::size_t count, ColourRef colour);
    // Writes the kept ink of a line, its pen starting at (x, y) on the
    // baseline, in `colour` within the clip straight into the colour bitmap
    // of 32 bits: the pixels cairo would give the glyphs.
    void PutInk(const Font::InkLine& line, long long x, long long y, ColourRef colour);
    // Fills the path that `shape` builds (in this context's coordinates) in
    // `colour` under the current mix.
    void Mark(ColourRef colour, const std::function<void(cairo_t*)>& shape);
    // Applies `change` to every visible pixel of the rectangle (context
    // coordinates).
    void ChangePixels(const Rect& rect, const std::function<ColourRef(ColourRef)>& change);
    void Touched();
    Bitmap& Target() const { return *state_.bitmap; }

    State state_;
    std::vector<State> saved_;
    cairo_t* cairo_ = nullptr;
    int dpiX_;
    int dpiY_;
    bool memory_;
    Point origin_;
    std::optional<Region> visible_;  // surface coordinates; none: the whole surface
    std::optional<Region> clip_;     // surface coordinates; none: the whole surface
};

// The handle under which callers pass a device context around.
using HDC = DeviceContext*;

}  // namespace platform::gdi
