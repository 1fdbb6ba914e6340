// The two-dimensional component of a GS1 composite symbol: CC-A, CC-B or
// CC-C, as rows of modules ready to stack above the linear component.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "databar_modules.h"

namespace barcodes::gs1 {

enum class CompositeKind { None, A, B, C };
enum class CompositeStatus { Ok, InvalidCharacter, TooLong };

// One size of a CC-A or CC-B component of a column count.
struct CompositeSize {
    CompositeKind kind;
    int rows;
    int checkCount;
    int capacityBits;  // the binary string this size holds
};

struct CompositeComponent {
    CompositeKind kind = CompositeKind::None;
    int columns = 0;
    int rows = 0;
    int checkCount = 0;
    int method = 0;              // encodation method: 0, 10 or 11
    std::string bits;            // the padded binary string, '0' and '1'
    std::vector<int> codewords;  // row by row, check codewords last
    std::vector<Modules> rowModules;
    int rowHeight = 2;  // modules per row: 2 for CC-A and CC-B, 3 for CC-C
    int widthModules() const { return rowModules.empty() ? 0 : static_cast<int>(rowModules.front().size()); }
};

// The CC-A sizes of `columns` (2, 3 or 4) from the smallest, then the CC-B
// sizes; empty for other column counts.
std::vector<CompositeSize> composite_sizes(int columns);

// CC-A or CC-B in 2, 3 or 4 columns: the smallest size that holds the data.
// The text uses the composite character set ('#' is FNC1); every character,
// the first one too, is checked.
CompositeStatus encode_cc_2col(std::string_view text, CompositeComponent& out);
CompositeStatus encode_cc_3col(std::string_view text, CompositeComponent& out);
CompositeStatus encode_cc_4col(std::string_view text, CompositeComponent& out);

// CC-C starting from `columns` columns (at most 30 are used); the rows and
// the final column count follow from the data.
CompositeStatus encode_cc_c(std::string_view text, int columns, CompositeComponent& out);

}  // namespace barcodes::gs1
