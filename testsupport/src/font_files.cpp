/*
 * Makes altered fonts: one function overwrites a table's length in the directory, the other packs
 * fonts into one collection. Both walk the table entries through big-endian reads and writes,
 * whose checked access throws when the bytes are too short.
 */
#include "testsupport/font_files.h"

#include <cstdint>

namespace testsupport {
namespace {

constexpr std::size_t kDirectoryHead = 12;  // version, table count, search fields
constexpr std::size_t kTableEntry = 16;     // tag, checksum, offset, length

std::uint32_t Read(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | std::uint8_t(bytes.at(at + std::size_t(i)));
    return value;
}

void Write(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(at + std::size_t(i)) = char(value >> (24 - 8 * i));
}

std::string BigEndian(std::uint32_t value) {
    std::string bytes(4, '\0');
    Write(bytes, 0, value);
    return bytes;
}

}  // namespace

std::string WithTableLength(std::string font, std::string_view tag, std::uint32_t length) {
    const std::uint32_t tables = Read(font, 4, 2);
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t entry = kDirectoryHead + i * kTableEntry;
        // Only the directory's number changes; the table's data stays as it was.
        if (font.compare(entry, 4, tag) == 0) Write(font, entry + 12, length);
    }
    return font;
}

std::string CollectionOf(const std::vector<std::string>& fonts) {
    std::string collection = "ttcf" + BigEndian(0x00010000) + BigEndian(std::uint32_t(fonts.size()));
    // The first font follows the header and one offset per font: for two fonts, 12 + 8 = byte 20.
    std::size_t start = collection.size() + 4 * fonts.size();
    std::string body;
    for (const std::string& font : fonts) {
        collection += BigEndian(std::uint32_t(start));
        std::string moved = font;
        for (std::uint32_t i = 0, tables = Read(font, 4, 2); i < tables; ++i) {
            const std::size_t offset = kDirectoryHead + i * kTableEntry + 8;
            // Table offsets count from the start of the whole file, so each grows by its font's
            // position.
            Write(moved, offset, Read(font, offset, 4) + std::uint32_t(start));
        }
        // Pads to a multiple of four, 10 bytes to 12, so the next font starts aligned.
        moved.resize((moved.size() + 3) / 4 * 4, '\0');
        body += moved;
        start += moved.size();
    }
    return collection + body;
}

}  // namespace testsupport
