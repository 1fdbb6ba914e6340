#pragma once
// Pictures read from files into colour bitmaps: PNG (transparent parts over
// white), BMP (uncompressed, 1 to 32 bits per pixel) and JPEG, told apart by
// their first bytes rather than their names.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gdi/objects.h"

namespace platform::gdi {

// The most pixels a picture may have: a label picture across the widest
// head (2400 dots) and 10,000 dots along it, 8 by 33 inches at 300 dpi.
// Larger ones are refused from their header, before anything is allocated.
constexpr long long kMostPicturePixels = 24'000'000;
// Picture files larger than this are not read at all.
constexpr std::uintmax_t kMostPictureFileBytes = 128u << 20;

// The picture in the file, or null with the reason in `error`.
std::shared_ptr<Bitmap> LoadPicture(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace platform::gdi
