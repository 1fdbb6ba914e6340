#pragma once
// The description of one barcode, made by CreateBarCode and read by every
// measuring and drawing call. Fields are in record order; the comment gives
// the CreateBarCode argument that fills each (1 = the first).
#include <cstdint>

namespace barcodes {

constexpr int kFontFaceUnits = 32;

struct BarcodeRecord {
    std::int32_t symbology = 0;         // 1  symbology id
    std::int32_t subType = 0;           // 2  family member / id 86 text structure / Aztec Mesa linear type
    std::int32_t rotation = 0;          // 3  quarter turns counter-clockwise, 0..3
    std::uint32_t color = 0;            // 4  colour reference, red in the low byte
    std::int32_t moduleWidth = 0;       // 5  narrow element / module size, device units
    std::int32_t barHeight = 0;         // 6  bar height, device units
    std::int32_t textPosition = 0;      // 7  0 none, 1..3 below l/c/r, 4..6 above l/c/r
    char16_t fontFace[kFontFaceUnits] = {};  // 8  at most 31 characters, always terminated
    std::int32_t fontSize = 0;          // 9  >0 height, <0 minus points, 0 cell height of "X"
    std::int32_t fontStyle = 0;         // 10 bit 0 bold, bit 1 italic
    std::int32_t addOnDigits = 0;       // 11 UPC/EAN add-on: 0, 2 or 5
    std::int32_t ratio = 0;             // 12 wide:narrow, 0 = 30; 20/25/30, or wide*100+narrow
    std::int32_t checkOption = 0;       // 13 check-character option 0..2
    std::int32_t readerInit = 0;        // 14
    std::int32_t rows = 0;              // 18
    std::int32_t columns = 0;           // 19
    std::int32_t kitOption = 0;         // forced to 1
    std::int32_t rightQuietMark = 0;    // 15
    std::int32_t leftQuietMark = 0;     // 16
    std::int32_t securityLevel = 0;     // 17
    std::int32_t truncated = 0;         // 20
    std::int32_t aspectRatio = 0;       // 21
    std::int32_t microSize = 0;         // 22
    std::int32_t microAspectRatio = 0;  // 23
    std::int32_t microMode = 0;         // 24
    std::int32_t microModeValue = 0;    // 25
    std::int32_t reserved = 0;          // 26
    std::int32_t resolutionX = 0;       // 27 dots per inch
    std::int32_t resolutionY = 0;       // 28 dots per inch
    std::int32_t matrixFormat = 0;      // forced to 6
    std::int32_t matrixEcc = 0;         // forced to 26
    std::int32_t matrixRectangular = 0; // forced to 0
    std::int32_t mesaTwoSided = 0;      // 29
    std::int32_t mesaSeparatorRows = 0; // 30
    std::int32_t dataBarOption = 0;     // 31
    std::int32_t qrModel = 0;           // 32
    std::int32_t qrEccLevel = 0;        // 33
    std::int32_t bearerMode = 0;        // left 0: bit 0 horizontal bearers, bit 1 vertical bearers
    std::int32_t bearerWidth = 0;       // left 0: bearer thickness in modules
    std::int32_t bearerQuiet = 0;       // left 0: quiet modules inside a bearer frame
    std::int32_t spare = 0;             // left 0
    std::int32_t spaceAdjust = 0;       // 34 device units added to every space when measured
    std::int32_t barAdjust = 0;         // 35 device units added to every bar when measured
    std::int32_t checkBox = 0;          // left 0: id 86 boxed check character

    bool operator==(const BarcodeRecord&) const = default;
};

}  // namespace barcodes
