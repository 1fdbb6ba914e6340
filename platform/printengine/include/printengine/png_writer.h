#pragma once
// The printed label: a page's dots written as a black-on-white PNG picture.
#include <cstdint>
#include <filesystem>
#include <string>

#include "printengine/page_file.h"

namespace printengine {

// Writes the picture through a temporary name and renames it, so a reader
// never sees half a file. The picture records the printer's resolution as
// its physical size (the PNG's pHYs chunk), so it measures as it printed.
// False with a reason on failure.
bool WritePng(const MonoBitmap& page, const std::filesystem::path& file, std::uint32_t dotsPerInch,
              std::string& error);

}  // namespace printengine
