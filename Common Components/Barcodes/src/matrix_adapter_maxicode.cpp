// MaxiCode (id 27): the grid from the MaxiCode encoder, the geometry from
// SetupMetrics, drawn as a bullseye of six rings and hexagons built from
// rectangles.
#include <algorithm>
#include <array>
#include <memory>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/matrix_exports.h"
#include "barcodes/symbology_registry.h"
#include "matrix_family_support.h"

namespace barcodes {
namespace {

constexpr int kRows = 33;
constexpr int kColumns = 30;

struct MaxiGrid : FamilyState {
    std::array<std::uint8_t, kRows * kColumns> cells{};
};

struct Metrics {
    int height, width, pitch, hexagon, rowPitch, offset;
};

Metrics MetricsFor(int resolutionX, int resolutionY) {
    std::int32_t m[12];
    SetupMetrics(m, resolutionX, resolutionY);
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

// The size the symbol is drawn at: 30 hexagon pitches wide, the hexagon
// and 32 row pitches high. Measured and drawn alike, so that the reported
// size covers every hexagon.
void SizeOf(BCPattern& bcp, const Metrics& m) {
    bcp.width = 30 * m.pitch;
    bcp.height = m.hexagon + 32 * m.rowPitch;
}

// The record's resolutions, or the device context's when either is 0.
void Resolutions(const BarcodeRecord& r, platform::gdi::HDC dc, int& x, int& y) {
    x = r.resolutionX;
    y = r.resolutionY;
    if ((x == 0 || y == 0) && dc != nullptr) {
        x = dc->LogicalPixelsX();
        y = dc->LogicalPixelsY();
    }
}

void SetupMaxiCode(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    bcp.font.reset();
    const BarcodeRecord& r = bcp.rec;
    if (r.rotation < 0 || r.rotation > 3) bcp.set_bad(kErrRotation);
    bcp.data.assign(data ? data : u"");
    auto grid = std::make_unique<MaxiGrid>();
    if (MaxiCode(data, grid->cells.data()) != 0) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    bcp.family = std::move(grid);
    SizeOf(bcp, MetricsFor(r.resolutionX, r.resolutionY));
}

// Sizes from the device context's resolution when the record has none.
void MeasureMaxiCode(BCPattern& bcp, platform::gdi::HDC dc) {
    if (bcp.rec.resolutionX != 0 && bcp.rec.resolutionY != 0) return;
    int x, y;
    Resolutions(bcp.rec, dc, x, y);
    SizeOf(bcp, MetricsFor(x, y));
}

void Circle(platform::gdi::HDC dc, int cx, int cy, int half, platform::gdi::ColourRef colour) {
    const auto pen = dc->SelectPen(platform::gdi::Pen::Create(platform::gdi::PenStyle::Solid, 1, colour));
    const auto brush = dc->SelectBrush(platform::gdi::Brush::CreateSolid(colour));
    dc->Ellipse(cx - half, cy - half, cx + half, cy + half);
    dc->SelectBrush(brush);
    dc->SelectPen(pen);
}

void DrawMaxiCode(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    const auto* grid = dynamic_cast<const MaxiGrid*>(bcp.family.get());
    if (grid == nullptr) {
        bcp.report_bad(kErrEncoder);
        return;
    }
    int resX, resY;
    Resolutions(bcp.rec, dc, resX, resY);
    const Metrics m = MetricsFor(resX, resY);
    const int p = m.pitch, e = m.hexagon, q = m.rowPitch, o = m.offset;
    BrushScope brush(dc, bcp.rec.color);
    SizeOf(bcp, m);
    bcp.place(x, y, anchor);

    // Bullseye.
    int cx = 0, cy = 0;
    const int ox = bcp.originX, oy = bcp.originY;
    switch (bcp.rotation) {
    case 1: cx = ox + 16 * q + (e + 1) / 2; cy = oy - 13 * p - (p + 1) / 2; break;
    case 2: cx = ox - 13 * p - (p + 1) / 2; cy = oy - 16 * q - (e + 1) / 2 + e; break;
    case 3: cx = ox - 16 * q - (e + 1) / 2 + p; cy = oy + 14 * p + (p + 1) / 2; break;
    default: cx = ox + 14 * p + (p + 1) / 2; cy = oy + 16 * q + (e + 1) / 2; break;
    }
    const int d = (6 * e - q) / 10;
    for (int ring = 0; ring < 6; ++ring)
        Circle(dc, cx, cy, 3 * e - ring * d, ring % 2 == 0 ? bcp.rec.color : platform::gdi::kWhite);

    // Hexagons, in symbol coordinates turned with the symbol.
    const int n = resX > 100 ? resX / 100 + 1 : 2;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (grid->cells[static_cast<size_t>(r * kColumns + c)] != 2) continue;
            const int hx = c * p + (r % 2 ? o : 0);
            const int hy = r * q;
            for (int i = 1; i <= n; ++i) {
                const int h = (i == n && resX > 99) ? n : 1;
                bcp.paint_rect(dc, hx + n + 1 - i, hy + i, n + 2 * i - 3, h);
            }
            const int y0 = resX < 100 ? hy + n + 1 : hy + 2 * n;
            int w = std::max(3 * n - 5, 1);
            for (int l = 2; l <= n; ++l, w -= 2) bcp.paint_rect(dc, hx + l, y0 + l - 2, w, 1);
        }
    }
}

const bool registered =
    RegisterSymbologyFamily({27}, {"MaxiCode", &SetupMaxiCode, &MeasureMaxiCode, &DrawMaxiCode});

}  // namespace
}  // namespace barcodes
