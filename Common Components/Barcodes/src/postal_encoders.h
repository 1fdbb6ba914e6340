// The bar sequences of POSTNET, PLANET and RM4SCC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace barcodes::postal {

// POSTNET and PLANET: '1' full bar, '0' half bar, frame bars included; the
// check digit ((10 - digit sum mod 10) mod 10) is returned in `check`.
// False when a character is not a digit.
bool encode_postnet(std::u16string_view digits, std::string& bars, char16_t& check);
bool encode_planet(std::u16string_view digits, std::string& bars, char16_t& check);

// The data as each symbol prepares it before encoding.
std::u16string postnet_prepare(std::u16string_view data);
std::u16string planet_prepare(std::u16string_view data);

// RM4SCC bar states: 0 tracker, 1 ascender, 2 descender, 3 full.
enum : uint8_t { kTracker = 0, kAscender = 1, kDescender = 2, kFull = 3 };
constexpr size_t kRm4sccMaxBars = 1600;
// Start bar, four bars per character (a..z taken as A..Z), check character,
// stop bar. False for a character outside 0-9, A-Z, or data that would not
// fit kRm4sccMaxBars bars.
bool encode_rm4scc(std::u16string_view data, std::vector<uint8_t>& bars, char16_t& check);

}  // namespace barcodes::postal
