// Fonts from logical descriptions and text output: faces, the two meanings
// of the height, weight, slant, extents, alignment, direction and
// background, checked on the pixels drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace text_test {

// Fonts are built through Face, drawn into a new image or memory context, and read back either as
// the tight box InkOf finds or by comparing two contexts pixel by pixel. Expected positions mostly
// come from the font's own Metrics, TextWidth and CharAbc, so those measures and the drawing must
// agree with each other. The faces come from font files installed on the machine. The shared-font
// test registers an extra face and leaves it registered, so its name must stay one that no other
// test expects to be unknown.
constexpr ColourRef kRed = Rgb(255, 0, 0);
constexpr ColourRef kYellow = Rgb(255, 255, 0);

// The box starts inside out, with left and top at 1 << 30 and right and bottom at -1, so the first
// ink pixel wins each min and max. Width and Height mean nothing until then; check Empty first.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // exclusive right and bottom
    // An ink pixel sets right to at least 1, so its sign alone tells whether one was found.
    bool Empty() const { return right < 0; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Scans the whole surface for pixels that differ from `background` by even one shade, so the
// blended edges of smoothed glyphs count as ink, and so does a cell filled in another colour. A
// lone pixel at (5, 7) gives left 5, top 7, right 6, bottom 8: width and height 1.
Box InkOf(const DeviceContext& dc, ColourRef background = kWhite) {
    Box b;
    const Size s = dc.SurfaceSize();
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x)
            if (dc.GetPixel(x, y) != background) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
    return b;
}

LogFont Face(const char16_t* face, int height, int weight = kWeightNormal, bool italic = false, int escapement = 0) {
    LogFont lf;
    lf.faceName = face;
    lf.height = height;
    lf.weight = weight;
    lf.italic = italic;
    // Escapement turns the line and orientation the characters, both in tenths of a degree.
    // Keeping them equal makes the letters turn with their baseline.
    lf.escapement = lf.orientation = escapement;
    return lf;
}

// No font is selected here, so the checks reach the one a context starts with.
TEST(GdiFonts, FreshContextHasTheDefaultFace) {
    auto dc = DeviceContext::CreateImage(10, 10);
    EXPECT_EQ(dc->FaceName(), u"DejaVu Sans");
    EXPECT_GT(dc->GetTextMetrics().height, 0);
    EXPECT_GT(dc->TextExtent(u"X").cx, 0);
}

