#pragma once
// Reading a job folder's page file as the print engine does: one protocol
// frame holding a page document whose layers are one-bit BMP files, LZ4
// block-compressed and in base64. The engine reads the format on its own
// (its own JSON reader, base64 and BMP decoding), so it also checks what the
// job handler writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace printengine {

// A one-bit picture, top row first, most significant bit first, a set bit
// being a printed (black) dot.
struct MonoBitmap {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t stride = 0;
    std::vector<std::uint8_t> dots;

    bool Dot(std::uint32_t x, std::uint32_t y) const {
        return (dots[std::size_t{y} * stride + x / 8] >> (7 - x % 8)) & 1;
    }
};

struct PageFile {
    std::string printFileName;
    std::string labelCatalog;
    std::uint32_t pageNumber = 0;
    std::uint32_t pageWidth = 0;
    bool endOfJob = false;
    std::vector<std::string> postPrintOperations;  // member names: "Cut", "Separator", "Wrap"
    std::vector<MonoBitmap> layers;
};

// The JSON text of one frame: marker, little-endian length, text.
std::optional<std::string> ReadFrameText(const std::filesystem::path& file, std::string& error);

std::optional<std::vector<std::uint8_t>> DecodeBase64(const std::string& text);

// The BMP bytes of a layer: the LZ4 block is decompressed to the file size
// that its own header states.
std::optional<std::vector<std::uint8_t>> DecompressLayer(const std::vector<std::uint8_t>& block, std::string& error);

// A one-bit BMP (top-down or bottom-up) turned into dots; colour 1 of the
// palette decides which bit value is black.
std::optional<MonoBitmap> DecodeMonoBmp(const std::vector<std::uint8_t>& bmp, std::string& error);

std::optional<PageFile> ReadPageFile(const std::filesystem::path& file, std::string& error);

// All layers drawn over each other on a white page as wide as the widest
// layer and as tall as the tallest (at least one dot each way).
MonoBitmap ComposePage(const PageFile& page);

}  // namespace printengine
