#pragma once
// Barcodes of label objects drawn by the barcode library at a device scale:
// the symbol is built with whole-pixel modules at the target's scale (one
// pixel when the scale is smaller, then shrunk), so a print raster gets
// exact bars and the screen hard-edged ones.
#include <optional>
#include <string>

#include "platform/gdi/device_context.h"
#include "renderbase/draw_box.h"

namespace renderbase::draw {

enum class HumanReadable { None = 0, Above = 1, Below = 2 };

struct BarcodeLook {
    int symbology = 8;            // the barcode library's id
    std::u16string data;
    double moduleWidth = 10;      // narrow bar, thousandths of an inch
    // The resolution the symbol prints at, when it is drawn or measured at
    // another scale (the screen, a logical measure): its modules take the
    // width they print at there, whole dots of this (see PrintedModule).
    // 0: the symbol is drawn for a printer of the drawing's own resolution.
    int printDpi = 0;
    double barHeight = 500;       // thousandths of an inch
    int ratio = 0;                // wide to narrow in tenths (20, 25, 30); 0 the symbology's own
    HumanReadable text = HumanReadable::Below;
    int checkOption = 0;          // the library's check-character option
    double textPoints = 8;        // size of the human-readable text
    int errorCorrection = 1;      // two-dimensional symbols: the library's level, 0..3
    platform::gdi::ColourRef colour = platform::gdi::kBlack;
};

// The narrow bar's width (thousandths of an inch) as a printer of
// `dotsPerInch` prints a module of `moduleWidth`: the nearest whole number
// of dots from a dot up (a 12-mil module is 4 dots, 13.3 mils, at 300 dpi);
// a narrower one is shrunk to its own width.
double PrintedModule(double moduleWidth, double dotsPerInch);

// The symbol's size in pixels at `pixelsPerInch`, turned by `quarterTurns`
// (counter-clockwise), or the library's negative error number.
struct BarcodeSize {
    int error = 0;
    platform::gdi::Size size;
};
BarcodeSize MeasureBarcode(const BarcodeLook& look, double pixelsPerInch, int quarterTurns = 0);

// Draws the symbol from the box's top left corner, turned with the box, at
// `pixelsPerInch`: a print raster's modules are whole dots. With
// `trueWidth` (the screen) the symbol keeps the size its modules print at,
// the size its box is fitted to, and every module of one width is drawn the
// same whole number of pixels wide, the nearest to the device's module that
// keeps the symbol inside that size, in its middle; only a symbol that does
// not fit even at one pixel a module is shrunk smoothly. Answers 0, or a
// negative number when it cannot be drawn (the library's when the data
// cannot be encoded; bars of no width): an empty frame is drawn then, and
// `why` gets the reason in a few words (none for an empty barcode).
int DrawBarcode(platform::gdi::DeviceContext& dc, const BarcodeLook& look, const DeviceBox& box,
                double pixelsPerInch, std::u16string* why = nullptr, bool trueWidth = false);

}  // namespace renderbase::draw
