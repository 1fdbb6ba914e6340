// Text measuring and output in the selected font.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/device_context.h"
#include "utf16.h"

namespace platform::gdi {

std::u16string DeviceContext::FaceName() const { return state_.font->FaceName(); }

TextMetrics DeviceContext::GetTextMetrics() const { return state_.font->Metrics(); }

Size DeviceContext::TextExtent(std::u16string_view text) const {
    return {state_.font->TextWidth(text), state_.font->Metrics().height};
}

AbcWidths DeviceContext::CharAbc(char32_t c) const { return state_.font->CharAbc(c); }

int DeviceContext::CharWidth(char32_t c) const { return state_.font->CharAbc(c).Advance(); }

bool DeviceContext::TextOut(int x, int y, std::u16string_view text) {
    const Font& font = *state_.font;
    const TextMetrics& m = font.Metrics();
    const unsigned align = state_.textAlign;
    const bool useCp = (align & text_align::kUpdateCp) != 0;
    if (useCp) {
        x = state_.position.x;
        y = state_.position.y;
    }

    const std::vector<char32_t> chars = detail::CodePoints(text);
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(chars.size());
    int width = 0;
    for (char32_t c : chars) {
        glyphs.push_back({font.GlyphIndex(c), double(width), 0.0});
        width += font.CharAbc(c).Advance();
    }

    // The reference point in the text's own frame (x along the text, y down).
    int startX = 0;
    switch (align & text_align::kHorizontalMask) {
        case text_align::kRight: startX = -width; break;
        case text_align::kCenter: startX = -width / 2; break;
        default: break;
    }
    int baseline = m.ascent;  // top
    if ((align & text_align::kVerticalMask) == text_align::kBottom)
        baseline = -m.descent;
    else if ((align & text_align::kVerticalMask) == text_align::kBaseline)
        baseline = 0;

    const double angle = font.AngleDegrees() * M_PI / 180.0;
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -angle);
    if (state_.backgroundMode == BackgroundMode::Opaque && width > 0) {
        const ColourRef b = state_.backgroundColour;
        cairo_set_source_rgb(cr, RedOf(b) / 255.0, GreenOf(b) / 255.0, BlueOf(b) / 255.0);
        cairo_rectangle(cr, startX, baseline - m.ascent, width, m.height);
        cairo_fill(cr);
    }
    const ColourRef t = state_.textColour;
    cairo_set_source_rgb(cr, RedOf(t) / 255.0, GreenOf(t) / 255.0, BlueOf(t) / 255.0);
    if (font.Face()) {
        for (auto& g : glyphs) {
            g.x += startX;
            g.y = baseline;
        }
        cairo_set_font_face(cr, font.Face());
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, font.EmPixels() * font.WidthScale(), font.EmPixels());
        cairo_set_font_matrix(cr, &size);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, state_.bitmap->IsMonochrome() ? CAIRO_ANTIALIAS_NONE
                                                                                : CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    }
    const int line = std::max(1, int(std::lround(font.EmPixels() / 14.0)));
    if (font.Logical().underline && width > 0) {
        cairo_rectangle(cr, startX, baseline + std::max(1, m.descent / 3), width, line);
        cairo_fill(cr);
    }
    if (font.Logical().strikeOut && width > 0) {
        cairo_rectangle(cr, startX, baseline - m.ascent / 3, width, line);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    if (useCp) {
        // The position moves past the text (back over it when right-aligned).
        int advance = 0;
        if ((align & text_align::kHorizontalMask) == text_align::kLeft) advance = width;
        if ((align & text_align::kHorizontalMask) == text_align::kRight) advance = -width;
        state_.position = {x + int(std::lround(advance * std::cos(angle))),
                           y - int(std::lround(advance * std::sin(angle)))};
    }
    return true;
}

}  // namespace platform::gdi

namespace platform::gdi {
namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

// Ideographs, kana and full-width forms: a line may break before or after
// each of them.
bool BreaksAround(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

std::u16string WithoutPrefixes(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        out.push_back(text[i]);
    }
    return out;
}

// Breaks one paragraph (no line breaks in it) into lines no wider than
// `width` where it can: at spaces, which the break swallows, and around CJK
// characters. A word wider than the line keeps a line of its own.
void WrapParagraph(std::u16string_view text, int width, const Font& font, std::vector<std::u16string>& lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lastBreak = std::u16string_view::npos;  // end of the last line that fits
        std::size_t end = start;
        while (end < text.size()) {
            const std::size_t next = end + 1;
            if (next == text.size() || IsSpace(text[next]) || BreaksAround(text[next]) || BreaksAround(text[end])) {
                std::size_t visible = next;
                while (visible > start && IsSpace(text[visible - 1])) --visible;
                if (lastBreak != std::u16string_view::npos &&
                    font.TextWidth(text.substr(start, visible - start)) > width)
                    break;
                lastBreak = next;
            }
            end = next;
        }
        if (lastBreak == std::u16string_view::npos) lastBreak = text.size();
        std::size_t visible = lastBreak;
        while (visible > start && IsSpace(text[visible - 1])) --visible;
        lines.emplace_back(text.substr(start, visible - start));
        start = lastBreak;
        while (start < text.size() && IsSpace(text[start])) ++start;
    }
}

std::vector<std::u16string> LayOut(std::u16string_view text, int width, unsigned format, const Font& font) {
    std::vector<std::u16string> lines;
    if (format & draw_text::kSingleLine) {
        std::u16string line(text);
        std::erase_if(line, [](char16_t c) { return c == u'\r' || c == u'\n'; });
        lines.push_back(std::move(line));
        return lines;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(u'\n', start);
        std::u16string_view paragraph = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        if (!paragraph.empty() && paragraph.back() == u'\r') paragraph.remove_suffix(1);
        if ((format & draw_text::kWordBreak) && !paragraph.empty())
            WrapParagraph(paragraph, width, font, lines);
        else
            lines.emplace_back(paragraph);
        if (end == std::u16string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

int DeviceContext::DrawText(std::u16string_view text, Rect& rect, unsigned format) {
    const Font& font = *state_.font;
    const std::u16string plain = (format & draw_text::kNoPrefix) ? std::u16string(text) : WithoutPrefixes(text);
    const std::vector<std::u16string> lines = LayOut(plain, rect.Width(), format, font);
    const int lineHeight = font.Metrics().height;
    const int height = lineHeight * int(lines.size());
    if (format & draw_text::kCalcRect) {
        int widest = 0;
        for (const auto& line : lines) widest = std::max(widest, font.TextWidth(line));
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    int y = rect.top;
    if (format & draw_text::kSingleLine) {
        if (format & draw_text::kVCenter) y = rect.top + (rect.Height() - lineHeight) / 2;
        if (format & draw_text::kBottom) y = rect.bottom - lineHeight;
    }
    const int level = Save();
    if (!(format & draw_text::kNoClip)) {
        const Region box = Region::FromRect(rect);
        state_.clip = state_.clip ? Region::Combine(*state_.clip, box, RegionOp::And) : box;
        UpdateClip();
    }
    state_.textAlign = text_align::kLeft | text_align::kTop;
    for (const auto& line : lines) {
        const int width = font.TextWidth(line);
        int x = rect.left;
        if (format & draw_text::kRight)
            x = rect.right - width;
        else if (format & draw_text::kCenter)
            x = rect.left + (rect.Width() - width) / 2;
        TextOut(x, y, line);
        y += lineHeight;
    }
    Restore(level);
    return (format & (draw_text::kVCenter | draw_text::kBottom)) && (format & draw_text::kSingleLine)
               ? y - rect.top
               : height;
}

}  // namespace platform::gdi
