// A printer row of packed dots as text, for assertions that show which dot
// went wrong: one character per dot, '#' set and '.' clear, the highest bit
// of each byte first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline std::string DotText(const std::vector<std::uint8_t>& row) {
    std::string text;
    for (std::uint8_t byte : row)
        for (int bit = 7; bit >= 0; --bit) text += ((byte >> bit) & 1) ? '#' : '.';
    return text;
}

}  // namespace testsupport
