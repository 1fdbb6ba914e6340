#include "linear_symbologies.h"

namespace barcodes::linear {

const LinearSymbology* FindLinearSymbology(int id) {
    (void)id;
    return nullptr;
}

}  // namespace barcodes::linear