// Each row is resolved twice, once straight to a file and once through Font::Create, and both must
// name the same face. Names match without regard to case, and an unknown name falls back to DejaVu
// Sans.
TEST(GdiFonts, FacesResolveByNameWeightAndSlant) {
    struct FaceCase {
        const char16_t* asked;
        bool bold;
        bool italic;
        const char16_t* face;
        const char* file;
    } cases[] = {
        {u"DejaVu Sans", false, false, u"DejaVu Sans", "DejaVuSans.ttf"},
        {u"dejavu sans", true, false, u"DejaVu Sans", "DejaVuSans-Bold.ttf"},
        {u"DejaVu Sans", false, true, u"DejaVu Sans", "DejaVuSans-Oblique.ttf"},
        {u"DejaVu Serif", true, true, u"DejaVu Serif", "DejaVuSerif-BoldItalic.ttf"},
        {u"DejaVu Sans Mono", false, false, u"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
        {u"No Such Face", false, false, u"DejaVu Sans", "DejaVuSans.ttf"},
        {u"", true, false, u"DejaVu Sans", "DejaVuSans-Bold.ttf"},
    };
    for (const FaceCase& c : cases) {
        std::u16string actual;
        // `actual` receives the face that was found, not the one asked for: "No Such Face" comes
        // back as "DejaVu Sans".
        const auto file = ResolveFontFile(c.asked, c.bold, c.italic, &actual);
        EXPECT_EQ(file.filename().string(), c.file);
        EXPECT_EQ(actual, c.face);
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(Font::Create(Face(c.asked, -20, c.bold ? kWeightBold : kWeightNormal, c.italic))->FaceName(), c.face);
    }
}

// A height of 20 asks for a cell of 20 rows, leading included, while -20 asks for an em of 20
// pixels and lets the cell grow beyond it. The internal leading is that growth: a cell of 24 would
// give 4.
TEST(GdiFonts, HeightSignSelectsCellOrCharacterHeight) {
    for (int h : {12, 20, 37, 64}) {
        const auto cell = Font::Create(Face(u"DejaVu Sans", h));
        EXPECT_EQ(cell->Metrics().height, h);  // positive: the cell height
        // Ascent and descent must share out the cell exactly. Rounding them separately could lose
        // or add a row, most easily at an odd height such as 37.
        EXPECT_EQ(cell->Metrics().ascent + cell->Metrics().descent, h);
        const auto character = Font::Create(Face(u"DejaVu Sans", -h));
        EXPECT_DOUBLE_EQ(character->EmPixels(), h);  // negative: the character height
        EXPECT_GT(character->Metrics().height, h);   // the cell adds the leading
        EXPECT_EQ(character->Metrics().internalLeading, character->Metrics().height - h);
    }
    // The digits of a bigger font are taller on the page.
    auto dcSmall = DeviceContext::CreateImage(200, 100);
    auto dcBig = DeviceContext::CreateImage(200, 100);
    dcSmall->SelectFont(Font::Create(Face(u"DejaVu Sans", -20)));
    dcBig->SelectFont(Font::Create(Face(u"DejaVu Sans", -40)));
    dcSmall->TextOut(5, 5, u"0123");
    dcBig->TextOut(5, 5, u"0123");
    const int small = InkOf(*dcSmall).Height(), big = InkOf(*dcBig).Height();
    // Doubling the em doubles the digits only roughly, since edges land on whole pixels. Small
    // digits 16 rows high would allow 29 to 35 for the big ones.
    EXPECT_NEAR(big, 2 * small, 3);
}

// The smallest int has no positive counterpart, so simply negating it would overflow, and doubling
// 2000000000 does not fit an int either. The lower bound of 1000 makes sure that such a height is
// held at a large size and does not collapse to a tiny or default one.
TEST(GdiFonts, AnAbsurdHeightIsHeldToTheLargestEm) {
    for (int h : {std::numeric_limits<int>::min(), -2000000000, 2000000000}) {
        SCOPED_TRACE(h);
        const auto font = Font::Create(Face(u"DejaVu Sans", h));
        EXPECT_LE(font->EmPixels(), 40000.0);
        EXPECT_GT(font->EmPixels(), 1000.0);
    }
}

TEST(GdiFonts, WidthsAddUpAndWeightMatters) {
    const auto regular = Font::Create(Face(u"DejaVu Sans", -24));
    const auto bold = Font::Create(Face(u"DejaVu Sans", -24, kWeightBold));
    const std::u16string text = u"Barcode 0123456789";
    int sum = 0;
    for (char16_t c : text) {
        const AbcWidths abc = regular->CharAbc(c);
        sum += abc.Advance();
        // A space has an advance but no ink, so its black width b is exempt.
        if (c != u' ') {
            EXPECT_GT(abc.b, 0) << char(c);
        }
    }
    // Exact equality means that a run is the plain sum of its advances, with no kerning between
    // pairs. Callers can therefore work out pens from CharAbc, as the drawing tests below do.
    EXPECT_EQ(regular->TextWidth(text), sum);
    EXPECT_GT(bold->TextWidth(text), regular->TextWidth(text));
    // A monospaced face gives every character the same advance.
    const auto mono = Font::Create(Face(u"DejaVu Sans Mono", -24));
    EXPECT_EQ(mono->CharAbc(U'i').Advance(), mono->CharAbc(U'W').Advance());
    // Italic glyphs lean past their advance: an overhang (negative C).
    const auto italic = Font::Create(Face(u"DejaVu Serif", -40, kWeightNormal, true));
    EXPECT_LT(italic->CharAbc(U'f').c, 0);
    // The same text measures the same whatever the direction or the context.
    const auto turned = Font::Create(Face(u"DejaVu Sans", -24, kWeightNormal, false, 900));
    // 900 is a quarter turn. The width is measured along the run, not across the page, so turning
    // leaves it alone.
    EXPECT_EQ(turned->TextWidth(text), regular->TextWidth(text));
    // A font's height is in pixels, not points, so contexts made with 72 and with 600 must not
    // scale it.
    auto dc72 = DeviceContext::CreateImage(10, 10, 72, 72);
    auto dc600 = DeviceContext::CreateImage(10, 10, 600, 600);
    dc72->SelectFont(regular);
    dc600->SelectFont(regular);
    EXPECT_EQ(dc72->TextExtent(text), dc600->TextExtent(text));
    EXPECT_EQ(dc72->TextExtent(text).cy, regular->Metrics().height);
}

// The width asked for is an average character width, and the glyphs are scaled across by its ratio
// to the natural average. If that were 12, asking for 8 would bring a line to about 0.67 of its
// length.
TEST(GdiFonts, AWidthSqueezesTheCharactersAcrossAndKeepsTheirHeight) {
    const std::u16string text = u"Condensed 0123";
    const auto natural = Font::Create(Face(u"DejaVu Sans", -24));
    LogFont asked = Face(u"DejaVu Sans", -24);
    for (int width : {8, -8}) {  // the sign of a width does not matter
        SCOPED_TRACE(width);
        asked.width = width;
        const auto narrow = Font::Create(asked);
        EXPECT_EQ(narrow->Metrics().averageCharWidth, 8);
        // The measures a font keeps are those of its final width.
        EXPECT_EQ(narrow->CharAbc(U'x').Advance(), 8);
        EXPECT_EQ(narrow->Metrics().height, natural->Metrics().height);
        // The tolerance leaves room for advances rounded to whole pixels, which shifts the ratio a
        // little over a line.
        EXPECT_NEAR(double(narrow->TextWidth(text)) / natural->TextWidth(text),
                    8.0 / natural->Metrics().averageCharWidth, 0.05);
        auto dcNatural = DeviceContext::CreateImage(400, 60);
        auto dcNarrow = DeviceContext::CreateImage(400, 60);
        dcNatural->SelectFont(natural);
        dcNarrow->SelectFont(narrow);
        dcNatural->TextOut(5, 5, text);
        dcNarrow->TextOut(5, 5, text);
        // The measures could shrink while the glyphs were still drawn at full width, so the ink
        // itself is compared too.
        EXPECT_LT(InkOf(*dcNarrow).Width(), InkOf(*dcNatural).Width() * 3 / 4);
        EXPECT_EQ(InkOf(*dcNarrow).Height(), InkOf(*dcNatural).Height());
    }
}

// Comparing the returned pointers tests identity, not equal content. `first` is held to the end,
// so the old font stays alive and a new one cannot turn up at its address and pass for it.
TEST(GdiFonts, ASharedFontIsOneObjectPerDescriptionUntilTheFacesChange) {
    const LogFont small = Face(u"DejaVu Sans", -20);
    const auto first = Font::Shared(small);
    EXPECT_EQ(Font::Shared(small), first);
    // Any difference in the description is another font, measured as one
    // made on its own.
    LogFont bold = small;
    bold.weight = kWeightBold;
    // Each of these differs from `small` in one field only: height, face name or weight.
    for (const LogFont& other : {Face(u"DejaVu Sans", -21), Face(u"DejaVu Serif", -20), bold}) {
        const auto shared = Font::Shared(other);
        const auto own = Font::Create(other);
        EXPECT_NE(shared, first);
        EXPECT_EQ(shared->FaceName(), own->FaceName());
        EXPECT_EQ(shared->Metrics().height, own->Metrics().height);
        EXPECT_EQ(shared->TextWidth(u"Shared 0123"), own->TextWidth(u"Shared 0123"));
    }

    // A face registered later is not hidden by the font made before it.
    const LogFont later = Face(u"Shared Test Face", -20);
    // This must come before the registration: it makes Font::Shared produce a fallback font for
    // this very description, which the later call must not hand back.
    EXPECT_EQ(Font::Shared(later)->FaceName(), u"DejaVu Sans");
    // The made-up name is tied to the DejaVu Serif file, so below the face name shows that the
    // registration was found, and the width that its file was really used.
    ASSERT_TRUE(RegisterFontFile(u"Shared Test Face", false, false,
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
    const auto registered = Font::Shared(later);
    EXPECT_EQ(registered->FaceName(), u"Shared Test Face");
    EXPECT_EQ(registered->TextWidth(u"Shared 0123"), Font::Create(Face(u"DejaVu Serif", -20))->TextWidth(u"Shared 0123"));
    EXPECT_NE(Font::Shared(small), first);  // every kept font went with the change
}

// A Latin screen face shows a Chinese character it lacks from the Chinese
// face at the same size, as the system links fonts; its own characters stay
// its own.
TEST(GdiText, ACharacterTheFaceLacksIsDrawnFromTheChineseFace) {
    // The Chinese face is an optional install, and without its file there is nothing to link to,
    // so the test is skipped instead of failing.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) GTEST_SKIP() << "no Chinese face";
    const auto latin = Font::Create(Face(u"Tahoma", -30));
    const auto chinese = Font::Create(Face(kCjkFace, -30));
    const char32_t ni = U'\u4F60';
    EXPECT_EQ(latin->CharAbc(ni).Advance(), chinese->CharAbc(ni).Advance());
    // U+E000 is a private use code point, taken here as one without a glyph, so its advance is
    // that of the missing glyph's box.
    EXPECT_NE(latin->CharAbc(ni).Advance(), latin->CharAbc(U'\uE000').Advance()) << "not the missing glyph's box";

    auto linked = DeviceContext::CreateImage(200, 60);
    auto expected = DeviceContext::CreateImage(200, 60);
    linked->SelectFont(latin);
    linked->TextOut(5, 5, u"A\u4F60B");
    // The same line put together by hand: the Latin face's letters, then the
    // Chinese character at its pen.
    const int a = latin->CharAbc(U'A').Advance();
    expected->SelectFont(latin);
    expected->TextOut(5, 5, u"A");
    // B goes where the linked run should put it, after the A and the Chinese character's advance.
    // It is drawn now because the Latin face is still selected.
    expected->TextOut(5 + a + latin->CharAbc(ni).Advance(), 5, u"B");
    expected->SelectFont(chinese);
    // The point is the top of the cell, and the two faces may differ in ascent, so the start is
    // shifted to share one baseline. With ascents of 28 and 27 the Chinese cell starts at 6, and
    // both baselines fall on 33.
    expected->TextOut(5 + a, 5 + latin->Metrics().ascent - chinese->Metrics().ascent, u"\u4F60");
    int differ = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) differ += linked->GetPixel(x, y) != expected->GetPixel(x, y);
    EXPECT_EQ(differ, 0);
    // Two blank images would also match pixel for pixel, so some ink must be present.
    EXPECT_FALSE(InkOf(*linked).Empty());
}

TEST(GdiText, AlignmentPlacesTheReferencePoint) {
    const auto font = Font::Create(Face(u"DejaVu Sans", -40));
    const int ascent = font->Metrics().ascent, descent = font->Metrics().descent;
    const Size extent = {font->TextWidth(u"HH"), font->Metrics().height};
    struct AlignCase {
        unsigned align;
        // The vertical flag decides which part of the cell sits on y = 100. With kTop the baseline
        // is one ascent below the point, with kBottom one descent above it, and with kBaseline on
        // it.
        int cellLeft;  // expected cell position for the point (100, 100)
        int baseline;
    } cases[] = {
        {text_align::kLeft | text_align::kTop, 100, 100 + ascent},
        {text_align::kRight | text_align::kTop, 100 - extent.cx, 100 + ascent},
        {text_align::kCenter | text_align::kBaseline, 100 - extent.cx / 2, 100},
        {text_align::kLeft | text_align::kBottom, 100, 100 - descent},
    };
    for (const AlignCase& c : cases) {
        auto dc = DeviceContext::CreateImage(300, 250);
        dc->SelectFont(font);
        dc->SetBackgroundMode(BackgroundMode::Transparent);
        dc->SetTextAlign(c.align);
        dc->TextOut(100, 100, u"HH");
        const Box ink = InkOf(*dc);
        ASSERT_FALSE(ink.Empty());
        // "H" stands on the baseline and keeps inside its advance.
        EXPECT_NEAR(ink.bottom, c.baseline, 1) << c.align;
        EXPECT_GE(ink.left, c.cellLeft) << c.align;
        EXPECT_LE(ink.right, c.cellLeft + extent.cx) << c.align;
        // One H is narrower than half the extent, so this fails if only one of the two letters was
        // drawn.
        EXPECT_GT(ink.Width(), extent.cx / 2) << c.align;
    }
}

TEST(GdiText, OpaqueBackgroundFillsTheCellAndTransparentDoesNot) {
    // A positive height makes the cell exactly 30 rows, so from y = 10 it covers rows 10 to 39.
    // The checks below take the last row and column inside it and the first ones outside.
    const auto font = Font::Create(Face(u"DejaVu Sans", 30));
    auto opaque = DeviceContext::CreateImage(200, 100);
    opaque->SelectFont(font);
    opaque->SetBackgroundColour(kYellow);
    opaque->SetTextColour(kRed);
    opaque->TextOut(10, 10, u"ab");
    const int w = font->TextWidth(u"ab");
    EXPECT_EQ(opaque->GetPixel(10, 10), kYellow);
    EXPECT_EQ(opaque->GetPixel(10 + w - 1, 10 + 29), kYellow);
    EXPECT_EQ(opaque->GetPixel(10 + w, 10), kWhite);
    EXPECT_EQ(opaque->GetPixel(10, 40), kWhite);
    int red = 0;
    // Only pure red is counted, since smoothed edges are blends of the text and background
    // colours.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 10 + w; ++x) red += opaque->GetPixel(x, y) == kRed;
    EXPECT_GT(red, 20);  // the glyphs' solid strokes are in the text colour

    auto transparent = DeviceContext::CreateImage(200, 100);
    transparent->SelectFont(font);
    transparent->SetBackgroundMode(BackgroundMode::Transparent);
    // The yellow is set here as well, to show that the mode and not the colour decides whether the
    // cell is filled.
    transparent->SetBackgroundColour(kYellow);
    transparent->TextOut(10, 10, u"ab");
    EXPECT_EQ(transparent->GetPixel(10, 10), kWhite);
}

// Angles are in tenths of a degree and y grows downwards, so 900 runs up the page and growsY is
// -1. With left and baseline alignment the point (200, 200) is the pivot, and the run must stay on
// its own side of it, give or take a pixel.
TEST(GdiText, EscapementTurnsTheTextCounterClockwise) {
    struct TurnCase {
        int escapement;
        bool tall;      // the ink is taller than wide
        int growsX;     // direction of the run from the point: -1, 0, 1
        int growsY;
    } cases[] = {{0, false, 1, 0}, {900, true, 0, -1}, {1800, false, -1, 0}, {2700, true, 0, 1}};
    for (const TurnCase& c : cases) {
        auto dc = DeviceContext::CreateImage(400, 400);
        dc->SelectFont(Font::Create(Face(u"DejaVu Sans", -30, kWeightNormal, false, c.escapement)));
        dc->SetTextAlign(text_align::kLeft | text_align::kBaseline);
        dc->SetBackgroundMode(BackgroundMode::Transparent);
        dc->TextOut(200, 200, u"HHHHHH");
        const Box ink = InkOf(*dc);
        EXPECT_EQ(ink.Height() > ink.Width(), c.tall) << c.escapement;
        if (c.growsX > 0) {
            EXPECT_GE(ink.left, 199) << c.escapement;
        }
        if (c.growsX < 0) {
            EXPECT_LE(ink.right, 201) << c.escapement;
        }
        if (c.growsY < 0) {
            EXPECT_LE(ink.bottom, 201) << c.escapement;
        }
        if (c.growsY > 0) {
            EXPECT_GE(ink.top, 199) << c.escapement;
        }
    }
}

// Advances given with the text put each character where they say, along
// the text's direction, on colour and one-bit targets alike; a character
// past them moves on by the font's own advance.
TEST(GdiText, GivenAdvancesPlaceEachCharacterAtItsPen) {
    struct Case {
        const char* name;
        int escapement;
        bool monochrome;
    } cases[] = {{"across", 0, false}, {"turned up", 900, false}, {"one bit", 0, true}};
    const std::u16string text = u"HIHI";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto font = Font::Create(Face(u"DejaVu Sans", -20, kWeightNormal, false, c.escapement));
        // Two advances are given for four characters, so the last two fall back on the font's own.
        // If H advanced 15 and I 6, the given values would be 24 and 3 and the pens 0, 24, 27 and
        // 42.
        const int given[] = {font->CharAbc(U'H').Advance() + 9, font->CharAbc(U'I').Advance() - 3};
        // Both drawings start from identical targets. The bitmap must be selected before PatBlt,
        // which paints into it, and the white fill gives InkOf the background it expects.
        const auto target = [&] {
            auto dc = DeviceContext::CreateMemory(nullptr);
            dc->SelectBitmap(Bitmap::Create(200, 200, c.monochrome ? 1 : 32));
            dc->PatBlt(0, 0, 200, 200, RasterOp::Whiteness);
            dc->SelectFont(font);
            // With opaque cells, drawing characters one by one could paint over a neighbour's ink,
            // above all after the I, whose advance is cut by 3. The two drawings would then differ
            // for a reason other than the pens.
            dc->SetBackgroundMode(BackgroundMode::Transparent);
            dc->SetTextAlign(text_align::kLeft | text_align::kBaseline);
            return dc;
        };
        auto spaced = target();
        spaced->TextOut(60, 150, text, given);
        // The same characters one by one at their pens.
        auto apart = target();
        int pen = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A quarter turn sends the pen up the page, so it is taken from y while x stays put.
            const int x = c.escapement ? 60 : 60 + pen, y = c.escapement ? 150 - pen : 150;
            apart->TextOut(x, y, text.substr(i, 1));
            pen += i < std::size(given) ? given[i] : font->CharAbc(text[i]).Advance();
        }
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) differing += spaced->GetPixel(x, y) != apart->GetPixel(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_FALSE(InkOf(*spaced).Empty());
    }
}

