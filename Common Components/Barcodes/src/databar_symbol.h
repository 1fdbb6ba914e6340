// GS1 DataBar symbols as rows of modules: the linear rows with their guards
// and the separator rows between them, ready to paint.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "databar_modules.h"

namespace barcodes::gs1 {

enum class DataBarKind { Omnidirectional = 1, Truncated, Stacked, StackedOmnidirectional, Limited, Expanded };

struct SymbolRow {
    Modules modules;
    int height = 1;  // in row units (one module high each)
    int offset = 0;  // modules from the symbol's left edge
};

struct DataBarSymbol {
    std::vector<SymbolRow> rows;
    // The separator that goes between the linear part and a composite
    // component above it (one row unit high).
    Modules topSeparator;
    int widthModules() const;
    int heightUnits() const;
};

enum : int { kDataBarOk = 0, kDataBarTooLong = -60, kDataBarRefused = -62 };

// DataBar-14 kinds and Limited take 13 digits; Expanded takes its element
// string with '#' for FNC1 and `segmentsPerRow` (0 for one row).
int build_databar(DataBarKind kind, std::string_view data, bool linkage, int segmentsPerRow, DataBarSymbol& out);

}  // namespace barcodes::gs1
