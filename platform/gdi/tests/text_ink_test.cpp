// Text put on a bitmap from the ink its font keeps is, bit for bit, what
// cairo draws for the same glyphs: faces and sizes, overlapping italic and
// tight letters, colours over varied pixels, clips, text running off the
// bitmap, monochrome targets, and the kept ink of one line or font never
// standing in for another's.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace text_ink_test {

constexpr int kWidth = 260;
constexpr int kHeight = 120;

// Every pixel a different shade, so that blending shows in each byte.
void Paint(Bitmap& bitmap) {
    cairo_surface_t* s = bitmap.Surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint32_t word = 0xff000000u | std::uint32_t((x * 7 + y) & 0xff) << 16 |
                                       std::uint32_t((y * 5 + x * 3) & 0xff) << 8 | std::uint32_t((x ^ y) & 0xff);
            std::memcpy(data + y * stride + 4 * x, &word, 4);
        }
    cairo_surface_mark_dirty(s);
}

std::vector<std::uint32_t> Words(const Bitmap& bitmap) {
    cairo_surface_t* s = bitmap.Surface();
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<std::uint32_t> words(std::size_t(bitmap.Width()) * bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(&words[std::size_t(y) * bitmap.Width()], data + y * stride, 4 * bitmap.Width());
    return words;
}

// Where two pictures differ, the first few pixels (none when alike).
std::string Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width) {
    std::string out;
    int shown = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size() && shown < 8; ++i)
        if (a[i] != b[i]) {
            char line[80];
            std::snprintf(line, sizeof line, "(%d, %d): %08x, cairo %08x; ", int(i % width), int(i / width), a[i],
                          b[i]);
            out += line;
            ++shown;
        }
    return out;
}

struct Case {
    const char16_t* face;
    int height;
    int weight;
    bool italic;
    int width;  // the logical width: glyphs stretched across
    std::u16string text;
    ColourRef colour;
    int x, y;
    bool clipped;  // to two boxes that cut through the text
};

// The glyphs of the text drawn by cairo itself, laid out as text output
// lays them out (top-aligned, whole-pixel advances).
void DrawByCairo(Bitmap& bitmap, const Font& font, const Case& c, bool smooth) {
    cairo_t* cr = cairo_create(bitmap.Surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (c.clipped) {
        cairo_rectangle(cr, 0, 0, kWidth, 30);
        cairo_rectangle(cr, c.x + 9, 0, 21, kHeight);
        cairo_clip(cr);
    }
    std::vector<cairo_glyph_t> glyphs;
    int pen = 0;
    for (char16_t ch : c.text) {
        glyphs.push_back({font.GlyphIndex(ch), double(c.x + pen), double(c.y + font.Metrics().ascent)});
        pen += font.CharAbc(ch).Advance();
    }
    // The font's face, size and options as cairo draws them anywhere else.
    font.Apply(cr, smooth);
    cairo_set_source_rgb(cr, RedOf(c.colour) / 255.0, GreenOf(c.colour) / 255.0, BlueOf(c.colour) / 255.0);
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    cairo_destroy(cr);
}

void DrawByContext(DeviceContext& dc, const std::shared_ptr<Font>& font, const Case& c) {
    if (c.clipped) {
        const Region clip = Region::Combine(Region::FromRect({0, 0, kWidth, 30}),
                                            Region::FromRect({c.x + 9, 0, c.x + 30, kHeight}), RegionOp::Or);
        dc.SelectClip(&clip);
    }
    dc.SelectFont(font);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(c.colour);
    dc.TextOut(c.x, c.y, c.text);
    dc.SelectClip(nullptr);
}

LogFont Logical(const Case& c) {
    LogFont lf;
    lf.faceName = c.face;
    lf.height = c.height;
    lf.weight = c.weight;
    lf.italic = c.italic;
    lf.width = c.width;
    return lf;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {u"DejaVu Sans", -33, kWeightNormal, false, 0, u"5901234123457", kBlack, 6, 8, false},
        {u"DejaVu Sans", -8, kWeightNormal, false, 0, u"Label 0123456789 ~!@#$%^&*()", kBlack, 2, 2, false},
        {u"DejaVu Sans", -13, kWeightBold, false, 0, u"Weight 42 kg", Rgb(200, 30, 90), 10, 40, false},
        {u"DejaVu Serif", -40, kWeightNormal, true, 0, u"ffj fff /// Wf", Rgb(10, 120, 250), 4, 10, false},
        {u"DejaVu Serif", -40, kWeightBold, true, 0, u"jjjj\\\\ Tj", kBlack, -15, -9, false},
        {u"DejaVu Sans", -27, kWeightNormal, true, 0, u"AVAVA WAWA LT", Rgb(128, 128, 128), 3, 50, true},
        {u"DejaVu Sans Mono", 30, kWeightNormal, false, 0, u"{[(|)]} 0O0", Rgb(1, 2, 3), 200, 90, false},
        {u"DejaVu Sans Condensed", -22, kWeightBold, true, 0, u"Condensed: ABC abc", kWhite, 30, 70, true},
        {u"DejaVu Sans", -30, kWeightNormal, false, 9, u"Squeezed 0123", Rgb(255, 255, 0), 5, 5, false},
        {u"DejaVu Sans", -30, kWeightNormal, false, 40, u"Wide", Rgb(0, 200, 0), 5, 60, true},
        {u"DejaVu Sans", -150, kWeightNormal, false, 0, u"Big", kBlack, 0, -20, false},
    };
    return cases;
}

