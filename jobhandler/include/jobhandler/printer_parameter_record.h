#pragma once
// The 207-byte printer parameter block that answers a host's ESC "I": the
// print engine's substrate and ribbon state, laid out for the host. This
// header holds the layout alone; the values come from the engine's
// properties (printer_query.h).
#include <array>
#include <cstdint>
#include <string>

#include "jobhandler/raster_page.h"
#include "qpx/qpx.h"

inline constexpr std::size_t kPrinterParameterBlockSize = qpx::kParameterBlockSize;

// One value per engine property the block is built from; a property that is
// missing reads as 0, false, black or empty text.
struct PrinterParameterValues {
    std::uint32_t generalSetting = 0;  // the "General" group's 00F47579-... value
    std::uint32_t substrateMediaType = 0;
    std::uint32_t substrateYNumber = 0;
    bool substrateIsGapSensed = false;
    bool substrateIsEdgeNotched = false;
    bool substrateIsCenterNotched = false;
    std::uint32_t substrateRotation = 0;
    std::uint32_t substratePartsAcross = 0;
    std::uint32_t substrateLabelLinerOffsetA = 0;
    std::uint32_t substrateLabelLinerOffsetB = 0;
    std::uint32_t substrateWidth = 0;
    std::uint32_t substratePrintableWidth = 0;
    std::uint32_t substrateHeight = 0;
    std::uint32_t substratePrintableHeight = 0;
    std::uint32_t substrateLinerWidth = 0;
    std::uint32_t substrateVerticalGap = 0;
    std::uint32_t substrateHorizontalGap = 0;
    std::uint32_t substrateNotchToNotch = 0;
    std::uint32_t substrateXOffset = 0;
    std::uint32_t substrateYOffset = 0;
    std::uint32_t substrateRemaining = 0;
    std::uint32_t substrateAvailable = 0;
    std::uint32_t substrateLabelRibbon = 0;
    std::uint32_t substrateSecondaryRibbon = 0;
    std::uint32_t ostrelSubstrateVersion = 0;
    std::string substratePartNumber;
    RgbColour substrateLabelColor;
    bool substrateIsInvalid = false;

    RgbColour ribbonColor;
    std::uint32_t ribbonWidth = 0;
    std::uint32_t ribbonRemainingMils = 0;
    std::uint32_t ribbonAvailableInches = 0;
    std::uint32_t ribbonType = 0;
    std::uint32_t ribbonYNumber = 0;
    std::uint32_t ostrelRibbonVersion = 0;
    std::string ribbonPartNumber;
    bool ribbonIsInvalid = false;
};

// Thousandths of an inch to dots at 300 dpi, in wrapping signed 32-bit
// arithmetic truncated towards zero.
std::int32_t ThousandthsToDots(std::uint32_t thousandths);

std::array<std::uint8_t, kPrinterParameterBlockSize> BuildPrinterParameterRecord(const PrinterParameterValues& v);

