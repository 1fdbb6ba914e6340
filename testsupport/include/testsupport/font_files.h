#pragma once
// Font files made from a real one for tests: a table's length changed in
// its directory, and fonts gathered into a collection ("ttcf").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The bytes of a TrueType or OpenType font whose directory gives the table
// of that four-letter tag the length; unchanged when it has no such table.
std::string WithTableLength(std::string font, std::string_view tag, std::uint32_t length);

// A collection of the fonts, each whole after the collection's header, its
// tables' offsets moved to where they now stand.
std::string CollectionOf(const std::vector<std::string>& fonts);

}  // namespace testsupport
