#pragma once
// The exported barcode interface: describe a barcode once, get a handle,
// then measure and draw it for any data and text on a device context.
//
//   barcodes::VBarcodeInterface bc;
//   std::uint32_t h = bc.CreateBarCode(5, 0, 0, 0, 2, 60, 2, u"DejaVu Sans", 0, 0, 0, 0, 0, ...);
//   std::uint32_t size = bc.GetBarCodeSize(dc, h, u"ABC", nullptr);  // low 16 bits width, high height
//   int rc = bc.DrawBarCodeToHDC(dc, 10, 10, 0, h, u"ABC", nullptr); // 0 or an error number
//   bc.DeleteBarCode(h);
//
// Handles are non-zero ids of a handle table; an unknown or deleted handle
// gives -1. Every call holds the library lock.
#include <cstdint>

#include "app/cstring.h"
#include "platform/gdi/device_context.h"

namespace barcodes {

// The wide string that AreTheseCharactersValid takes: the application
// framework's string class.
using WideString = CString;

class VBarcodeInterface {
public:
    VBarcodeInterface();
    VBarcodeInterface(const VBarcodeInterface&);
    VBarcodeInterface& operator=(const VBarcodeInterface&);
    virtual ~VBarcodeInterface();

    std::uint32_t CreateBarCode(std::int32_t symbology, std::int32_t subType, std::int32_t rotation,
                                std::uint32_t color, std::int32_t moduleWidth, std::int32_t barHeight,
                                std::int32_t textPosition, const char16_t* fontFace, std::int32_t fontSize,
                                std::int32_t fontStyle, std::int32_t addOnDigits, std::int32_t ratio,
                                std::int32_t checkOption, std::int32_t readerInit, std::int32_t rightQuietMark,
                                std::int32_t leftQuietMark, std::int32_t securityLevel, std::int32_t rows,
                                std::int32_t columns, std::int32_t truncated, std::int32_t aspectRatio,
                                std::int32_t microSize, std::int32_t microAspectRatio, std::int32_t microMode,
                                std::int32_t microModeValue, std::int32_t reserved, std::int32_t resolutionX,
                                std::int32_t resolutionY, std::int32_t mesaTwoSided, std::int32_t mesaSeparatorRows,
                                std::int32_t dataBarOption, std::int32_t qrModel, std::int32_t qrEccLevel,
                                std::int32_t spaceAdjust, std::int32_t barAdjust);
    void DeleteBarCode(std::uint32_t handle);
    // Width in the low 16 bits, height in the high 16 bits, text extents
    // included; or the negative error number taken as unsigned.
    std::uint32_t GetBarCodeSize(platform::gdi::HDC dc, std::uint32_t handle, const char16_t* data,
                                 const char16_t* text);
    // 0 after drawing, or a negative error number.
    std::int32_t DrawBarCodeToHDC(platform::gdi::HDC dc, std::int32_t x, std::int32_t y, std::int32_t anchor,
                                  std::uint32_t handle, const char16_t* data, const char16_t* text);
    // 1 when every character belongs to the symbology's character class.
    std::int32_t AreTheseCharactersValid(WideString data, std::int32_t symbology, std::int32_t upperCase);
};

struct BarcodeRecord;
// The record behind a handle (a copy), for tests and the adapters; false
// for an unknown handle.
bool LookUpBarcodeRecord(std::uint32_t handle, BarcodeRecord& out);
// Puts a changed record behind a handle, as a caller that owns the record
// changes it between calls; false for an unknown handle.
bool ReplaceBarcodeRecord(std::uint32_t handle, const BarcodeRecord& record);

}  // namespace barcodes
