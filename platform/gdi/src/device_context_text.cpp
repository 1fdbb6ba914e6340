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
        cairo_set_font_size(cr, font.EmPixels());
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
