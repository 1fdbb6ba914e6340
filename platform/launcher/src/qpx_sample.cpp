/*
 * Draws a line of text as a framed label, one bit per dot, and packs such pages into a QPX print
 * job. TextLabel draws through SetDot and neither shrinks nor rejects text, so callers first ask
 * UndrawableCharacters and FittingScale, then hand the page to Job. DotAt reads dots back with the
 * same bit layout that SetDot writes.
 */
#include "launcher/qpx_sample.h"

#include <array>
#include <map>

#include "qpx/qpx.h"

namespace qpxsample {
namespace {

constexpr std::uint32_t kGlyphWidth = 5;
constexpr std::uint32_t kGlyphHeight = 7;
// FittingScale leaves room for this frame and TextLabel draws it, so both must keep using the same
// value.
constexpr std::uint32_t kFrameDots = 6;

// 5 x 7 block letters: one value per row, the leftmost dot in bit 4.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;
// The table is built on the first call and lives until the program ends, so references to its
// glyphs stay valid.
const std::map<char, Glyph>& Font() {
    static const std::map<char, Glyph> font = {
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},    };
    return font;
}

// A character without a glyph is drawn as a blank. The space entry must stay in the table, or at()
// throws.
const Glyph& GlyphOf(char c) {
    const auto& font = Font();
    auto it = font.find(c);
    return it == font.end() ? font.at(' ') : it->second;
}

// The leftmost dot is the top bit of its byte: x = 10 sets 0x20 in byte 1. Dots beyond the stored
// rows or bytes are dropped, so text that is too large is clipped.
void SetDot(Page& page, std::uint32_t x, std::uint32_t y) {
    if (y >= page.rows.size() || x / 8 >= page.rows[y].size()) return;
    page.rows[y][x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

}  // namespace

// The cut mode comes first and the end of the job last, even for an empty list of pages.
std::string Job(const std::vector<Page>& pages) {
    std::string bytes;
    qpx::AppendCommand(bytes, qpx::kCutMode);
    // The braced list appends both values as bytes, the zero included.
    bytes += {qpx::kCutAfterEveryLabel, 0};
    for (const Page& page : pages) {
        for (const Row& row : page.rows) qpx::AppendRawRow(bytes, row.data(), row.size());
        qpx::AppendCommand(bytes, qpx::kEndLabel);
    }
    qpx::AppendCommand(bytes, qpx::kEndJob);
    return bytes;
}

Page TextLabel(const std::string& text, std::uint32_t widthDots, std::uint32_t heightRows, std::uint32_t scale) {
    Page page;
    // Widths round up to whole bytes, so 10 dots take 2 bytes; all dots start blank.
    page.rows.assign(heightRows, Row((widthDots + 7) / 8, 0));
    for (std::uint32_t y = 0; y < heightRows; ++y)
        for (std::uint32_t x = 0; x < widthDots; ++x)
            if (x < kFrameDots || y < kFrameDots || x + kFrameDots >= widthDots || y + kFrameDots >= heightRows)
                SetDot(page, x, y);

    // Each letter takes 6 font columns, the sixth being the gap to the next letter.
    const std::uint32_t cell = (kGlyphWidth + 1) * scale;
    const std::uint32_t textWidth = static_cast<std::uint32_t>(text.size()) * cell;
    // Text wider than the label starts at 0, because the unsigned subtraction would wrap.
    const std::uint32_t left = textWidth < widthDots ? (widthDots - textWidth) / 2 : 0;
    const std::uint32_t top = kGlyphHeight * scale < heightRows ? (heightRows - kGlyphHeight * scale) / 2 : 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = GlyphOf(text[i]);
        for (std::uint32_t gy = 0; gy < kGlyphHeight; ++gy)
            for (std::uint32_t gx = 0; gx < kGlyphWidth; ++gx) {
                // A glyph row of 0x11 passes for gx 0 and 4; each such dot becomes a square of
                // scale by scale dots.
                if (!(glyph[gy] & (0x10 >> gx))) continue;
                for (std::uint32_t dy = 0; dy < scale; ++dy)
                    for (std::uint32_t dx = 0; dx < scale; ++dx)
                        SetDot(page, left + static_cast<std::uint32_t>(i) * cell + gx * scale + dx, top + gy * scale + dy);
            }
    }
    return page;
}

// Asks the table directly, since GlyphOf would hide a missing letter behind a blank. Each
// character is named once, in order of appearance.
std::string UndrawableCharacters(const std::string& text) {
    std::string undrawable;
    for (char c : text)
        if (!Font().count(c) && undrawable.find(c) == std::string::npos) undrawable += c;
    return undrawable;
}

// Tries sizes from the largest down, so the first that fits is the biggest. Returns 0 when even
// size 1 is too large; TextLabel would draw only the frame at that scale.
std::uint32_t FittingScale(const std::string& text, std::uint32_t widthDots, std::uint32_t heightRows,
                           std::uint32_t largest) {
    // A blank dot between the frame and the text on every side.
    const std::uint32_t innerWidth = widthDots > 2 * (kFrameDots + 1) ? widthDots - 2 * (kFrameDots + 1) : 0;
    // A label smaller than its margins gets 0 here instead of a wrapped, huge height.
    const std::uint32_t innerHeight = heightRows > 2 * (kFrameDots + 1) ? heightRows - 2 * (kFrameDots + 1) : 0;
    for (std::uint32_t scale = largest; scale >= 1; --scale)
        if (text.size() * (kGlyphWidth + 1) * scale <= innerWidth && kGlyphHeight * scale <= innerHeight)
            return scale;
    return 0;
}

bool DotAt(const Page& page, std::uint32_t x, std::uint32_t y) {
    if (y >= page.rows.size() || x / 8 >= page.rows[y].size()) return false;
    return (page.rows[y][x / 8] & (0x80 >> (x % 8))) != 0;
}

// Counts the raster data alone, without the command bytes that Job adds.
std::size_t RasterBytes(const std::vector<Page>& pages) {
    std::size_t bytes = 0;
    for (const Page& page : pages)
        for (const Row& row : page.rows) bytes += row.size();
    return bytes;
}

}  // namespace qpxsample
