// Aztec Code (id 30) and Aztec Mesa (id 31): the plain exports fill a
// 151 x 151-byte matrix, kept for drawing; Aztec Mesa's cells are twice as
// high as wide.
#include <memory>
#include <string>
#include <vector>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/matrix_exports.h"
#include "barcodes/symbology_registry.h"
#include "matrix_family_support.h"

namespace barcodes {
namespace {

// Aztec symbols are made in two stages. Setup runs the encoder into a temporary buffer, copies the
// packed rows into a module matrix owned by bcp.family and works out the symbol's size; drawing
// later paints that matrix. Setup has to succeed first, because drawing takes its modules from
// bcp.family alone. Errors are recorded on the pattern with set_bad, and a bad rotation is
// recorded without stopping the encoding.
std::unique_ptr<ModuleMatrix> FromPackedRows(const std::uint8_t* buffer, int rows, int columns) {
    auto m = std::make_unique<ModuleMatrix>(rows, columns);
    // Rows are packed by the symbol's own column count, not the buffer's largest: 15 columns take
    // (15 + 7) / 8 = 2 bytes, so row 3 starts at byte 6.
    const std::size_t stride = (static_cast<std::size_t>(columns) + 7) / 8;
    for (int i = 0; i < rows; ++i) m->SetRowBytes(i, buffer + static_cast<std::size_t>(i) * stride);
    return m;
}

// The exports' matrix buffer, left unset: they clear what they write, and
// the rows are read only after a symbol was written.
std::unique_ptr<std::uint8_t[]> MatrixBuffer() {
    return std::make_unique_for_overwrite<std::uint8_t[]>(kAztecMatrixBufferBytes);
}

void SetupAztec(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    bcp.font.reset();
    const BarcodeRecord& r = bcp.rec;
    if (r.rotation < 0 || r.rotation > 3) bcp.set_bad(kErrRotation);
    bcp.data.assign(data ? data : u"");
    const std::unique_ptr<std::uint8_t[]> matrix = MatrixBuffer();
    std::int32_t rows = 0, columns = 0;
    Aztec(data, matrix.get(), r.resolutionX, r.resolutionY, &rows, &columns, r.readerInit);
    // Zero rows counts as failure. Leaving here also keeps the unset buffer from being read.
    if (rows == 0 || r.moduleWidth <= 0) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    bcp.family = FromPackedRows(matrix.get(), rows, columns);
    bcp.module = bcp.rowHeight = r.moduleWidth;
    bcp.width = columns * r.moduleWidth;
    bcp.height = rows * r.moduleWidth;
}

void SetupAztecMesa(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    bcp.font.reset();
    const BarcodeRecord& r = bcp.rec;
    if (r.rotation < 0 || r.rotation > 3) bcp.set_bad(kErrRotation);
    if (data == nullptr) {
        bcp.set_bad(kErrEmptyData);
        return;
    }
    bcp.data.assign(data);
    std::string bytes;
    if (!NarrowToBytes(data, bytes) || r.moduleWidth <= 0) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    // The linear text before the first "|", the Aztec data after it.
    const size_t bar = bytes.find('|');
    // Without a bar, find gives npos and this takes the whole text. Only the first bar splits:
    // "12|AB|C" gives "12" and "AB|C".
    const std::string linear = bytes.substr(0, bar);
    const std::string aztec = bar == std::string::npos ? std::string() : bytes.substr(bar + 1);
    const std::unique_ptr<std::uint8_t[]> matrix = MatrixBuffer();
    std::int32_t rows = 0, columns = 0;
    // Null means there was no bar; a bar with nothing after it passes an empty string instead,
    // which keeps the two cases distinct.
    const int result = AztecMesa(bar == std::string::npos ? nullptr : aztec.c_str(), linear.c_str(), matrix.get(),
                                 r.resolutionX, r.resolutionY, &rows, &columns, r.mesaTwoSided,
                                 r.mesaSeparatorRows, bcp.subType, r.readerInit);
    if (result == 4) bcp.set_bad(kErrDataTooLong);
    else if (result != 0) bcp.set_bad(kErrEncoder);
    // Result 3 is recorded as an error above but still keeps its matrix and size; other nonzero
    // results leave both untouched.
    if ((result == 0 || result == 3) && rows > 0) {
        bcp.family = FromPackedRows(matrix.get(), rows, columns);
        bcp.module = r.moduleWidth;
        bcp.rowHeight = 2 * r.moduleWidth;
        bcp.width = columns * r.moduleWidth;
        // 20 rows at module width 3 give 120. The factor 2 must agree with the cell height in
        // DrawAztecMesa.
        bcp.height = rows * 2 * r.moduleWidth;
    }
}

void DrawAztec(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    DrawModuleMatrix(bcp, dc, x, y, anchor, bcp.rec.moduleWidth, bcp.rec.moduleWidth);
}

void DrawAztecMesa(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    DrawModuleMatrix(bcp, dc, x, y, anchor, bcp.rec.moduleWidth, 2 * bcp.rec.moduleWidth);
}

const bool registeredAztec = RegisterSymbologyFamily({30}, {"Aztec Code", &SetupAztec, nullptr, &DrawAztec});
const bool registeredMesa = RegisterSymbologyFamily({31}, {"Aztec Mesa", &SetupAztecMesa, nullptr, &DrawAztecMesa});

}  // namespace
}  // namespace barcodes
