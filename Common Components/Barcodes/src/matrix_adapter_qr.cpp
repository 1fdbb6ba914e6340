// QR Code (id 54): the record's model and error-correction level to the
// encoder, the matrix kept for drawing, modules painted as square cells.
#include <memory>
#include <string>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/symbology_registry.h"
#include "matrix_family_support.h"
#include "qr_encoder.h"

namespace barcodes {
namespace {

// Setup checks the options, encodes the text behind a level prefix and copies the encoder's
// modules into a matrix owned by bcp.family, which drawing then paints. The model must be selected
// before encoding, and the modules copied before another encode, since ModuleAt names no symbol.
void SetupQr(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    bcp.font.reset();
    const BarcodeRecord& r = bcp.rec;
    if (r.rotation < 0 || r.rotation > 3) bcp.set_bad(kErrRotation);
    if (r.qrModel < 1 || r.qrModel > 2) bcp.set_bad(kErrEncoder);
    if (r.qrEccLevel < 0 || r.qrEccLevel > 3) bcp.set_bad(kErrEncoder);
    if (r.moduleWidth <= 0) bcp.set_bad(kErrEncoder);  // no symbol without modules
    // This exit keeps an out-of-range level from indexing the four prefixes below.
    if (bcp.bad() != 0) return;
    // The order follows the level number, not the strength: level 0 with data "AB" encodes "Q,AB".
    static constexpr const char16_t* kPrefixes[4] = {u"Q,", u"H,", u"M,", u"L,"};
    BCString text(kPrefixes[r.qrEccLevel]);
    text.append(data ? data : u"");
    qr::SetModelSelector(r.qrModel - 1);
    const int side = qr::encode_qr(text.c_str());
    if (side <= 0) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    auto matrix = std::make_unique<ModuleMatrix>(side, side);
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) matrix->Set(i, j, qr::ModuleAt(i, j));
    bcp.family = std::move(matrix);
    // The data is kept without the prefix.
    bcp.data.assign(data ? data : u"");
    bcp.module = bcp.rowHeight = r.moduleWidth;
    // A side of 21 modules at width 4 gives 84 both ways.
    bcp.width = bcp.height = side * r.moduleWidth;
}

void DrawQr(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    DrawModuleMatrix(bcp, dc, x, y, anchor, bcp.rec.moduleWidth, bcp.rec.moduleWidth);
}

const bool registered = RegisterSymbologyFamily({54}, {"QR Code", &SetupQr, nullptr, &DrawQr});

}  // namespace
}  // namespace barcodes
