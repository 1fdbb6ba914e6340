#pragma once
// The linear symbologies known to the linear setup: how each id prepares its
// data and encodes it into the work area.
#include "barcodes/bc_pattern.h"

namespace barcodes::linear {

struct LinearSymbology {
    // 2 for the two-width symbologies (a work-area module pair is one
    // module), 1 for the others.
    int divisor = 1;
    GuardLayout guard = GuardLayout::None;
    // Pads or rebuilds bcp.data and bcp.text as the id needs and writes the
    // modules; 0 on success, non-zero when the data is refused.
    // addOnDigits is the record's, or 0 when it failed its check.
    int (*encode)(BCPattern& bcp, int addOnDigits) = nullptr;
};

// The symbology of a linear id, or null when no linear encoder exists.
const LinearSymbology* FindLinearSymbology(int id);

}  // namespace barcodes::linear
