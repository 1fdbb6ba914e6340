#pragma once
// Pictures read from files into colour bitmaps: PNG (transparent parts over
// white), BMP (uncompressed, 1 to 32 bits per pixel) and JPEG, told apart by
// their first bytes rather than their names.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gdi/objects.h"

namespace platform::gdi {

// The picture in the file, or null with the reason in `error`.
std::shared_ptr<Bitmap> LoadPicture(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace platform::gdi
