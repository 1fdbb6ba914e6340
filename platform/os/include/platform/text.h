#pragma once
// Wide texts (the device's file names) to and from UTF-8 (Linux file names).
#include <string>
#include <string_view>

namespace platform {

// Code points that cannot be encoded become U+FFFD.
std::string WideToUtf8(std::wstring_view text);
// Malformed UTF-8 sequences become U+FFFD, one per bad byte.
std::wstring Utf8ToWide(std::string_view text);

}  // namespace platform
