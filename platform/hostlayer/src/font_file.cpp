/*
 * Finds the number of glyphs in a TrueType or OpenType font file from its maxp table. Reader holds
 * the whole file and reads big-endian numbers without bounds checks, so CountGlyphs calls Has for
 * a range before reading in it. A file that cannot be read, is cut off or is of another kind gives
 * 0.
 */
#include "hostlayer/font_file.h"

#include <fstream>
#include <string>

namespace hostlayer {
namespace {

constexpr std::uint32_t kTrueType = 0x00010000;
constexpr std::uint32_t kAppleTrueType = 0x74727565;  // "true"
constexpr std::uint32_t kOpenTypeCff = 0x4F54544F;    // "OTTO"
constexpr std::uint32_t kCollection = 0x74746366;     // "ttcf"
constexpr std::uint32_t kMaxpTag = 0x6D617870;        // "maxp"
constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kMaxpMinimum = 6;               // version and glyph count

class Reader {
public:
    explicit Reader(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (in) bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Has(std::size_t offset, std::size_t count) const {
        // Written as a subtraction because offset + count could wrap; the first test keeps the
        // subtraction itself from wrapping.
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint32_t U16(std::size_t at) const { return Byte(at) << 8 | Byte(at + 1); }
    std::uint32_t U32(std::size_t at) const { return U16(at) << 16 | U16(at + 2); }

private:
    std::uint32_t Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::string bytes_;
};

}  // namespace

std::uint32_t CountGlyphs(const std::filesystem::path& file) {
    const Reader font(file);
    if (!font.Has(0, 12)) return 0;
    std::size_t start = 0;
    if (font.U32(0) == kCollection) {
        if (!font.Has(0, 16) || font.U32(8) == 0) return 0;
        // Only the first font of a collection is counted.
        start = font.U32(12);
        if (!font.Has(start, 12)) return 0;
    }
    const std::uint32_t version = font.U32(start);
    if (version != kTrueType && version != kAppleTrueType && version != kOpenTypeCff) return 0;
    const std::uint32_t tables = font.U16(start + 4);
    // The table records follow a 12-byte header: 10 tables need 160 bytes more.
    if (!font.Has(start + 12, tables * kTableRecordSize)) return 0;
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t record = start + 12 + i * kTableRecordSize;
        if (font.U32(record) != kMaxpTag) continue;
        // Table offsets count from the start of the file, also inside a collection, so start is
        // not added.
        const std::size_t offset = font.U32(record + 8);
        const std::size_t length = font.U32(record + 12);
        if (length < kMaxpMinimum || !font.Has(offset, length)) return 0;
        return font.U16(offset + 4);
    }
    return 0;
}

}  // namespace hostlayer
