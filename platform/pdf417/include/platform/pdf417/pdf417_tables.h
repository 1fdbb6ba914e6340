#pragma once
// The fixed tables of the PDF417 family (PDF417, MicroPDF417 and the
// two-dimensional part of the GS1 composite symbols): symbol characters,
// row address patterns and the MicroPDF417 symbol sizes.
//
// Module patterns are returned as bit strings, the leftmost module in the
// most significant used bit, 1 for a bar module.
#include <cstdint>

namespace platform::pdf417 {

// Widths of the 8 elements of every symbol character (bar first), written as
// one decimal number of 8 digits: [cluster 0, 1, 2 for clusters 0, 3, 6][codeword].
extern const std::uint32_t kSymbolCharacterWidths[3][929];

constexpr int kCodewordModules = 17;     // width of one symbol character
constexpr int kRowAddressModules = 10;   // width of a MicroPDF417 row address pattern
constexpr int kMicroSizeCount = 34;      // MicroPDF417 symbol sizes
constexpr int kRowAddressCount = 52;     // row address patterns 1..52

// The 17-module pattern of `codeword` (0..928) in `cluster` (0, 1 or 2 for
// the clusters 0, 3 and 6); bit 16 is the leftmost module.
std::uint32_t SymbolCharacterPattern(int cluster, int codeword);

// Start and stop patterns of PDF417 (17 and 18 modules).
constexpr std::uint32_t kStartPattern = 0x1fea8;   // 81111113
constexpr std::uint32_t kStopPattern = 0x3fa29;    // 711311121
constexpr int kStartModules = 17;
constexpr int kStopModules = 18;

// The 10-module row address patterns of MicroPDF417 (and of the CC-A/CC-B
// composite components), number 1..52; bit 9 is the leftmost module.
std::uint32_t SideRowAddressPattern(int number);
std::uint32_t CentreRowAddressPattern(int number);

// One MicroPDF417 symbol size, in the order of the standard's size table
// (index 0 = 1 column x 11 rows ... index 33 = 4 columns x 44 rows).
struct MicroSize {
    int columns;
    int rows;
    int errorCorrectionCodewords;
    int leftAddress;     // row address pattern of the first row, left side
    int centreAddress;   // centre pattern of the first row (3 and 4 columns), else 0
    int rightAddress;    // row address pattern of the first row, right side
    int firstCluster;    // cluster of the first row: 0, 1 or 2 (clusters 0, 3, 6)
};
const MicroSize& MicroSizeAt(int index);

// Turns an element-width number such as 31111136 (bar first) into a module
// pattern (leftmost module in the highest bit) and its module count.
std::uint32_t WidthsToPattern(std::uint32_t widths, int* modules);

}  // namespace platform::pdf417
