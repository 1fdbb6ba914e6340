// Text measuring and output in the selected font.
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "ink_blend.h"
#include "platform/gdi/device_context.h"
#include "utf16.h"

namespace platform::gdi {

// Measures text and draws it on the context's bitmap with the font, colours and alignment held in
// state_. Measuring is passed on to the font, whose whole-pixel advances also place the glyphs, so
// drawn and measured widths agree unless the caller brings its own advances. TextOut handles one
// line: either PutInk blends ready coverage straight into the pixels, or cairo draws the glyphs.
// DrawText builds on it: it takes out prefix marks, lays the text out in lines and calls TextOut
// for each, with clip and alignment changed between Save and Restore.
std::u16string DeviceContext::FaceName() const { return state_.font->FaceName(); }

TextMetrics DeviceContext::GetTextMetrics() const { return state_.font->Metrics(); }

Size DeviceContext::TextExtent(std::u16string_view text) const {
    return {state_.font->TextWidth(text), state_.font->Metrics().height};
}

AbcWidths DeviceContext::CharAbc(char32_t c) const { return state_.font->CharAbc(c); }

int DeviceContext::CharWidth(char32_t c) const { return state_.font->CharAbc(c).Advance(); }

bool DeviceContext::TextOut(int x, int y, std::u16string_view text) { return TextOut(x, y, text, {}); }

// advances holds one entry for each code point, not for each UTF-16 unit, so a surrogate pair
// takes one. Characters past its end use the font's own advance. With kUpdateCp in the alignment,
// x and y are ignored and the current position is used.
bool DeviceContext::TextOut(int x, int y, std::u16string_view text, std::span<const int> advances) {
    const Font& font = *state_.font;
    const TextMetrics& m = font.Metrics();
    const unsigned align = state_.textAlign;
    const bool useCp = (align & text_align::kUpdateCp) != 0;
    if (useCp) {
        x = state_.position.x;
        y = state_.position.y;
    }

    const bool smooth = !state_.bitmap->IsMonochrome();
    const double angle = font.AngleDegrees() * M_PI / 180.0;
    // Unturned text at the font's own advances on a colour bitmap of 32 bits
    // is put on the pixels from the ink its font keeps for it, where it
    // keeps one; cairo draws the glyphs of any other.
    std::shared_ptr<const Font::InkLine> ink;
    if (advances.empty() && font.Logical().escapement == 0 &&
        cairo_image_surface_get_format(Target().Surface()) == CAIRO_FORMAT_RGB24)
        ink = font.InkOf(text, smooth);
    const bool direct = ink != nullptr;
    // The glyphs of the font's own face, and those of the face it links to
    // for characters its face lacks.
    std::vector<cairo_glyph_t> glyphs, linkedGlyphs;
    const Font* linked = nullptr;
    int width = 0;
    if (direct) {
        width = ink->advance;
    } else {
        const std::vector<char32_t> chars = detail::CodePoints(text);
        glyphs.reserve(chars.size());
        // width is both the pen of the next glyph and the running total. With advances {7} and
        // three characters of 6 pixels each, the pens are 0, 7 and 13 and the width ends at 19.
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const char32_t c = chars[i];
            const Font& from = font.DrawnBy(c);
            // DrawnBy returns either this font or its single linked one, so one pointer is enough
            // for all the linked glyphs.
            if (&from != &font) linked = &from;
            (&from == &font ? glyphs : linkedGlyphs).push_back({from.GlyphIndex(c), double(width), 0.0});
            width += i < advances.size() ? advances[i] : font.CharAbc(c).Advance();
        }
    }

    // The reference point in the text's own frame (x along the text, y down).
    int startX = 0;
    // The division drops the half towards zero: a centred width of 7 starts at -3.
    switch (align & text_align::kHorizontalMask) {
        case text_align::kRight: startX = -width; break;
        case text_align::kCenter: startX = -width / 2; break;
        default: break;
    }
    // baseline is measured from the reference point, down being positive. With ascent 11 and
    // descent 3, bottom alignment gives -3, which puts the cell from -14 to 0, just above the
    // point.
    int baseline = m.ascent;  // top
    if ((align & text_align::kVerticalMask) == text_align::kBottom)
        baseline = -m.descent;
    else if ((align & text_align::kVerticalMask) == text_align::kBaseline)
        baseline = 0;

