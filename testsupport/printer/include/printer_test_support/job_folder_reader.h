#pragma once
// Reads a job folder back for tests, independently of the writer: frames
// by hand, JSON with nlohmann, layers with liblz4's raw block decoder.
#include <lz4.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "jobhandler/base64.h"

namespace jobtest {

namespace fs = std::filesystem;

inline std::optional<nlohmann::json> ReadFrameFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 20) return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t n = b[16] | (b[17] << 8) | (b[18] << 16) | (std::uint32_t{b[19]} << 24);
    if (n + 20u != bytes.size()) return std::nullopt;
    auto doc = nlohmann::json::parse(bytes.substr(20), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

// One layer: width, rows and the rows' bytes (stride-padded, top first).
struct Layer {
    std::uint32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t stride = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> Row(std::size_t r) const {
        return {pixels.begin() + r * stride, pixels.begin() + (r + 1) * stride};
    }
    std::size_t Rows() const { return stride ? pixels.size() / stride : 0; }
};

inline std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

inline std::optional<Layer> DecodeLayer(const nlohmann::json& item) {
    const auto bytes = Base64Decode(item.at("Bitmap").get<std::string>());
    if (!bytes) return std::nullopt;
    std::vector<std::uint8_t> bmp = *bytes;
    if (item.value("Compression", "") == "lz4") {
        // An LZ4 block expands at most about 255 times; zeroing the reader's
        // 64 MiB limit for every layer made each read take most of a second.
        bmp.assign(std::min<std::size_t>(64 * 1024 * 1024, bytes->size() * 256 + 64), 0);
        const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes->data()), reinterpret_cast<char*>(bmp.data()),
                                          static_cast<int>(bytes->size()), static_cast<int>(bmp.size()));
        if (n < 62) return std::nullopt;
        bmp.resize(static_cast<std::size_t>(n));
    }
    if (bmp.size() < 62 || bmp[0] != 'B' || bmp[1] != 'M' || Le32(bmp, 2) != bmp.size()) return std::nullopt;
    Layer layer;
    layer.width = Le32(bmp, 18);
    layer.height = static_cast<std::int32_t>(Le32(bmp, 22));
    layer.stride = (layer.width + 31) / 32 * 4;
    layer.pixels.assign(bmp.begin() + 62, bmp.end());
    return layer;
}

inline std::vector<std::string> Operations(const nlohmann::json& page) {
    std::vector<std::string> names;
    for (const auto& op : page.at("Pages").at("PostPrintOperations")) names.push_back(op.begin().key());
    return names;
}

// The names in the folder, sorted.
inline std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace jobtest
