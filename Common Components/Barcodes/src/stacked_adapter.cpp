// Code 49 (id 22) and Code 16K (ids 23 to 26 for automatic, A, B and C code
// sets): the encoder writes the symbol one 81-module line at a time; setup
// keeps the lines as a module matrix and the drawing paints its dark runs
// line by line, separators one module high and rows the bar height. No text.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/linear_work_area.h"
#include "barcodes/symbology_registry.h"
#include "code16k_encoder.h"
#include "code49_encoder.h"
#include "matrix_family_support.h"
#include "stacked_lines.h"

namespace barcodes {
namespace {

constexpr int kCode49 = 22;
constexpr std::size_t kCode49MaxData = 81;
constexpr std::size_t kCode16kMaxData = 154;

using Encoder = int (*)(int line, int& rows, std::u16string_view data);

// The most lines a symbol has: the top separator, then a row and the
// separator below it for each of Code 16K's 16 rows.
constexpr int kMaxLines = 2 * 16 + 1;

void SetupStacked(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    const std::u16string_view in = data ? std::u16string_view(data) : std::u16string_view();
    bcp.data.assign(in);
    bcp.text.assign(bcp.data);
    if (bcp.rec.rotation < 0 || bcp.rec.rotation > 3) {
        bcp.set_bad(kErrRotation);
        return;
    }
    const bool code49 = bcp.rec.symbology == kCode49;
    if (in.size() > (code49 ? kCode49MaxData : kCode16kMaxData)) {
        bcp.set_bad(kErrStackedTooLong);
        return;
    }
    LinearWorkArea& area = WorkArea();
    area.Reset();
    area.forcedCodeSet = code49 ? 0 : bcp.rec.symbology - 23;
    const Encoder encode = code49 ? &encode_code49 : &encode_code16k;

    int rows = 0;
    if (encode(-1, rows, in) != 0 || 2 * rows + 1 > kMaxLines) {
        bcp.set_bad(kErrStackedTooLong);
        return;
    }
    // Every line's modules, kept for the drawing.
    auto lines = std::make_unique<ModuleMatrix>(2 * rows + 1, stacked::kLineModules);
    for (int line = 0;; ++line) {
        const int rc = encode(line, rows, in);
        if (rc > 0 || line >= lines->Rows()) {
            bcp.set_bad(kErrStackedTooLong);
            return;
        }
        std::uint64_t words[2];
        static_assert((stacked::kLineModules + 63) / 64 == 2);
        stacked::TakeLine(words);
        lines->SetRowWords(line, words);
        if (rc < 0) break;
    }
    bcp.family = std::move(lines);
    bcp.module = bcp.rec.moduleWidth;
    bcp.rowHeight = bcp.rec.barHeight;
    bcp.height = (rows + 1) * bcp.module + rows * bcp.rec.barHeight;
    bcp.width = bcp.module * stacked::kLineModules;
}

void DrawStacked(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    const auto* lines = dynamic_cast<const ModuleMatrix*>(bcp.family.get());
    if (lines == nullptr || lines->Rows() > kMaxLines) {
        bcp.report_bad(kErrEncoder);
        return;
    }
    // Separators one module high, the rows between them the bar height.
    std::array<int, kMaxLines + 1> tops{};
    for (int line = 0; line < lines->Rows(); ++line)
        tops[std::size_t(line) + 1] = tops[std::size_t(line)] + (line % 2 == 0 ? bcp.module : bcp.rowHeight);
    BrushScope brush(dc, bcp.rec.color);
    bcp.place(x, y, anchor);
    PaintModules(bcp, dc, *lines, bcp.module, std::span<const int>(tops.data(), std::size_t(lines->Rows()) + 1));
}

const bool registered =
    RegisterSymbologyFamily({22}, {"Code 49", &SetupStacked, nullptr, &DrawStacked}) &&
    RegisterSymbologyFamily({23, 24, 25, 26}, {"Code 16K", &SetupStacked, nullptr, &DrawStacked});

}  // namespace
}  // namespace barcodes