// The text drawn by a context onto a painted bitmap and by cairo onto
// another: where they differ (empty when alike) and the context's pixels.
struct Drawing {
    std::string differences;
    std::vector<std::uint32_t> pixels;
};

Drawing DrawBoth(const std::shared_ptr<Font>& font, const Case& c, bool smooth, int times = 1) {
    auto ours = DeviceContext::CreateMemory(nullptr);
    ours->SelectBitmap(Bitmap::Create(kWidth, kHeight, smooth ? 32 : 1));
    auto cairo = Bitmap::Create(kWidth, kHeight, smooth ? 32 : 1);
    Paint(*ours->CurrentBitmap());
    Paint(*cairo);
    for (int i = 0; i < times; ++i) {
        DrawByContext(*ours, font, c);
        DrawByCairo(*cairo, *font, c, smooth);
    }
    return {Differences(Words(*ours->CurrentBitmap()), Words(*cairo), kWidth), Words(*ours->CurrentBitmap())};
}

TEST(GdiTextInk, TextMatchesCairoBitForBit) {
    for (const Case& c : Cases())
        for (bool smooth : {true, false}) {
            SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + (smooth ? " smooth" : " all or nothing"));
            // Twice over itself: the second time from the ink kept the first.
            EXPECT_EQ(DrawBoth(Font::Create(Logical(c)), c, smooth, 2).differences, "");
        }
}

// A font keeps the ink of the lines it drew last: a line that differs in
// one character, in a trailing space or in being smooth, a line asked for
// again after many others pushed it out, and the same line in a font made
// after another was freed each draw their own pixels.
TEST(GdiTextInk, KeptLinesServeOnlyTheirOwnTextAndTarget) {
    Case c{u"DejaVu Sans", -20, kWeightNormal, false, 0, u"", kBlack, 4, 4, false};
    const auto font = Font::Create(Logical(c));
    std::vector<std::u16string> texts = {u"0123456789", u"0123456780", u"0123456789 ", u"0123456789"};
    for (int i = 1; i <= 12; ++i) texts.push_back(u"LOT 0000" + std::u16string(1, char16_t(u'A' + i)));
    texts.push_back(u"0123456789");
    for (bool smooth : {true, false, true}) {
        std::u16string previousInk;
        std::vector<std::uint32_t> previous;
        for (const std::u16string& text : texts) {
            SCOPED_TRACE(std::string(text.begin(), text.end()) + (smooth ? " smooth" : " all or nothing"));
            c.text = text;
            const Drawing d = DrawBoth(font, c, smooth);
            EXPECT_EQ(d.differences, "");
            // A trailing space has no ink.
            const std::u16string ink = text.substr(0, text.find_last_not_of(u' ') + 1);
            if (ink == previousInk) {
                EXPECT_EQ(d.pixels, previous);
            } else {
                EXPECT_NE(d.pixels, previous);
            }
            previousInk = ink;
            previous = d.pixels;
        }
    }
    c.text = u"12345";
    for (int height : {-20, -24, -20}) {
        SCOPED_TRACE(height);
        c.height = height;
        EXPECT_EQ(DrawBoth(Font::Create(Logical(c)), c, true).differences, "");
    }
}

