// Text laid out in rectangles (wrapping, alignment, prefixes, clipping),
// the faces the user interface names, the CJK face, and fonts added at run
// time. Layout is checked on the ink drawn: lines are the bands of rows with
// ink, and each line's ink must sit where its alignment puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/gdi/device_context.h"
#include "testsupport/temp_folder.h"

namespace platform::gdi {
namespace text_layout_test {

constexpr ColourRef kRed = Rgb(255, 0, 0);

struct Band {
    int top, bottom, left, right;  // exclusive right and bottom
};

// The bands of rows that hold ink inside `area`, with each band's ink box.
std::vector<Band> InkBands(const DeviceContext& dc, const Rect& area) {
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = area.top; y < area.bottom; ++y) {
        int left = area.right, right = area.left - 1;
        for (int x = area.left; x < area.right; ++x)
            if (dc.GetPixel(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (right < left) {
            inBand = false;
            continue;
        }
        if (!inBand) bands.push_back({y, y + 1, left, right + 1});
        Band& b = bands.back();
        b.bottom = y + 1;
        b.left = std::min(b.left, left);
        b.right = std::max(b.right, right + 1);
        inBand = true;
    }
    return bands;
}

std::unique_ptr<DeviceContext> Canvas(int width, int height) {
    auto dc = DeviceContext::CreateImage(width, height);
    LogFont logical;
    logical.height = -16;
    logical.faceName = u"Tahoma";
    dc->SelectFont(Font::Create(logical));
    dc->SetBackgroundMode(BackgroundMode::Transparent);
    return dc;
}

TEST(GdiDrawText, WordBreakFillsLinesByWidthAndAlignsEachLine) {
    auto dc = Canvas(300, 200);
    const std::u16string words[] = {u"lily", u"lily", u"lily", u"lily", u"lily"};
    // Room for two words and the space between them, not three.
    const int two = dc->TextExtent(u"lily lily").cx;
    const int lineHeight = dc->GetTextMetrics().height;
    std::u16string text;
    for (const auto& w : words) text += (text.empty() ? u"" : u" ") + w;
    struct Case {
        const char* name;
        unsigned align;
    };
    const Case cases[] = {{"left", draw_text::kLeft}, {"centre", draw_text::kCenter}, {"right", draw_text::kRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto canvas = Canvas(300, 200);
        Rect rect{20, 10, 20 + two + 4, 190};
        Rect measured = rect;
        EXPECT_EQ(canvas->DrawText(text, measured, draw_text::kWordBreak | draw_text::kCalcRect | c.align),
                  3 * lineHeight);
        EXPECT_EQ(measured, (Rect{20, 10, 20 + two, 10 + 3 * lineHeight}));
        EXPECT_EQ(canvas->GetPixel(25, 15), kWhite);  // measuring draws nothing
        canvas->DrawText(text, rect, draw_text::kWordBreak | c.align);
        const auto bands = InkBands(*canvas, {0, 0, 300, 200});
        ASSERT_EQ(bands.size(), 3u);
        const int oneWord = canvas->TextExtent(u"lily").cx;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(bands[i].top, 10 + int(i) * lineHeight);
            EXPECT_LE(bands[i].bottom, 10 + int(i + 1) * lineHeight);
            const int lineWidth = i < 2 ? two : oneWord;
            // The ink lies within the line's advance, give or take the
            // side bearings of its first and last letters.
            int start = rect.left;
            if (c.align == draw_text::kCenter) start = rect.left + (rect.Width() - lineWidth) / 2;
            if (c.align == draw_text::kRight) start = rect.right - lineWidth;
            EXPECT_NEAR(bands[i].left, start, 3);
            EXPECT_NEAR(bands[i].right, start + lineWidth, 3);
        }
    }
}

TEST(GdiDrawText, LineBreaksSingleLinesAndVerticalCentring) {
    auto dc = Canvas(200, 120);
    const int lineHeight = dc->GetTextMetrics().height;
    struct Case {
        const char* name;
        std::u16string text;
        unsigned format;
        int lines;
    };
    const Case cases[] = {
        {"line feeds", u"ab\ncd\r\nef", 0, 3},
        {"a carriage return alone", u"Text\rDefaults", 0, 2},
        {"returns and feeds mixed", u"a\r\rb\n\r\nc", 0, 5},
        {"empty line kept", u"ab\n\ncd", 0, 3},
        {"single line ignores breaks", u"ab\ncd", draw_text::kSingleLine, 1},
        {"no word break: long line stays", u"lily lily lily lily lily lily", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect r{0, 0, 60, 100};
        EXPECT_EQ(dc->DrawText(c.text, r, c.format | draw_text::kCalcRect), c.lines * lineHeight);
        EXPECT_EQ(r.bottom, c.lines * lineHeight);
    }
    // A single line centred vertically: as much room above the cell as
    // below it; at the bottom: the cell ends on the rectangle's bottom.
    auto centred = Canvas(200, 120);
    Rect box{0, 20, 200, 100};
    const int offset = centred->DrawText(u"Hxg", box, draw_text::kSingleLine | draw_text::kVCenter);
    const int top = 20 + (80 - lineHeight) / 2;
    EXPECT_EQ(offset, top - 20 + lineHeight);
    const auto bands = InkBands(*centred, {0, 0, 200, 120});
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_GE(bands[0].top, top);
    EXPECT_LE(bands[0].bottom, top + lineHeight);
    auto bottom = Canvas(200, 120);
    bottom->DrawText(u"Hxg", box, draw_text::kSingleLine | draw_text::kBottom);
    const auto low = InkBands(*bottom, {0, 0, 200, 120});
    ASSERT_EQ(low.size(), 1u);
    EXPECT_GE(low[0].top, 100 - lineHeight);
    EXPECT_LE(low[0].bottom, 100);
}

TEST(GdiDrawText, PrefixesAndClipping) {
    auto dc = Canvas(200, 60);
    struct Case {
        const char* name;
        std::u16string text;
        unsigned format;
        std::u16string shown;
    };
    const Case cases[] = {
        {"prefix hidden", u"&Save", 0, u"Save"},
        {"double ampersand", u"A&&B", 0, u"A&B"},
        {"no prefix", u"&Save", draw_text::kNoPrefix, u"&Save"},
        {"trailing ampersand", u"AB&", 0, u"AB&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect r{0, 0, 200, 60};
        dc->DrawText(c.text, r, c.format | draw_text::kCalcRect | draw_text::kSingleLine);
        EXPECT_EQ(r.right, dc->TextExtent(c.shown).cx);
    }
    // Text wider than its rectangle is cut at the rectangle, unless asked
    // not to clip.
    for (bool clip : {true, false}) {
        SCOPED_TRACE(clip ? "clipped" : "not clipped");
        auto canvas = Canvas(200, 60);
        Rect r{10, 10, 40, 40};
        canvas->DrawText(u"WWWWWWWW", r, draw_text::kSingleLine | (clip ? 0 : draw_text::kNoClip));
        const auto bands = InkBands(*canvas, {0, 0, 200, 60});
        ASSERT_EQ(bands.size(), 1u);
        if (clip) {
            EXPECT_LE(bands[0].right, 40);
        } else {
            EXPECT_GT(bands[0].right, 40);
        }
    }
}

TEST(GdiFonts, NamedFacesAndTheCjkFace) {
    // The faces the screens name draw in the default face under their own
    // name; an unknown face falls back to the default.
    LogFont logical;
    logical.height = -20;
    auto measure = [&](const char16_t* face) {
        logical.faceName = face;
        return Font::Create(logical);
    };
    const auto base = measure(u"DejaVu Sans");
    for (const char16_t* face : {u"Tahoma", u"Arial", u"tahoma"}) {
        const auto font = measure(face);
        EXPECT_EQ(font->TextWidth(u"Label printer"), base->TextWidth(u"Label printer"));
    }
    EXPECT_EQ(measure(u"Tahoma")->FaceName(), u"Tahoma");
    EXPECT_EQ(measure(u"No Such Face")->FaceName(), u"DejaVu Sans");

    // Chinese text has glyphs in the CJK face and none in the Latin one,
    // and wraps between its characters.
    const auto cjk = measure(kCjkFace);
    ASSERT_EQ(cjk->FaceName(), kCjkFace);
    for (char32_t c : {U'中', U'文', U'标', U'签'}) {
        EXPECT_NE(cjk->GlyphIndex(c), 0u);
        EXPECT_EQ(base->GlyphIndex(c), 0u);
    }
    auto dc = DeviceContext::CreateImage(200, 200);
    dc->SelectFont(cjk);
    const int two = dc->TextExtent(u"中文").cx;
    Rect r{0, 0, two + 2, 200};
    dc->DrawText(u"中文标签打印", r, draw_text::kWordBreak | draw_text::kCalcRect);
    EXPECT_EQ(r.bottom, 3 * dc->GetTextMetrics().height);
    EXPECT_EQ(r.right, two);
}

// A copy of one of the machine's font files, where an imported one would
// lie; empty when the machine lacks the file.
std::filesystem::path ImportedCopy(const testsupport::TempFolder& folder, const char* machineFile, const char* name) {
    const std::filesystem::path source = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / machineFile;
    if (!std::filesystem::exists(source)) return {};
    std::filesystem::copy_file(source, folder / name);
    return folder / name;
}

TEST(GdiFonts, AddedFontFilesJoinAndLeave) {
    testsupport::TempFolder folder("fonts");
    const auto copy = ImportedCopy(folder, "DejaVuMathTeXGyre.ttf", "imported.ttf");
    ASSERT_FALSE(copy.empty());
    const auto junk = folder / "junk.ttf";
    std::ofstream(junk) << "not a font";

    const std::u16string family = u"DejaVu Math TeX Gyre";
    EXPECT_EQ(ResolveFontFile(family, false, false).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(AddFontFile(junk), 0);
    EXPECT_EQ(AddFontFile(folder / "missing.ttf"), 0);
    ASSERT_EQ(AddFontFile(copy), 1);
    EXPECT_EQ(AddFontFile(copy), 1);  // added twice: removed twice
    EXPECT_EQ(ResolveFontFile(family, false, false), copy);
    EXPECT_EQ(ResolveFontFile(family, true, false), copy);  // the only style stands for all
    const auto families = FontFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), family), families.end());
    EXPECT_NE(std::find(families.begin(), families.end(), u"Tahoma"), families.end());
    LogFont logical;
    logical.faceName = family;
    EXPECT_EQ(Font::Create(logical)->FaceName(), family);

    EXPECT_TRUE(RemoveFontFile(copy));
    EXPECT_EQ(ResolveFontFile(family, false, false), copy);
    EXPECT_TRUE(RemoveFontFile(copy));
    EXPECT_EQ(ResolveFontFile(family, false, false).filename(), "DejaVuSans.ttf");
    EXPECT_FALSE(RemoveFontFile(copy));
}

// An imported file of a family the machine has too (the extra-light style
// names itself "DejaVu Sans", not bold, not italic) draws its own face in
// that style while it is added, and so does a face nobody has, which falls
// back to that family; the machine's other styles stay, the faces the
// screens are drawn in keep their look, and the machine's face comes back
// when the file is removed.
TEST(GdiFonts, AnAddedFileComesBeforeTheMachinesFaceOfItsFamily) {
    testsupport::TempFolder folder("fonts");
    const auto copy = ImportedCopy(folder, "DejaVuSans-ExtraLight.ttf", "Plant.ttf");
    ASSERT_FALSE(copy.empty());
    const std::u16string family = u"DejaVu Sans";
    // How much ink a line of the face leaves: the extra-light face leaves
    // far less than the machine's regular one.
    const auto ink = [&](std::u16string_view face) {
        auto dc = Canvas(400, 60);
        LogFont logical;
        logical.faceName = std::u16string(face);
        logical.height = -40;
        dc->SelectFont(Font::Create(logical));
        dc->TextOut(2, 2, u"Boiler 42");
        int count = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 400; ++x) count += dc->GetPixel(x, y) != kWhite;
        return count;
    };
    const int machine = ink(family), screens = ink(u"Tahoma");
    ASSERT_EQ(AddFontFile(copy), 1);
    EXPECT_EQ(ResolveFontFile(family, false, false), copy);
    EXPECT_EQ(ResolveFontFile(family, true, false).filename(), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(ResolveFontFile(u"No Such Face", false, false), copy);
    EXPECT_EQ(ResolveFontFile(u"No Such Face", true, false).filename(), "DejaVuSans-Bold.ttf");
    EXPECT_LT(ink(family), machine * 2 / 3);
    EXPECT_EQ(ink(u"Tahoma"), screens);
    EXPECT_TRUE(RemoveFontFile(copy));
    EXPECT_EQ(ResolveFontFile(family, false, false).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(ResolveFontFile(u"No Such Face", false, false).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(ink(family), machine);
}

}  // namespace text_layout_test
}  // namespace platform::gdi
