#pragma once
// What a TrueType font file says of itself, read from its table directory
// without a font engine: enough to reject a damaged import before it is used.
#include <cstdint>
#include <filesystem>

namespace hostlayer {

// The glyph count of the file's "maxp" table (the first font of a
// collection); 0 for a file that cannot be read or is not a whole font
// header.
std::uint32_t CountGlyphs(const std::filesystem::path& file);

}  // namespace hostlayer