// Fonts that differ only in size, weight or slant each draw their own.
TEST(GdiTextInk, KeptInkServesOnlyItsOwnFont) {
    const Case c{u"DejaVu Sans", -20, kWeightNormal, false, 0, u"0123456789", kBlack, 4, 4, false};
    std::vector<std::vector<std::uint32_t>> drawn;
    for (const auto& [height, weight, italic] :
         std::vector<std::tuple<int, int, bool>>{{-20, kWeightNormal, false},
                                                 {-21, kWeightNormal, false},
                                                 {-20, kWeightBold, false},
                                                 {-20, kWeightNormal, true}}) {
        SCOPED_TRACE(std::to_string(height) + " " + std::to_string(weight) + " " + std::to_string(italic));
        Case variant = c;
        variant.height = height;
        variant.weight = weight;
        variant.italic = italic;
        const Drawing d = DrawBoth(Font::Shared(Logical(variant)), variant, true);
        EXPECT_EQ(d.differences, "");
        drawn.push_back(d.pixels);
    }
    for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[0]) << i;
}

// Characters whose ink shares pixels are put from the kept ink too, as
// cairo blends them: each over the last where their extents keep apart
// ("rt", the label), their coverage added up where the extents of one reach
// into the others' (italic and kerned pairs). Twice over a painted bitmap,
// in a colour, so that a pixel blended once too few or too many shows.
TEST(GdiTextInk, CharactersSharingPixelsBlendAsCairoDoes) {
    const std::vector<Case> cases = {
        {u"DejaVu Sans", -20, kWeightNormal, false, 0, u"rt rv ry", Rgb(200, 30, 90), 6, 8, false},
        {u"DejaVu Sans", -33, kWeightNormal, false, 0, u"*LABEL-0123456789*", Rgb(90, 160, 20), 2, 30, false},
        {u"DejaVu Sans", -11, kWeightNormal, true, 0, u"rt rv", kBlack, 100, 90, true},
        {u"DejaVu Sans", -27, kWeightNormal, true, 0, u"AVAVA WAWA LT", Rgb(10, 120, 250), 3, 50, false},
        {u"DejaVu Serif", -40, kWeightBold, true, 0, u"ffj fff /// Wf", Rgb(128, 128, 128), -5, 60, true},
    };
    bool layered = false;
    for (const Case& c : cases)
        for (bool smooth : {true, false}) {
            SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + (smooth ? " smooth" : " all or nothing"));
            const auto font = Font::Create(Logical(c));
            const auto ink = font->InkOf(c.text, smooth);
            ASSERT_NE(ink, nullptr);
            layered = layered || !ink->over.empty();
            EXPECT_EQ(DrawBoth(font, c, smooth, 2).differences, "");
        }
    EXPECT_TRUE(layered);
}

// Texts of printable ASCII in every face, a wide range of sizes, both
// weights and slants, stretched or not, at places that run off the bitmap,
// clipped or not, smooth and all or nothing.
TEST(GdiTextInk, ManyTextsMatchCairoBitForBit) {
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) & 0x7fff);
    };
    const char16_t* faces[] = {u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono", u"DejaVu Sans Condensed"};
    for (int n = 0; n < 300; ++n) {
        Case c{faces[next() % 4], -(6 + next() % 120), next() % 2 ? kWeightBold : kWeightNormal, next() % 3 == 0,
               next() % 5 == 0 ? 3 + next() % 30 : 0, u"",
               Rgb(std::uint8_t(next()), std::uint8_t(next()), std::uint8_t(next())), next() % 200 - 20,
               next() % 100 - 20, next() % 4 == 0};
        const int length = 1 + next() % 12;
        for (int i = 0; i < length; ++i) c.text.push_back(char16_t(32 + next() % 95));
        const bool smooth = n % 2 == 0;
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " at " + std::to_string(c.height) +
                     (smooth ? " smooth" : " all or nothing"));
        EXPECT_EQ(DrawBoth(Font::Create(Logical(c)), c, smooth).differences, "");
    }
}

}  // namespace text_ink_test
}  // namespace platform::gdi
