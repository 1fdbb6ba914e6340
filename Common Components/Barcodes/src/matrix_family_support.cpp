// Shared pieces of the two-dimensional adapters.
#include "matrix_family_support.h"

namespace barcodes {

bool NarrowToBytes(const char16_t* text, std::string& out) {
    out.clear();
    for (const char16_t* p = text; p != nullptr && *p != 0; ++p) {
        if (*p > 0xff) return false;
        out.push_back(static_cast<char>(*p));
    }
    return true;
}

BrushScope::BrushScope(platform::gdi::HDC dc, platform::gdi::ColourRef colour)
    : dc_(dc), previous_(dc->SelectBrush(platform::gdi::Brush::CreateSolid(colour))) {}

BrushScope::~BrushScope() { dc_->SelectBrush(previous_); }

void PaintModules(const BCPattern& bcp, platform::gdi::HDC dc, const ModuleMatrix& m, int a, int b) {
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Columns(); ++j)
            if (m.At(i, j)) bcp.paint_rect(dc, j * a, i * b, a, b);
}

void DrawModuleMatrix(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor, int a, int b) {
    const auto* m = dynamic_cast<const ModuleMatrix*>(bcp.family.get());
    if (m == nullptr) {
        bcp.report_bad(kErrEncoder);
        return;
    }
    BrushScope brush(dc, bcp.rec.color);
    bcp.place(x, y, anchor);
    PaintModules(bcp, dc, *m, a, b);
}

}  // namespace barcodes
