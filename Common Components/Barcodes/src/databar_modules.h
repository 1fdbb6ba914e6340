// Module-level helpers for DataBar rows and their separators: a row is a
// vector of modules, 1 dark and 0 light.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace barcodes::gs1 {

using Modules = std::vector<uint8_t>;

Modules modules_from_widths(const uint8_t* widths, int count, bool firstDark);
// Element widths of a module row that begins light (a leading dark run is
// preceded by a width of 0).
std::vector<uint8_t> widths_from_modules(const Modules& modules);

// The row's colours exchanged; over each finder span [first, last) of
// modules, where the row is light, single modules alternate beginning dark.
// The four modules at each end are light.
Modules separator_for_row(const Modules& row, const std::vector<std::pair<int, int>>& finderSpans);

// Four light modules at each end, single modules alternating from dark
// in between.
Modules alternating_separator(int modules);

}  // namespace barcodes::gs1
