#pragma once
// The ECC 200 data encodation: the data turned into data codewords, mixing
// ASCII (digit pairs packed), C40, Text, X12, EDIFACT and Base 256 by the
// look-ahead of ISO/IEC 16022 (its Annex P), so that the codewords are as
// few as that rule finds. How a mode ends depends on the room left in the
// symbol, so the encodation is told the data capacities it may choose from.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::datamatrix {

// `capacities`: the data capacities of the symbols that may hold the data,
// smallest first (one entry for a symbol size asked for). The codewords
// may come out more than the largest holds; the caller refuses them then.
std::vector<std::uint8_t> EncodeData(const std::uint8_t* data, std::size_t length, std::span<const int> capacities);

}  // namespace platform::datamatrix
