#pragma once
// Test helper of the two-dimensional symbologies: CreateBarCode with the
// arguments these symbologies read, named, and a symbol drawn through the
// exported interface on a white device context.
#include <cstdint>
#include <memory>
#include <string>

#include "barcodes/barcode_record.h"
#include "barcodes/vbarcode_interface.h"
#include "platform/gdi/device_context.h"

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

// Where a symbol is drawn: a white picture of width x height at dpi, the
// symbol's anchor point at (x, y).
struct Canvas {
    int width = 900;
    int height = 900;
    int x = 450;
    int y = 450;
    int anchor = 12;
    int dpi = 300;
};

struct Drawn {
    int result = 0;
    std::uint32_t size = 0;
    barcodes::BarcodeRecord after{};  // the record as the adapter left it
    std::unique_ptr<platform::gdi::DeviceContext> dc;
};

inline Drawn Draw(const Options& o, const std::u16string& data, const Canvas& c) {
    barcodes::VBarcodeInterface bc;
    const std::uint32_t h = Create(bc, o);
    Drawn d;
    d.dc = platform::gdi::DeviceContext::CreateImage(c.width, c.height, c.dpi, c.dpi);
    d.size = bc.GetBarCodeSize(d.dc.get(), h, data.c_str(), nullptr);
    d.result = bc.DrawBarCodeToHDC(d.dc.get(), c.x, c.y, c.anchor, h, data.c_str(), nullptr);
    barcodes::LookUpBarcodeRecord(h, d.after);
    bc.DeleteBarCode(h);
    return d;
}

// The data as the readers report it: each UTF-16 unit as one byte.
inline std::string Narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out.push_back(static_cast<char>(c));
    return out;
}

}  // namespace matrix_options
