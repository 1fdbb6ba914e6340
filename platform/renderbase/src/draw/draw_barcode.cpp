#include "renderbase/draw_barcode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "barcodes/vbarcode_interface.h"
#include "paint_turned.h"
#include "renderbase/draw_marks.h"

namespace renderbase::draw {

namespace gdi = platform::gdi;

namespace {

// The library's text positions: below and above, centred.
constexpr int kTextNone = 0;
constexpr int kTextBelowCentre = 2;
constexpr int kTextAboveCentre = 5;
constexpr const char16_t* kTextFace = u"DejaVu Sans";
constexpr int kErrorEmptyData = -1;
constexpr int kErrorNoWidth = -1000;  // none of the library's numbers
constexpr int kQrModel = 2;
constexpr double kWholePixel = 1e-6;  // a module this near whole pixels is whole
constexpr double kFitSlack = 0.5;     // a symbol this much larger still fits: its measure's rounding
constexpr double kWidthShare = 0.04;  // whole pixels a module on the screen may take this much of a symbol's width

// Modules of light margin a symbology needs that its encoder does not draw,
// beside the bars (left and right) and above and below them. A symbol kept
// with its quiet zone inside its own box keeps it on the label even at the
// label's edge or inside a frame. UPC and EAN keep theirs with the
// characters beside the bars, Code 16K and Code 49 inside their rows.
struct QuietZone {
    int beside = 0;
    int aboveAndBelow = 0;
};
QuietZone QuietModules(int symbology) {
    switch (symbology) {
        case 5: case 6: case 15:          // Code 39
        case 7: case 62:                  // Interleaved 2 of 5, ITF-14
        case 8: case 14: case 19: case 20: case 21: case 60: case 65: case 86:  // Code 128, GS1-128
        case 9:                           // Codabar
        case 11:                          // MSI
        case 12: case 13:                 // Code 93
            return {10, 0};
        case 16: case 44: return {2, 2};  // PDF417, MicroPDF417
        case 27: case 28: case 83: return {1, 1};  // MaxiCode, Data Matrix
        case 54: return {4, 4};           // QR Code
        default: return {};
    }
}

// Pixels a module of `module` pixels is built with: the nearest whole
// number from one pixel up, one below it (the symbol then shrunk).
int ModulePixels(double module) { return std::max(1, int(std::lround(module))); }

// Whether a module of `module` pixels is built at a pixel and the symbol
// shrunk to its width.
bool BelowAPixel(double module) { return module < 1.0 - kWholePixel; }

// The look with its modules as wide as they print, where it is drawn or
// measured off the printer's own raster.
BarcodeLook AsPrinted(BarcodeLook look) {
    if (look.printDpi > 0) look.moduleWidth = PrintedModule(look.moduleWidth, look.printDpi);
    return look;
}

int TextPosition(HumanReadable text) {
    switch (text) {
        case HumanReadable::Above: return kTextAboveCentre;
        case HumanReadable::Below: return kTextBelowCentre;
        default: return kTextNone;
    }
}

// One symbol built at a scale where its narrow module is a whole number of
// pixels.
class Symbol {
public:
    // Built unturned; a turn is the drawing's. `barHeight` in pixels, when
    // given, replaces the look's at this scale.
    Symbol(const BarcodeLook& look, double pixelsPerInch, std::optional<double> barHeight = std::nullopt) {
        data_ = look.data;
        // Bars of no width have no scale to be built at.
        if (!(look.moduleWidth > 0) || !std::isfinite(look.moduleWidth)) {
            error_ = kErrorNoWidth;
            return;
        }
        const double module = look.moduleWidth * pixelsPerInch / 1000.0;
        modulePixels_ = ModulePixels(module);
        // From one pixel up a module is a whole number of pixels (exact bars
        // on a print raster); below one it is drawn at one and the whole
        // shrunk.
        shrink_ = BelowAPixel(module) ? module : 1.0;
        buildInch_ = pixelsPerInch / shrink_;
        const int barPixels = std::max(1, int(std::lround(barHeight ? *barHeight : look.barHeight * buildInch_ / 1000.0)));
        handle_ = library_.CreateBarCode(look.symbology, 0, 0, look.colour, modulePixels_,
                                         barPixels, TextPosition(look.text), kTextFace,
                                         -std::max(1, int(std::lround(look.textPoints))), 0, 0, look.ratio,
                                         look.checkOption, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         int(std::lround(buildInch_)), int(std::lround(buildInch_)), 0, 0, 0,
                                         kQrModel, look.errorCorrection, 0, 0);
        const int dpi = int(std::lround(buildInch_));
        measure_ = gdi::DeviceContext::CreateImage(1, 1, dpi, dpi);
        const auto packed = std::int32_t(library_.GetBarCodeSize(measure_.get(), handle_, look.data.c_str(), nullptr));
        if (look.data.empty()) {
            error_ = kErrorEmptyData;
        } else if (packed < 0) {
            error_ = packed;
        } else {
            const QuietZone quiet = QuietModules(look.symbology);
            quietX_ = quiet.beside * modulePixels_;
            quietY_ = quiet.aboveAndBelow * modulePixels_;
            built_ = {(packed & 0xffff) + 2 * quietX_, ((packed >> 16) & 0xffff) + 2 * quietY_};
        }
    }
    ~Symbol() {
        if (handle_) library_.DeleteBarCode(handle_);
    }
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    int Error() const { return error_; }
    gdi::Size Built() const { return built_; }
    // The built size without the quiet zones: where the bars and text are.
    gdi::Size Marked() const { return {built_.cx - 2 * quietX_, built_.cy - 2 * quietY_}; }
    gdi::Size OnTarget() const {
        return {int(std::lround(built_.cx * shrink_)), int(std::lround(built_.cy * shrink_))};
    }
    bool Shrunk() const { return shrink_ != 1.0; }