    const bool background = state_.backgroundMode == BackgroundMode::Opaque && width > 0;
    const bool lines = (font.Logical().underline || font.Logical().strikeOut) && width > 0;
    cairo_t* cr = nullptr;
    const ColourRef t = state_.textColour;
    // cr stays null only when ink alone is put down. The underline and strikeout steps below use
    // cr without a test, so their conditions must stay within the one for lines.
    if (background || lines || !direct) {
        cr = Cairo();
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // A positive angle in cairo turns clockwise on the screen, while the font's angle runs
        // counter-clockwise, hence the minus sign.
        cairo_rotate(cr, -angle);
    } else {
        Touched();
    }
    if (background) {
        const ColourRef b = state_.backgroundColour;
        cairo_set_source_rgb(cr, RedOf(b) / 255.0, GreenOf(b) / 255.0, BlueOf(b) / 255.0);
        cairo_rectangle(cr, startX, baseline - m.ascent, width, m.height);
        cairo_fill(cr);
    }
    // Set after the background is filled, because both use the one source colour of cr; the glyphs
    // and lines that follow rely on it.
    if (cr) cairo_set_source_rgb(cr, RedOf(t) / 255.0, GreenOf(t) / 255.0, BlueOf(t) / 255.0);
    if (direct) {
        // 0LL makes the sums 64 bits wide, so coordinates near the ends of int do not overflow
        // before PutInk rejects what lies off the bitmap.
        PutInk(*ink, 0LL + x + startX, 0LL + y + baseline, t);
        for (const Font::InkLine& over : ink->over) PutInk(over, 0LL + x + startX, 0LL + y + baseline, t);
    } else if (font.Face()) {
        for (auto* run : {&glyphs, &linkedGlyphs})
            for (auto& g : *run) {
                g.x += startX;
                g.y = baseline;
            }
        font.Apply(cr, smooth);
        cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
        if (linked) {
            linked->Apply(cr, smooth);
            cairo_show_glyphs(cr, linkedGlyphs.data(), int(linkedGlyphs.size()));
        }
    }
    // The thickness grows with the em but is at least one pixel: an em of 12 gives 1, an em of 42
    // gives 3.
    const int line = std::max(1, int(std::lround(font.EmPixels() / 14.0)));
    if (font.Logical().underline && width > 0) {
        cairo_rectangle(cr, startX, baseline + std::max(1, m.descent / 3), width, line);
        cairo_fill(cr);
    }
    if (font.Logical().strikeOut && width > 0) {
        cairo_rectangle(cr, startX, baseline - m.ascent / 3, width, line);
        cairo_fill(cr);
    }
    if (cr) cairo_restore(cr);

    if (useCp) {
        // The position moves past the text (back over it when right-aligned).
        int advance = 0;
        // Centred text matches neither test, so its advance stays 0 and the position does not
        // move.
        if ((align & text_align::kHorizontalMask) == text_align::kLeft) advance = width;
        if ((align & text_align::kHorizontalMask) == text_align::kRight) advance = -width;
        // y is subtracted because it grows downwards: 20 pixels of left-aligned text at 90 degrees
        // leave x alone and move y up by 20.
        state_.position = {x + int(std::lround(advance * std::cos(angle))),
                           y - int(std::lround(advance * std::sin(angle)))};
    }
    return true;
}

