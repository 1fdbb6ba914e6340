// The kit's operations mapped onto libdmtx's encoder.
#include "platform/datamatrix/datamatrix_kit.h"

#include <dmtx.h>

#include <vector>

namespace platform::datamatrix {
namespace {

DmtxEncode* Encoder(void* p) { return static_cast<DmtxEncode*>(p); }

// libdmtx's size index of an ECC 200 shape, or -1.
int SizeIndex(int rows, int columns) {
    const auto& sizes = Ecc200Sizes();
    for (size_t i = 0; i < sizes.size(); ++i) {
        const bool rowsMatch = rows == 0 || sizes[i].rows == rows;
        const bool columnsMatch = columns == 0 || sizes[i].columns == columns;
        if (rowsMatch && columnsMatch) return static_cast<int>(i);  // DmtxSymbol10x10 + i
    }
    return -1;
}

}  // namespace

const std::vector<SymbolSize>& Ecc200Sizes() {
    static const std::vector<SymbolSize> sizes = [] {
        std::vector<SymbolSize> s;
        for (int i = DmtxSymbol10x10; i <= DmtxSymbol16x48; ++i)
            s.push_back({dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, i),
                         dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, i)});
        return s;
    }();
    return sizes;
}

int Kit::CheckInput(const std::uint8_t* data, std::size_t) const { return data == nullptr ? kOther : kOk; }

int Kit::Start() {
    Release();
    encoder_ = dmtxEncodeCreate();
    return encoder_ ? kOk : kOther;
}

int Kit::Prepare() {
    if (encoder_ == nullptr) return kOther;
    DmtxEncode* enc = Encoder(encoder_);
    const bool ok = dmtxEncodeSetProp(enc, DmtxPropScheme, DmtxSchemeAutoBest) == DmtxPass &&
                    dmtxEncodeSetProp(enc, DmtxPropMarginSize, 0) == DmtxPass &&
                    dmtxEncodeSetProp(enc, DmtxPropModuleSize, 1) == DmtxPass;
    prepared_ = ok;
    return ok ? kOk : kOther;
}

int Kit::EncodeEcc200(const std::uint8_t* data, std::size_t length, int rows, int columns, Symbol& out) {
    out = Symbol{};
    if (!prepared_ || data == nullptr) return kOther;
    if (length == 0) return kDataTooLong;
    if (rows < 0 || columns < 0) return kNoSuchSize;
    int sizeRequest = DmtxSymbolSquareAuto;
    if (rows != 0 || columns != 0) {
        sizeRequest = SizeIndex(rows, columns);
        if (sizeRequest < 0 || sizeRequest == DmtxSymbol144x144) return kNoSuchSize;
    }
    DmtxEncode* enc = Encoder(encoder_);
    if (dmtxEncodeSetProp(enc, DmtxPropSizeRequest, sizeRequest) != DmtxPass) return kOther;
    std::vector<unsigned char> copy(data, data + length);
    if (dmtxEncodeDataMatrix(enc, static_cast<int>(copy.size()), copy.data()) != DmtxPass || enc->message == nullptr)
        return kDataTooLong;
    const int sizeIdx = enc->region.sizeIdx;
    // libdmtx interleaves the blocks of 144 x 144 symbols its own way (the
    // standard's two shorter blocks are not kept), so readers refuse them.
    if (sizeIdx == DmtxSymbol144x144) return kDataTooLong;
    out.rows = dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, sizeIdx);
    out.columns = dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, sizeIdx);
    out.bits.assign(static_cast<size_t>((out.rows * out.columns + 7) / 8), 0);
    for (int r = 0; r < out.rows; ++r) {
        for (int c = 0; c < out.columns; ++c) {
            // libdmtx counts symbol rows from the bottom.
            const int status = dmtxSymbolModuleStatus(enc->message, sizeIdx, out.rows - 1 - r, c);
            if (status & DmtxModuleOnRGB) {
                const int i = r * out.columns + c;
                out.bits[static_cast<size_t>(i / 8)] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
            }
        }
    }
    return kOk;
}

int Kit::EncodeEcc000To140(int, int, int, int, int, const std::uint8_t*, std::size_t, Symbol& out) {
    out = Symbol{};
    return kOther;
}

void Kit::Release() {
    if (encoder_ != nullptr) {
        DmtxEncode* enc = Encoder(encoder_);
        dmtxEncodeDestroy(&enc);
        encoder_ = nullptr;
    }
    prepared_ = false;
}

}  // namespace platform::datamatrix
