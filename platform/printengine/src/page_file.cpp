/*
 * Turns one page file into black and white dots. ReadPageFile takes the text out of its frame,
 * parses it as JSON and decodes each layer from base64, through LZ4 where stated, to a BMP and
 * then a MonoBitmap; ComposePage lays the layers over each other. A MonoBitmap has its top row
 * first, the leftmost dot in the highest bit, a set bit for black and rows padded to four bytes. A
 * stage that fails ends the whole page with an empty result, and ReadPageFile leaves the reason in
 * error.
 */
#include "printengine/page_file.h"

#include <lz4.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace printengine {
namespace {

// Bounds the memory that a length field in a page file can ask for.
constexpr std::uint32_t kMaxFrameText = 4194304;
// Far above any label (a 65535-dot head, ten metres long at 300 dpi).
constexpr std::uint32_t kMaxBitmapBytes = 512u * 1024 * 1024;

std::uint32_t Le32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first: as an int, a value of 0x80 or more would be
    // shifted into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

// A frame is a head of 20 bytes, with the text length in its last four, followed by the text. The
// first 16 bytes are not looked at, nor is anything after the text.
std::optional<std::string> ReadFrameText(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::uint8_t head[20];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        error = "frame header cut short in " + file.string();
        return std::nullopt;
    }
    const std::uint32_t length = Le32(head + 16);
    // Checked before the text is allocated.
    if (length == 0 || length > kMaxFrameText) {
        error = "frame length " + std::to_string(length) + " refused in " + file.string();
        return std::nullopt;
    }
    std::string text(length, '\0');
    if (!in.read(text.data(), length)) {
        error = "frame text cut short in " + file.string();
        return std::nullopt;
    }
    return text;
}