// Blends one coverage box in the given colour. x and y are the pen on the baseline before origin_
// is added; line.left and line.top lead from there to the corner of the box.
void DeviceContext::PutInk(const Font::InkLine& line, long long x, long long y, ColourRef colour) {
    Bitmap& target = Target();
    const long long left = origin_.x + x + line.left, top = origin_.y + y + line.top;
    // Besides skipping what cannot be seen, this bounds left and top: they are below the bitmap's
    // size and above minus the box's size, which LayInk limits, so the later casts to int keep
    // their values.
    if (line.width == 0 || left >= target.Width() || top >= target.Height() || left + line.width <= 0 ||
        top + line.height <= 0)
        return;
    cairo_surface_t* surface = target.Surface();
    // Cairo must finish its pending drawing before the pixels are changed behind its back, and
    // must be told afterwards which rectangle changed.
    cairo_surface_flush(surface);
    // The box cut to the bitmap, right and bottom exclusive: left -3 with width 10 gives l 0 and r
    // 7.
    const int l = int(std::max(left, 0LL)), t = int(std::max(top, 0LL));
    const int r = int(std::min<long long>(left + line.width, target.Width()));
    const int b = int(std::min<long long>(top + line.height, target.Height()));
    if (detail::CoverageBlendAvailable()) {
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const std::uint32_t word = 0xff000000u | (std::uint32_t(RedOf(colour)) << 16) |
                                   (std::uint32_t(GreenOf(colour)) << 8) | BlueOf(colour);
        // Blends the part of the box inside one rectangle. The rectangles passed in must not
        // overlap, since a pixel lying in two would be blended twice.
        const auto blendWithin = [&](const Rect& visible) {
            const int vl = std::max(l, visible.left), vt = std::max(t, visible.top);
            const int vr = std::min(r, visible.right), vb = std::min(b, visible.bottom);
            if (vl >= vr || vt >= vb) return;
            // Pixels and coverage must start at the same visible point. With left -3 and vl 0,
            // reading starts 3 bytes into the coverage row.
            detail::BlendCoverage(data + std::ptrdiff_t(vt) * stride + 4 * std::ptrdiff_t(vl), stride,
                                  line.coverage.data() + (vt - top) * line.stride + (vl - left), line.stride, vr - vl,
                                  vb - vt, word);
        };
        // A clip without rectangles lets nothing through, whereas no clip at all lets the whole
        // box through.
        if (clip_) {
            for (const Rect& visible : clip_->Rects()) blendWithin(visible);
        } else {
            blendWithin({l, t, r, b});
        }
        cairo_surface_mark_dirty_rectangle(surface, l, t, r - l, b - t);
        return;
    }
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    // Pixman works directly on cairo's memory here, without a copy. It needs row strides that are
    // multiples of 4 bytes, which is why LayInk rounds them up: a width of 5 has a stride of 8.
    pixman_image_t* pixels = pixman_image_create_bits_no_clear(PIXMAN_x8r8g8b8, target.Width(), target.Height(), data,
                                                               cairo_image_surface_get_stride(surface));
    // The coverage is only read.
    pixman_image_t* mask = pixman_image_create_bits_no_clear(
        PIXMAN_a8, line.width, line.height,
        reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(line.coverage.data())), line.stride);
    // The colour as cairo hands it to pixman: 16 bits a channel.
    const pixman_color_t solid{std::uint16_t(RedOf(colour) * 257), std::uint16_t(GreenOf(colour) * 257),
                               std::uint16_t(BlueOf(colour) * 257), 0xffff};
    pixman_image_t* source = pixman_image_create_solid_fill(&solid);
    if (pixels && mask && source) {
        if (clip_) {
            std::vector<pixman_box32_t> boxes;
            boxes.reserve(clip_->Rects().size());
            for (const Rect& r : clip_->Rects()) boxes.push_back({r.left, r.top, r.right, r.bottom});
            pixman_region32_t region;
            pixman_region32_init_rects(&region, boxes.data(), int(boxes.size()));
            pixman_image_set_clip_region32(pixels, &region);
            // Pixman has copied the region into the image by now, so the local one can be released
            // before compositing.
            pixman_region32_fini(&region);
        }
        // The compositing cairo does for each glyph: the colour in the
        // coverage over the pixels.
        pixman_image_composite32(PIXMAN_OP_OVER, source, mask, pixels, 0, 0, 0, 0, int(left), int(top), line.width,
                                 line.height);
        cairo_surface_mark_dirty_rectangle(surface, l, t, r - l, b - t);
    }
    if (source) pixman_image_unref(source);
    if (mask) pixman_image_unref(mask);
    if (pixels) pixman_image_unref(pixels);
}

}  // namespace platform::gdi

