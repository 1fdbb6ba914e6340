#pragma once
// The printed label: a page's dots written as a black-on-white PNG picture.
#include <filesystem>
#include <string>

#include "printengine/page_file.h"

namespace printengine {

// Writes the picture through a temporary name and renames it, so a reader
// never sees half a file. False with a reason on failure.
bool WritePng(const MonoBitmap& page, const std::filesystem::path& file, std::string& error);

}  // namespace printengine
