#pragma once
// The encoders of the linear symbologies. Each writes modules into the work
// area (put_modules / put_elements), leaves its check character in the
// check-character slot, and returns 0, or 1 when it refuses the data.
#include "barcodes/bc_pattern.h"
#include "barcodes/bc_string.h"

namespace barcodes::linear {

// Code 39 family.
int encode_code39(BCString& data, int check);       // upper-cases the data in place
int encode_code39_full(BCString& data, int check);  // Full ASCII pairs
int encode_code39_plus(BCString& data, int check);  // "+" in front
// Code 93; the shift characters ($), (%), (/), (+) are the code points 164,
// 165, 175 and 171 in the data.
int encode_code93(const BCString& data, int check);
int encode_code93_full(const BCString& data, int check);
int encode_codabar(const BCString& data, int check);
int encode_msi(const BCString& data, int check);
// Interleaved 2 of 5; appends the check digit to `data` when asked.
int encode_itf(BCString& data, int check, int bearerMode, int bearerWidth, int bearerQuiet);

// Code 128: mode 0 plain, 1 GS1-128, 2 GS1-128 with "01" in front, 3 the
// part after a UPC-A or EAN-13 symbol. The forced code set is the work
// area's byte.
int encode_code128(const BCString& data, int mode, int check);

// UPC/EAN.
int encode_upca(char16_t numberSystem, const char16_t* five1, const char16_t* five2);
int encode_upce(char16_t numberSystem, const char16_t* six);
int encode_upce_from_upca(char16_t numberSystem, const char16_t* manufacturer5, const char16_t* product5,
                          char16_t* out6);
int encode_ean13(const char16_t* firstTwo, const char16_t* five1, const char16_t* five2);
int encode_ean8(const char16_t* firstTwo, const char16_t* five);
int encode_addon2(const char16_t* two);
int encode_addon5(const char16_t* five);

// Per-id preparation and encoding (the LinearSymbology::encode of each id).
int EncodeCode39Ids(BCPattern& bcp, int addOnDigits);   // 5, 6, 15
int EncodeCode93Ids(BCPattern& bcp, int addOnDigits);   // 12, 13
int EncodeCodabarId(BCPattern& bcp, int addOnDigits);   // 9
int EncodeMsiId(BCPattern& bcp, int addOnDigits);       // 11
int EncodeItfIds(BCPattern& bcp, int addOnDigits);      // 7, 62
int EncodeCode128Ids(BCPattern& bcp, int addOnDigits);  // 8, 14, 19-21, 60, 65, 86
int EncodeUpcEanIds(BCPattern& bcp, int addOnDigits);   // the UPC/EAN family

}  // namespace barcodes::linear
