#pragma once
// The kernel debug output of the device: standard error on Linux.
#include <string_view>

namespace platform {

// Writes the text as one piece (lines of several threads do not mix).
void DebugOutput(std::string_view text);

}  // namespace platform