// In this mode the current position is the reference point and moves on by the run's width, so
// successive calls join into one line. Its y does not change.
TEST(GdiText, UpdateCurrentPositionMovesPastTheText) {
    auto dc = DeviceContext::CreateImage(300, 100);
    dc->SelectFont(Font::Create(Face(u"DejaVu Sans", -20)));
    dc->SetTextAlign(text_align::kUpdateCp | text_align::kTop);
    dc->MoveTo(10, 20);
    dc->TextOut(200, 80, u"abc");  // the point is ignored
    const int w = dc->TextExtent(u"abc").cx;
    EXPECT_EQ(dc->CurrentPosition(), (Point{10 + w, 20}));
    dc->TextOut(0, 0, u"de");
    EXPECT_EQ(dc->CurrentPosition(), (Point{10 + w + dc->TextExtent(u"de").cx, 20}));
    const Box ink = InkOf(*dc);
    // Text drawn at the passed y of 80 would leave ink well below this limit, and text drawn at
    // the passed x of 0 would start left of 10.
    EXPECT_LT(ink.bottom, 20 + dc->GetTextMetrics().height + 1);
    EXPECT_GE(ink.left, 10);
}

TEST(GdiText, MonochromeTargetsGetPureBlackText) {
    auto memory = DeviceContext::CreateMemory(nullptr);
    auto mono = Bitmap::Create(120, 40, 1);
    memory->SelectBitmap(mono);
    memory->PatBlt(0, 0, 120, 40, RasterOp::Whiteness);
    memory->SelectFont(Font::Create(Face(u"DejaVu Sans", -24)));
    memory->SetTextColour(kBlack);
    memory->TextOut(2, 2, u"Label");
    int black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            // The pixels are read from the bitmap itself, not through the context. One bit per
            // pixel has no room for the grey edges of smoothed text, so a pixel is either ink or
            // paper.
            const ColourRef c = mono->PixelAt(x, y);
            EXPECT_TRUE(c == kBlack || c == kWhite);
            black += c == kBlack;
        }
    // An untouched white bitmap would pass the colour check, so a minimum of black pixels shows
    // that the word was drawn.
    EXPECT_GT(black, 50);
}

}  // namespace text_test
}  // namespace platform::gdi
