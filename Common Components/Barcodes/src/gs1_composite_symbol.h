// GS1 composite symbols as stacked rows: the two-dimensional component,
// its separator rows and the linear component with its linkage.
#pragma once

#include <string>
#include <string_view>

#include "databar_symbol.h"
#include "gs1_composite.h"

namespace barcodes::gs1 {

// The composite members of ids 43 and 66, by subType.
enum class CompositeMember {
    None,
    Gs1128,         // 33, 67: CC-A/B, or CC-C for long data
    Gs1128CcC,      // 34, 68
    Ean8,           // 35
    Ean13,          // 36
    UpcA,           // 37
    UpcE,           // 38
    DataBar14,      // 39, 70 (the DataBar kind follows)
    Truncated,      // 40, 72
    Stacked,        // 41, 74
    StackedOmni,    // 42, 76
    Limited,        // 52, 80
    Expanded,       // 50, 78
};
CompositeMember composite_member(int subType);

struct CompositeOptions {
    int addOnDigits = 0;     // EAN/UPC add-on digits: 0, 2 or 5
    int linearHeight = 1;    // rows of the GS1-128 and EAN/UPC linear part
    int segmentsPerRow = 0;  // Expanded: 0 one row, else even 2..22
};

struct CompositeSymbol {
    DataBarSymbol rows;            // everything to paint, top to bottom
    CompositeComponent component;  // the two-dimensional part
    std::string linearDigits;      // EAN/UPC and DataBar: the digits encoded
    char check = 0;                // the linear part's check digit, or 0
};

// `data` is the linear part, "|" and the two-dimensional part (a missing
// "|" counts as an empty two-dimensional part). Returns 0 or the error
// number: -60 data too long, -61 CC-C too narrow, -62 refused data.
int build_composite(CompositeMember member, std::string_view data, const CompositeOptions& options,
                    CompositeSymbol& out);

}  // namespace barcodes::gs1
