// Data Matrix (ids 28 and 83) over the Data Matrix encoder kit: the record's
// options checked, the kit's bitmap turned into a run-length pattern (row by
// row, dark first) and painted run by run, a dark run that passes the right
// edge going on at the start of the next row.
#include <algorithm>
#include <string>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/symbology_registry.h"
#include "matrix_family_support.h"
#include "platform/datamatrix/datamatrix_kit.h"

namespace barcodes {
namespace {

namespace dm = platform::datamatrix;

// The kit's symbol passes from setup to drawing as text: setup checks the options, runs the kit in
// the order CheckInput, Start, Prepare, encode, and writes the modules into bcp.pattern as run
// lengths. Drawing replays those runs with a cursor, relying on the module, width and rowHeight
// that setup stored. Both sides must agree that runs alternate and that the first is dark.
long ErrorOfKitResult(int result) {
    switch (result) {
    case dm::kOk: return kErrNone;
    case dm::kDataTooLong: return kErrEmptyData;
    case dm::kNoSuchSize: return kErrMatrixRefused;
    default: return kErrEncoder;
    }
}

void SetupDataMatrix(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    bcp.font.reset();
    bcp.data.assign(data ? data : u"");
    BarcodeRecord& r = bcp.rec;
    r.barHeight = r.moduleWidth;  // square modules
    if (r.rotation < 0 || r.rotation > 3) bcp.set_bad(kErrRotation);
    if (r.matrixFormat < 1 || r.matrixFormat > 14) bcp.set_bad(kErrMatrixFormat);
    if (r.kitOption < 1 || r.kitOption > 15) bcp.set_bad(kErrKitOption);
    if ((r.matrixEcc < 0 || r.matrixEcc > 12) && r.matrixEcc != 26) bcp.set_bad(kErrSecurityLevel);
    // The option checks above all run before this exit, and nothing is encoded while an error
    // stands.
    if (bcp.bad() != 0) return;
    std::string bytes;
    if (!NarrowToBytes(data, bytes) || r.moduleWidth <= 0) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    dm::Kit kit;
    // The || stops at the first failure, so Start runs only on input that CheckInput accepted.
    if (kit.CheckInput(in, bytes.size()) != dm::kOk || kit.Start() != dm::kOk) {
        bcp.set_bad(kErrMatrixInput);
        return;
    }
    if (kit.Prepare() != dm::kOk) {
        bcp.set_bad(kErrMatrixPrepare);
        return;
    }
    dm::Symbol symbol;
    // This value survives when no branch below applies, as with format 7 or above and an ECC other
    // than 26, and ends as kErrEncoder.
    int result = dm::kOther;
    if (r.matrixEcc == 26 && r.matrixRectangular != 0) {
        static constexpr int kRectangles[6][2] = {{8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};
        // The shapes go from the smallest area to the largest, so the first success is the
        // smallest that fits. If none does, the result of the last try is reported.
        for (const auto& shape : kRectangles) {
            result = kit.EncodeEcc200(in, bytes.size(), shape[0], shape[1], symbol);
            if (result == dm::kOk) break;
        }
    } else if (r.matrixEcc == 26) {
        result = kit.EncodeEcc200(in, bytes.size(), r.rows, r.columns, symbol);
    } else if (r.matrixFormat < 7) {
        result = kit.EncodeEcc000To140(r.matrixFormat, r.matrixEcc, r.rows, r.columns, r.kitOption, in,
                                       bytes.size(), symbol);
    }
    if (result != dm::kOk) {
        bcp.set_bad(ErrorOfKitResult(result));
        return;
    }
    bcp.module = bcp.rowHeight = r.moduleWidth;
    bcp.width = symbol.columns * r.moduleWidth;
    bcp.height = symbol.rows * r.moduleWidth;
    // Runs of equal modules, dark first, each as "0" + its length, built in
    // one buffer that the pattern takes whole.
    std::u16string runs;
    runs.reserve(static_cast<std::size_t>(symbol.rows * symbol.columns));
    // The run is not closed at a row's end. Rows dark-dark-light and light-dark-dark give 2, 2, 2;
    // a symbol that begins light opens with a run of 0.
    bool dark = true;
    int run = 0;
    for (int row = 0; row < symbol.rows; ++row)
        for (int column = 0; column < symbol.columns; ++column) {
            if (symbol.Module(row, column) != dark) {
                // Lengths above 9 go on past the digits: a run of 12 is stored as '<', and drawing
                // subtracts '0' to get 12 back.
                runs.push_back(static_cast<char16_t>(u'0' + run));
                dark = !dark;
                run = 0;
            }
            ++run;
        }
    // The last run meets no change of colour, so it is written here.
    runs.push_back(static_cast<char16_t>(u'0' + run));
    bcp.pattern = BCString(runs);
}

void DrawDataMatrix(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    BrushScope brush(dc, bcp.rec.color);
    bcp.place(x, y, anchor);
    bcp.cursorX = bcp.cursorY = 0;
    bool dark = true;
    for (char16_t c : bcp.pattern.view()) {
        int length = (c - u'0') * bcp.module;
        while (length > 0) {
            // With 3 columns of 4 units the width is 12. A run of 2 modules starting at 8 is cut
            // into a piece of 4, then the cursor wraps and the other 4 start the next row.
            const int piece = std::min(length, bcp.width - bcp.cursorX);
            if (dark) bcp.paint_rect(dc, bcp.cursorX, bcp.cursorY, piece, bcp.rowHeight);
            bcp.cursorX += piece;
            length -= piece;
            if (bcp.cursorX >= bcp.width) {
                bcp.cursorX = 0;
                bcp.cursorY += bcp.rowHeight;
            }
        }
        // The colour changes even after a run of 0, which is how a light first module is reached.
        dark = !dark;
    }
}

const bool registered =
    RegisterSymbologyFamily({28, 83}, {"Data Matrix", &SetupDataMatrix, nullptr, &DrawDataMatrix});

}  // namespace
}  // namespace barcodes