namespace platform::gdi {
namespace {

// The ideographic space U+3000 is not counted here; it falls under BreaksAround, so a break does
// not swallow it.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

// Ideographs, kana and full-width forms: a line may break before or after
// each of them.
bool BreaksAround(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Drops each prefix mark and keeps the character after it: "&File" becomes "File" and "a&&b"
// becomes "a&b". An ampersand at the very end has nothing to mark and stays.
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
        // Tries ever longer lines until one is too wide, then goes back to the last break. With 6
        // pixels a character and a width of 32, "aa bb cc" tries "aa", then "aa bb" at 30, then
        // all of it at 48, and so yields "aa bb" and "cc".
        std::size_t lastBreak = std::u16string_view::npos;  // end of the last line that fits
        std::size_t end = start;
        while (end < text.size()) {
            const std::size_t next = end + 1;
            if (next == text.size() || IsSpace(text[next]) || BreaksAround(text[next]) || BreaksAround(text[end])) {
                // Trailing blanks are left out of the measuring, so they cannot push a word that
                // fits onto the next line.
                std::size_t visible = next;
                while (visible > start && IsSpace(text[visible - 1])) --visible;
                // The first candidate is taken without measuring, so every line moves start
                // forward and the loop ends even when width is zero or negative.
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

}  // namespace

// Splits at "\r\n", "\r" or "\n", keeping empty lines: "a\r\nb\n" gives "a", "b" and "", and empty
// text gives one empty line. The views point into the caller's text, which must outlive them.
std::vector<std::u16string_view> TextLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    for (;;) {
        const std::size_t end = text.find_first_of(u"\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::u16string_view::npos) return lines;
        text.remove_prefix(end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1));
    }
}

namespace {

std::vector<std::u16string> LayOut(std::u16string_view text, int width, unsigned format, const Font& font) {
    std::vector<std::u16string> lines;
    // A single line takes precedence over word breaking. Line breaks are removed without a blank
    // in their place, so "a\r\nb" becomes "ab".
    if (format & draw_text::kSingleLine) {
        std::u16string line(text);
        std::erase_if(line, [](char16_t c) { return c == u'\r' || c == u'\n'; });
        lines.push_back(std::move(line));
        return lines;
    }
    for (std::u16string_view paragraph : TextLines(text)) {
        // WrapParagraph adds no line for empty text, so an empty paragraph goes round it to keep
        // its blank line.
        if ((format & draw_text::kWordBreak) && !paragraph.empty())
            WrapParagraph(paragraph, width, font, lines);
        else
            lines.emplace_back(paragraph);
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
        // The width passed in has already decided the wrapping and is now replaced by the widest
        // line, which can be larger when a single word did not fit.
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    int y = rect.top;
    if (format & draw_text::kSingleLine) {
        // A line taller than the rectangle sticks out evenly: height 10 with a line of 14 starts 2
        // above the top. If kBottom is given too, it wins.
        if (format & draw_text::kVCenter) y = rect.top + (rect.Height() - lineHeight) / 2;
        if (format & draw_text::kBottom) y = rect.bottom - lineHeight;
    }
    const int level = Save();
    if (!(format & draw_text::kNoClip)) {
        const Region box = Region::FromRect(rect);
        // Intersecting means the rectangle can only narrow a clip the caller has set, never widen
        // it.
        state_.clip = state_.clip ? Region::Combine(*state_.clip, box, RegionOp::And) : box;
        UpdateClip();
    }
    // Replaces the caller's whole alignment, since the x and y worked out below are the top left
    // corner of each line.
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
    // A single line placed by kVCenter or kBottom reports the distance from the rectangle's top to
    // the text's lower edge: a 14 pixel line centred in 30 returns 22, not 14.
    return (format & (draw_text::kVCenter | draw_text::kBottom)) && (format & draw_text::kSingleLine)
               ? y - rect.top
               : height;
}

}  // namespace platform::gdi
