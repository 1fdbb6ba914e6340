/*
 * Packs printer, substrate and ribbon values into a fixed-size binary record.
 * BuildPrinterParameterRecord starts from zeroed bytes and writes each value at a fixed offset,
 * numbers low byte first, so whatever it does not write stays zero. Most lengths pass through
 * ThousandthsToDots on the way.
 */
#include "jobhandler/printer_parameter_record.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

using Record = std::array<std::uint8_t, kPrinterParameterBlockSize>;

// Bits above the low 16 are dropped: 0x1234 is stored as 34 12.
void Put16(Record& r, std::size_t at, std::uint32_t v) {
    r[at] = static_cast<std::uint8_t>(v);
    r[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Record& r, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) r[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutDots(Record& r, std::size_t at, std::uint32_t thousandths) {
    Put32(r, at, static_cast<std::uint32_t>(ThousandthsToDots(thousandths)));
}

// The first characters of the text, as many as fit; zero bytes after them.
void PutText(Record& r, std::size_t at, std::size_t size, std::string_view text) {
    // Text that fills its field gets no ending zero; shorter text relies on the record being
    // zeroed beforehand.
    std::memcpy(r.data() + at, text.data(), std::min(size, text.size()));
}

// Zero gives empty text, so its field stays blank instead of showing "0".
std::string NumberText(std::uint32_t n) { return n == 0 ? std::string() : std::to_string(n); }

}  // namespace

// Rounds toward zero: 1001 gives 300300 / 1000 = 300. From 7158279 on, the product no longer fits
// a signed 32-bit value and the result can turn negative.
std::int32_t ThousandthsToDots(std::uint32_t thousandths) {
    const auto product = static_cast<std::int32_t>(thousandths * 300u);  // wraps like the device's int arithmetic
    return product / 1000;
}

Record BuildPrinterParameterRecord(const PrinterParameterValues& v) {
    Record r{};
    // Continuous means that none of the three sensing flags is set; height and notch distance are
    // then written as 0.
    const bool continuous = !v.substrateIsGapSensed && !v.substrateIsEdgeNotched && !v.substrateIsCenterNotched;
    const std::string yNumberText = NumberText(v.substrateYNumber);

    r[1] = static_cast<std::uint8_t>(kPrinterParameterBlockSize);
    r[2] = static_cast<std::uint8_t>(v.generalSetting);
    r[3] = '5';
    r[4] = 'N';
    r[5] = 25;
    r[6] = 1;
    r[8] = 127;
    r[11] = static_cast<std::uint8_t>(v.substrateMediaType);
    PutText(r, 13, 16, yNumberText);
    r[29] = continuous ? 0 : 1;
    r[30] = static_cast<std::uint8_t>(v.substrateRotation);
    r[31] = static_cast<std::uint8_t>(v.substratePartsAcross);
    Put32(r, 32, continuous ? 37 : 0);
    PutDots(r, 36, v.substrateLabelLinerOffsetA);
    PutDots(r, 40, v.substrateLabelLinerOffsetB + v.substrateWidth - v.substratePrintableWidth);
    PutDots(r, 44, continuous ? 0 : v.substrateHeight);
    PutDots(r, 48, v.substrateWidth);
    PutDots(r, 52, v.substrateLinerWidth);
    r[56] = ',';
    r[57] = 1;
    r[58] = ',';
    r[59] = 1;
    // With gap 120, printable height 1900, height 2000 and offset 0 this is 160 thousandths, or 48
    // dots. A sum below zero wraps and still converts: -100 becomes -30.
    PutDots(r, 60, v.substrateVerticalGap / 2 - v.substratePrintableHeight + v.substrateHeight - v.substrateYOffset);
    PutDots(r, 64, v.substratePartsAcross < 2 ? 0 : v.substrateHorizontalGap + v.substrateWidth - v.substratePrintableWidth);
    PutDots(r, 68, continuous ? 0 : v.substrateNotchToNotch);
    PutDots(r, 72, v.substrateLinerWidth / 2 - v.substrateWidth - v.substrateLabelLinerOffsetB + v.substrateXOffset +
                       v.substratePrintableWidth);
    PutDots(r, 76, v.substrateIsInvalid ? 0 : v.substrateRemaining);
    // Gap sensing wins over an edge notch when both are set, and a centre notch alone gives 0.
    r[80] = (continuous || (v.substrateIsEdgeNotched && !v.substrateIsGapSensed)) ? 4 : 0;
    r[81] = v.substrateLabelColor.red;
    r[82] = v.substrateLabelColor.green;
    r[83] = v.substrateLabelColor.blue;
    r[84] = 1;
    r[85] = v.ribbonColor.red;
    r[86] = v.ribbonColor.green;
    r[87] = v.ribbonColor.blue;
    r[89] = '!';
    Put16(r, 92, static_cast<std::uint32_t>(ThousandthsToDots(v.ribbonWidth)));
    PutDots(r, 94, v.ribbonIsInvalid ? 0 : v.ribbonRemainingMils);
    // No division by 1000 here: 10 is stored as 3000.
    Put32(r, 102, v.substrateAvailable * 300u);
    Put32(r, 106, v.ribbonAvailableInches * 300u);
    r[110] = 'd';
    Put16(r, 111, v.ribbonType);
    Put16(r, 113, v.substrateLabelRibbon);
    Put16(r, 115, v.substrateSecondaryRibbon);
    // From version 3 the part number is written, before that the Y number in decimal.
    PutText(r, 117, 25, v.ostrelSubstrateVersion >= 3 ? std::string_view(v.substratePartNumber) : std::string_view(yNumberText));
    const std::string ribbonYText = NumberText(v.ribbonYNumber);
    PutText(r, 142, 25, v.ostrelRibbonVersion >= 3 ? std::string_view(v.ribbonPartNumber) : std::string_view(ribbonYText));
    PutText(r, 167, 12, "0.2.0.21");
    PutText(r, 179, 12, "2.0.11");
    // These last four stay in thousandths, unlike the dot fields above.
    Put32(r, 191, v.substratePrintableWidth);
    Put32(r, 195, v.substratePrintableHeight);
    Put32(r, 199, v.substrateXOffset);
    Put32(r, 203, v.substrateYOffset);
    return r;
}

