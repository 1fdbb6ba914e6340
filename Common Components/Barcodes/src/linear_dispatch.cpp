/*
 * Turns a linear symbology id into a descriptor holding a divisor, a guard layout and the encoder
 * to call. Several ids can share one descriptor, and an encoder that serves more than one id tells
 * them apart by bcp.type, as the UPC/EAN one does. A new id therefore needs a case here and, where
 * its data is prepared differently, a branch in its encoder. An id without a case gives null, so
 * the result must be tested before use.
 */
#include "linear_encoders.h"
#include "linear_symbologies.h"

namespace barcodes::linear {

const LinearSymbology* FindLinearSymbology(int id) {
    // The descriptors are static, so the returned pointer stays valid until the program ends and
    // the caller must not free it.
    static const LinearSymbology code39{2, GuardLayout::None, &EncodeCode39Ids};
    static const LinearSymbology code93{1, GuardLayout::None, &EncodeCode93Ids};
    static const LinearSymbology codabar{2, GuardLayout::None, &EncodeCodabarId};
    static const LinearSymbology msi{2, GuardLayout::None, &EncodeMsiId};
    static const LinearSymbology itf{2, GuardLayout::None, &EncodeItfIds};
    static const LinearSymbology code128{1, GuardLayout::None, &EncodeCode128Ids};
    static const LinearSymbology upcA{1, GuardLayout::UpcA, &EncodeUpcEanIds};
    static const LinearSymbology upcATwoPart{1, GuardLayout::UpcATwoPart, &EncodeUpcEanIds};
    static const LinearSymbology ean13{1, GuardLayout::Ean13, &EncodeUpcEanIds};
    static const LinearSymbology ean13TwoPart{1, GuardLayout::Ean13TwoPart, &EncodeUpcEanIds};
    static const LinearSymbology isbn{1, GuardLayout::Isbn, &EncodeUpcEanIds};
    static const LinearSymbology ean8{1, GuardLayout::Ean8, &EncodeUpcEanIds};
    static const LinearSymbology ean8Marked{1, GuardLayout::Ean8Marked, &EncodeUpcEanIds};
    static const LinearSymbology upcE{1, GuardLayout::UpcE, &EncodeUpcEanIds};
    static const LinearSymbology upcEFixed{1, GuardLayout::UpcEFixed, &EncodeUpcEanIds};
    switch (id) {
        case 5: case 6: case 15: return &code39;
        case 12: case 13: return &code93;
        case 9: return &codabar;
        case 11: return &msi;
        case 7: case 62: return &itf;
        case 8: case 14: case 19: case 20: case 21: case 60: case 65: case 86: return &code128;
        case 1: case 58: return &upcA;
        case 63: case 81: return &upcATwoPart;
        case 3: case 59: return &ean13;
        case 64: case 82: return &ean13TwoPart;
        case 85: return &isbn;
        case 4: case 57: return &ean8;
        case 55: return &ean8Marked;
        case 2: return &upcE;
        case 17: case 18: return &upcEFixed;
        default: return nullptr;
    }
}

}  // namespace barcodes::linear
