#pragma once
// Base64 of RFC 4648 (standard alphabet, "=" filling the last group): the
// text form in which page files carry their compressed layer bitmaps.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


std::string Base64Encode(const std::uint8_t* data, std::size_t size);

inline std::string Base64Encode(const std::vector<std::uint8_t>& data) {
    return Base64Encode(data.data(), data.size());
}

// Decodes a padded base64 text; nothing when it holds a character outside
// the alphabet or its length is not a multiple of four.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