// Strict: blanks and line breaks are refused, and the length must be a multiple of four. Empty
// text gives an empty block, not a failure. No error text is set here; the caller adds it.
std::optional<std::vector<std::uint8_t>> DecodeBase64(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t word = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=') {
            // Padding may only fill the last two places.
            if (i + 2 < text.size()) return std::nullopt;
            ++padding;
            continue;
        }
        const int digit = Base64Digit(text[i]);
        // A digit after padding, as in "AB=C", is refused too.
        if (digit < 0 || padding > 0) return std::nullopt;
        // Old bits run off the top of the word without harm, as at most 12 are still needed. For
        // "TWFu", T (19) and W (22) make 1238 with 12 bits; shifted right by 4 that is 77, the
        // letter M, and 4 bits wait for the next digit.
        word = (word << 6) | static_cast<std::uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(word >> bits));
        }
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> DecompressLayer(const std::vector<std::uint8_t>& block, std::string& error) {
    // The upper bound also makes the size fit the int that LZ4 takes.
    if (block.empty() || block.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) {
        error = "layer block of " + std::to_string(block.size()) + " bytes";
        return std::nullopt;
    }
    const char* source = reinterpret_cast<const char*>(block.data());
    const int sourceSize = static_cast<int>(block.size());
    // An LZ4 block does not tell its unpacked size, so the first bytes are unpacked alone to read
    // the file size that the BMP states at offset 2. Six bytes are enough for that; a damaged
    // block gives a negative count and fails the same test.
    char header[14];
    if (LZ4_decompress_safe_partial(source, header, sourceSize, sizeof header, sizeof header) < 6) {
        error = "layer block does not start with a BMP header";
        return std::nullopt;
    }
    const std::uint32_t fileSize = Le32(reinterpret_cast<const std::uint8_t*>(header) + 2);
    // 62 bytes are the two BMP headers (14 and 40) and a palette of two colours (8). The upper
    // limit is tested before the buffer is made and keeps the size within an int.
    if (fileSize < 62 || fileSize > kMaxBitmapBytes) {
        error = "layer states a file size of " + std::to_string(fileSize);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bmp(fileSize);
    const int n = LZ4_decompress_safe(source, reinterpret_cast<char*>(bmp.data()), sourceSize, static_cast<int>(fileSize));
    // Catches damaged blocks (negative) as well as short ones.
    if (n != static_cast<int>(fileSize)) {
        error = "layer block decompressed to " + std::to_string(n) + " bytes, header says " + std::to_string(fileSize);
        return std::nullopt;
    }
    return bmp;
}

std::optional<MonoBitmap> DecodeMonoBmp(const std::vector<std::uint8_t>& bmp, std::string& error) {
    if (bmp.size() < 62 || bmp[0] != 'B' || bmp[1] != 'M') {
        error = "not a BMP file";
        return std::nullopt;
    }
    const std::uint8_t* b = bmp.data();
    const std::uint32_t pixelOffset = Le32(b + 10);
    const auto width = static_cast<std::int32_t>(Le32(b + 18));
    const auto height = static_cast<std::int32_t>(Le32(b + 22));
    const std::uint16_t bitsPerDot = static_cast<std::uint16_t>(b[28] | (b[29] << 8));
    if (bitsPerDot != 1 || Le32(b + 30) != 0 || width < 0) {
        error = "not an uncompressed one-bit BMP";
        return std::nullopt;
    }
    MonoBitmap out;
    out.width = static_cast<std::uint32_t>(width);
    // A negative height marks a BMP stored top row first. It is widened before the sign is turned,
    // since the smallest 32-bit value has no positive counterpart.
    out.height = static_cast<std::uint32_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
    // Whole 32-bit words: 1200 dots need 150 bytes and take 152.
    out.stride = (out.width + 31) / 32 * 4;
    // Counted in 64 bits, so that a huge width and height cannot wrap around and pass the test.
    const std::uint64_t needed = std::uint64_t{pixelOffset} + std::uint64_t{out.stride} * out.height;
    if (pixelOffset < 62 || needed > bmp.size()) {
        error = "BMP pixel data cut short";
        return std::nullopt;
    }
    // Which bit value is black: the palette entry with the darker colour.
    const int darkness0 = 765 - (b[54] + b[55] + b[56]);
    const int darkness1 = 765 - (b[58] + b[59] + b[60]);
    // With black as entry 0 and white as entry 1 this compares 765 with 0, and the bits are turned
    // over so that a set bit is black. Two equally dark colours leave them as they are.
    const bool invert = darkness0 > darkness1;
    out.dots.resize(std::size_t{out.stride} * out.height);
    for (std::uint32_t row = 0; row < out.height; ++row) {
        // A positive height means bottom row first: of three rows, row 0 comes from source row 2.
        const std::uint32_t source = height < 0 ? row : out.height - 1 - row;
        const std::uint8_t* from = b + pixelOffset + std::size_t{source} * out.stride;
        std::uint8_t* to = out.dots.data() + std::size_t{row} * out.stride;
        for (std::uint32_t i = 0; i < out.stride; ++i) to[i] = invert ? static_cast<std::uint8_t>(~from[i]) : from[i];
        // Padding bits past the width are never dots.
        if (out.width % 8 != 0 && out.stride > 0) {
            // For 12 dots the mask is 0xF0 on byte 1, and bytes 2 and 3 are cleared. Inverting may
            // have set these bits, and ComposePage would then show them as black dots beside a
            // layer narrower than the page.
            to[out.width / 8] &= static_cast<std::uint8_t>(0xFF << (8 - out.width % 8));
            std::fill(to + out.width / 8 + 1, to + out.stride, 0);
        } else {
            std::fill(to + out.width / 8, to + out.stride, 0);
        }
    }
    return out;
}

namespace {

// Call it only inside a try block: broken JSON is caught here by the object test, but a member of
// the wrong kind makes value() throw.
std::optional<PageFile> ParsePageDocument(const std::filesystem::path& file, const std::string& text, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        error = "page document of " + file.string() + " is not a JSON object";
        return std::nullopt;
    }
    PageFile page;
    page.printFileName = doc.value("PrintFileName", "");
    page.labelCatalog = doc.value("LabelCatalog", "");
    page.pageNumber = doc.value("PageNumber", 0u);
    page.pageWidth = doc.value("PageWidth", 0u);
    page.endOfJob = doc.value("EndOfJob", false);
    const auto pages = doc.find("Pages");
    // A page without content is no error; it has no layers and composes to a single white dot.
    if (pages == doc.end() || !pages->is_object()) return page;
    if (const auto ops = pages->find("PostPrintOperations"); ops != pages->end() && ops->is_array()) {
        // An operation is named by the key of its object: {"Cut": {}} adds "Cut".
        for (const auto& op : *ops)
            if (op.is_object() && !op.empty()) page.postPrintOperations.push_back(op.begin().key());
    }
    if (const auto layers = pages->find("Layers"); layers != pages->end() && layers->is_array()) {
        for (const auto& layer : *layers) {
            if (!layer.is_object()) continue;
            const auto bytes = DecodeBase64(layer.value("Bitmap", ""));
            if (!bytes) {
                error = "layer bitmap of " + file.string() + " is not base64";
                return std::nullopt;
            }
            std::optional<std::vector<std::uint8_t>> bmp = *bytes;
            // Any other compression text, or none, means the bytes are taken as a plain BMP.
            if (layer.value("Compression", "") == "lz4") bmp = DecompressLayer(*bytes, error);
            if (!bmp) return std::nullopt;
            auto bitmap = DecodeMonoBmp(*bmp, error);
            if (!bitmap) return std::nullopt;
            page.layers.push_back(std::move(*bitmap));
        }
    }
    return page;
}

}  // namespace

std::optional<PageFile> ReadPageFile(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadFrameText(file, error);
    if (!text) return std::nullopt;
    try {
        return ParsePageDocument(file, *text, error);
    } catch (const nlohmann::json::exception& e) {
        // A member of the wrong kind, for example a text where a number belongs.
        error = "page document of " + file.string() + ": " + e.what();
        return std::nullopt;
    }
}

MonoBitmap ComposePage(const PageFile& page) {
    MonoBitmap out;
    // One dot at least, so that a page without layers still makes a picture.
    out.width = 1;
    out.height = 1;
    for (const MonoBitmap& layer : page.layers) {
        out.width = std::max(out.width, layer.width);
        out.height = std::max(out.height, layer.height);
    }
    out.stride = (out.width + 31) / 32 * 4;
    out.dots.assign(std::size_t{out.stride} * out.height, 0);
    for (const MonoBitmap& layer : page.layers) {
        for (std::uint32_t y = 0; y < layer.height; ++y) {
            const std::uint8_t* from = layer.dots.data() + std::size_t{y} * layer.stride;
            std::uint8_t* to = out.dots.data() + std::size_t{y} * out.stride;
            // Layers share the top left corner, and a dot that is black in one layer stays black.
            // The row of a layer always fits, as the page is at least as wide and its stride is
            // rounded the same way.
            for (std::uint32_t i = 0; i < layer.stride; ++i) to[i] |= from[i];
        }
    }
    return out;
}

}  // namespace printengine
