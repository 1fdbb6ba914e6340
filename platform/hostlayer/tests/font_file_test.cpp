// Glyph counts of TrueType files, checked against FreeType's own reading of
// a font the printer ships, and refused for damaged copies.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "hostlayer/font_file.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace font_file_test {

using namespace testsupport;

// Counts the glyphs of one installed font through FreeType and through hostlayer::CountGlyphs, and
// expects both to agree. A second test cuts or alters that font's bytes in memory, writes each
// variant to a temporary folder and expects 0 glyphs. Both tests need the font at this path.
const fs::path kShippedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives -1 when the library or face cannot be opened, which the caller's check for more than 1000
// glyphs then stops.
long FreeTypeGlyphs(const fs::path& file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) return -1;
    FT_Face face = nullptr;
    long glyphs = -1;
    if (!FT_New_Face(library, file.c_str(), 0, &face)) {
        glyphs = face->num_glyphs;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return glyphs;
}

// Big-endian, as TrueType stores numbers: bytes 00 01 02 03 give 0x00010203. The cast keeps bytes
// from 0x80 up from sign-extending over the bits already gathered.
std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(FontFile, AShippedFontHasTheGlyphCountFreeTypeReads) {
    ASSERT_TRUE(fs::exists(kShippedFont));
    const long expected = FreeTypeGlyphs(kShippedFont);
    ASSERT_GT(expected, 1000);
    EXPECT_EQ(hostlayer::CountGlyphs(kShippedFont), static_cast<std::uint32_t>(expected));
}

TEST(FontFile, DamagedAndForeignFilesHaveNoGlyphs) {
    const std::string font = ReadFile(kShippedFont);
    ASSERT_GT(font.size(), 1000u);
    // Where the "maxp" table lies, from the table directory.
    std::size_t maxp = 0;
    // The table count is the 16-bit number at byte 4. Records of 16 bytes follow the 12-byte
    // header, with the table's offset 8 bytes in: record 2 starts at 44, its offset at 52.
    for (std::size_t i = 0, n = (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]); i < n; ++i)
        if (font.compare(12 + i * 16, 4, "maxp") == 0) maxp = U32(font, 12 + i * 16 + 8);
    ASSERT_GT(maxp, 0u);

    std::string badVersion = font;
    // The tables stay intact, so the version alone must cause the refusal.
    badVersion[0] = 'X';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", font.substr(0, 12)},
        {"cut inside the table directory", font.substr(0, 40)},
        {"cut before the maxp table", font.substr(0, maxp)},
        {"cut inside the maxp table", font.substr(0, maxp + 5)},
        {"not a font", "[Section]\r\nkey=value\r\n"},
        {"unknown version", badVersion},
    };
    TempFolder folder("fonts");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "damaged.ttf";
        WriteFile(file, c.bytes);
        EXPECT_EQ(hostlayer::CountGlyphs(file), 0u);
    }
    EXPECT_EQ(hostlayer::CountGlyphs(folder / "missing.ttf"), 0u);
}

}  // namespace font_file_test
