#pragma once
// The library's error numbers, recorded in the pattern context and returned
// by GetBarCodeSize and DrawBarCodeToHDC.
namespace barcodes {

enum BarcodeError : long {
    kErrNone = 0,
    kErrNoEncoder = -1,          // no encoder for the symbology id
    kErrDataTooLong = -2,        // data longer than 100 characters (or than a buffer holds)
    kErrTextTooLong = -3,        // human-readable text longer than 100 characters
    kErrNoDeviceContext = -4,    // null device context
    kErrCheckOption = -7,        // checkOption outside 0..2
    kErrEncoder = -9,            // the encoder rejected the data
    kErrRotation = -11,          // rotation outside 0..3
    kErrTextPosition = -12,      // textPosition outside 0..6
    kErrRatio = -13,             // invalid ratio
    kErrAddOnDigits = -14,       // addOnDigits not 0, 2 or 5
    kErrFontStyle = -15,         // fontStyle outside 0..3
    kErrEmptyData = -16,         // empty data
    kErrAnchor = -17,            // anchor outside 0..24
    kErrSymbolTooLarge = -18,    // the size does not fit the 16-bit halves of GetBarCodeSize
    kErrSecurityLevel = -30,
    kErrStackedTooLong = -34,
    kErrMatrixFormat = -40,
    kErrKitOption = -41,
    kErrMatrixPrepare = -42,
    kErrMatrixInput = -43,
    kErrMatrixRefused = -44,
    kErrMicroSize = -51,
    kErrDataBarTooLong = -60,
    kErrCompositeTooShort = -61,
    kErrDataBarRefused = -62,
};

}  // namespace barcodes
