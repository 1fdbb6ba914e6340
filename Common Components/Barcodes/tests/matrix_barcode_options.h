#pragma once
// Test helper of the two-dimensional symbologies: CreateBarCode with the
// arguments these symbologies read, named.
#include <cstdint>

#include "barcodes/vbarcode_interface.h"

namespace matrix_options {

struct Options {
    int id = 54;
    int subType = 0;
    int rotation = 0;
    std::uint32_t color = 0;
    int moduleWidth = 4;
    int barHeight = 100;
    int readerInit = 0;
    int securityLevel = 2;
    int rows = 0;
    int columns = 0;
    int truncated = 0;
    int aspectRatio = 3;
    int microSize = 0;
    int microAspectRatio = 1;
    int microMode = 0;
    int microModeValue = 0;
    int resolutionX = 300;
    int resolutionY = 300;
    int mesaTwoSided = 0;
    int mesaSeparatorRows = 0;
    int qrModel = 2;
    int qrEccLevel = 2;
    int ratio = 0;
};

inline std::uint32_t Create(barcodes::VBarcodeInterface& bc, const Options& o) {
    return bc.CreateBarCode(o.id, o.subType, o.rotation, o.color, o.moduleWidth, o.barHeight, 0, u"DejaVu Sans", 0, 0,
                            0, o.ratio, 0, o.readerInit, 0, 0, o.securityLevel, o.rows, o.columns, o.truncated,
                            o.aspectRatio, o.microSize, o.microAspectRatio, o.microMode, o.microModeValue, 0,
                            o.resolutionX, o.resolutionY, o.mesaTwoSided, o.mesaSeparatorRows, 0, o.qrModel,
                            o.qrEccLevel, 0, 0);
}

}  // namespace matrix_options