    // The symbol on a white picture of its built size.
    std::unique_ptr<gdi::DeviceContext> Render() {
        const int dpi = int(std::lround(buildInch_));
        auto picture = gdi::DeviceContext::CreateImage(built_.cx, built_.cy, dpi, dpi);
        const int rc = library_.DrawBarCodeToHDC(picture.get(), quietX_, quietY_, 0, handle_, data_.c_str(), nullptr);
        if (rc != 0) error_ = rc;
        return picture;
    }

private:
    barcodes::VBarcodeInterface library_;
    std::uint32_t handle_ = 0;
    int modulePixels_ = 1;
    int quietX_ = 0;  // pixels of quiet zone left and right
    int quietY_ = 0;  // pixels of quiet zone above and below
    double shrink_ = 1;
    double buildInch_ = 0;
    int error_ = 0;
    gdi::Size built_;
    std::unique_ptr<gdi::DeviceContext> measure_;
    std::u16string data_;
};

// Why a symbol is not drawn, for its frame on the screen; an empty
// barcode needs no words.
std::u16string Reason(int error) {
    switch (error) {
        case kErrorEmptyData: return {};
        case kErrorNoWidth: return u"the narrow bar has no width (x-dimension 0)";
        default:
            return u"the data cannot be encoded in this symbology (error " + app::Utf8ToUtf16(std::to_string(error)) +
                   u")";
    }
}

// Draws the symbol with every module the same whole number of pixels, the
// nearest to the module's width at this scale (`look`'s modules as wide as
// they print) whose bars and text still fit
// the `width` x `height` the symbol measures there, in the middle of it and
// unscaled, so each module has hard edges; a scaled picture would give the
// modules of one width differing widths, or grey edges. The bars and the
// text keep their height. False when no whole number of pixels a module
// fits and keeps the symbol as wide as it measures (and prints) within a
// module or 4% of its width, whichever is more: whole pixels would show it a
// third narrower where a module is a pixel and a half, and a barcode beside
// another further from it than on the page.
bool DrawCrisp(gdi::DeviceContext& dc, const BarcodeLook& look, const DeviceBox& box, double pixelsPerInch,
               double width, double height) {
    const double module = look.moduleWidth * pixelsPerInch / 1000.0;
    const double barHeight = look.barHeight * pixelsPerInch / 1000.0;
    const double markedWidth = width - 2 * QuietModules(look.symbology).beside * module;
    for (long pixels = std::max(1L, std::lround(module)); pixels >= 1; --pixels) {
        // The human-readable text keeps its size at this scale too, in whole
        // points; the bars give or take the pixels that rounding adds.
        BarcodeLook crisp = look;
        crisp.textPoints = look.textPoints * module / double(pixels);
        const double perInch = double(pixels) * 1000.0 / look.moduleWidth;
        std::optional<Symbol> symbol(std::in_place, crisp, perInch, barHeight);
        if (symbol->Error() != 0) return false;
        if (const double over = symbol->Marked().cy - height; over > kFitSlack && over < barHeight)
            symbol.emplace(crisp, perInch, barHeight - std::ceil(over));
        if (symbol->Error() != 0) return false;
        const gdi::Size marked = symbol->Marked();
        if (marked.cx > width + kFitSlack || marked.cy > height + kFitSlack) continue;
        // Fewer pixels a module only take the symbol further from its width.
        if (std::abs(marked.cx - markedWidth) > std::max(module, kWidthShare * markedWidth)) return false;
        std::unique_ptr<gdi::DeviceContext> picture = symbol->Render();
        if (symbol->Error() != 0) return false;
        const gdi::Size built = symbol->Built();
        PaintTurned(dc, *picture->CurrentBitmap(), box, built.cx, built.cy, Sampling::Nearest, Blend::Darken,
                    std::round((width - built.cx) / 2), std::round((height - built.cy) / 2));
        return true;
    }
    return false;
}

}  // namespace

double PrintedModule(double moduleWidth, double dotsPerInch) {
    const double dots = moduleWidth * dotsPerInch / 1000.0;
    if (!std::isfinite(dots) || !(dots > 0) || BelowAPixel(dots)) return moduleWidth;
    return ModulePixels(dots) * 1000.0 / dotsPerInch;
}

BarcodeSize MeasureBarcode(const BarcodeLook& look, double pixelsPerInch, int quarterTurns) {
    Symbol symbol(AsPrinted(look), pixelsPerInch);
    if (symbol.Error() != 0) return {symbol.Error(), {}};
    const gdi::Size size = symbol.OnTarget();
    if (quarterTurns % 2) return {0, {size.cy, size.cx}};
    return {0, size};
}

int DrawBarcode(gdi::DeviceContext& dc, const BarcodeLook& asked, const DeviceBox& box, double pixelsPerInch,
                std::u16string* why, bool trueWidth) {
    const BarcodeLook look = AsPrinted(asked);
    // Built where the module is the next whole number of pixels; a module
    // of whole pixels (within rounding) is built as it is, and below one
    // pixel the symbol shrinks exactly already.
    double builtPerInch = pixelsPerInch;
    const double module = look.moduleWidth * pixelsPerInch / 1000.0;
    if (trueWidth && module > 1.0 && std::isfinite(module) && std::abs(module - std::round(module)) > kWholePixel)
        builtPerInch = std::ceil(module) * 1000.0 / look.moduleWidth;
    Symbol symbol(look, builtPerInch);
    // The size the symbol measures at this scale, the size of its box.
    const double scale = pixelsPerInch / builtPerInch;
    const double width = symbol.OnTarget().cx * scale, height = symbol.OnTarget().cy * scale;
    if (symbol.Error() == 0 && trueWidth && DrawCrisp(dc, look, box, pixelsPerInch, width, height)) return 0;
    std::unique_ptr<gdi::DeviceContext> picture;
    if (symbol.Error() == 0) picture = symbol.Render();
    if (symbol.Error() != 0) {
        DrawEmptyFrame(dc, box);
        if (why) *why = Reason(symbol.Error());
        return symbol.Error();
    }
    // Bars darken what lies under them; the symbol's white lets it show.
    PaintTurned(dc, *picture->CurrentBitmap(), box, width, height,
                symbol.Shrunk() ? Sampling::Smooth : Sampling::Nearest, Blend::Darken);
    return 0;
}

}  // namespace renderbase::draw
