// Text of label objects: layout measured against the drawing layer's own
// measure of the same font, ink placed by alignment, turn and fit, the caret
// and the highlight where the layout says.
#include "renderbase/draw_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "draw_probes.h"

namespace renderbase::draw {
namespace {

using testing::InkBox;
using testing::InkCount;
namespace gdi = platform::gdi;

constexpr double kPixelsPerPoint = 96.0 / 72.0;

TextRun MakeRun(std::u16string text, double points, bool bold = false) {
    TextRun run;
    run.text = std::move(text);
    const std::u16string face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), run.font.lfFaceName);
    run.pointSize = points;
    run.bold = bold;
    return run;
}

// The width of a text in the font a run asks for, by the drawing layer.
int MeasuredWidth(const std::u16string& text, double points, bool bold = false) {
    gdi::LogFont logical;
    logical.faceName = u"DejaVu Sans";
    logical.height = -int(std::lround(points * kPixelsPerPoint));
    logical.weight = bold ? gdi::kWeightBold : gdi::kWeightNormal;
    auto dc = gdi::DeviceContext::CreateImage(1, 1);
    dc->SelectFont(gdi::Font::Create(logical));
    return dc->TextExtent(text).cx;
}

TEST(TextLayout, LinesAreMeasuredAndAlignedInTheBox) {
    const std::vector<TextRun> runs = {MakeRun(u"Hello ", 12), MakeRun(u"bold\nsecond line", 12, true)};
    const int first = MeasuredWidth(u"Hello ", 12) + MeasuredWidth(u"bold", 12, true);
    const int second = MeasuredWidth(u"second line", 12, true);
    const double boxWidth = 400;
    struct Case {
        const char* name;
        HorizontalAlign align;
        double firstLeft, secondLeft;
    } cases[] = {
        {"left", HorizontalAlign::Left, 0, 0},
        {"centre", HorizontalAlign::Centre, (boxWidth - first) / 2, (boxWidth - second) / 2},
        {"right", HorizontalAlign::Right, boxWidth - first, boxWidth - second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.align = c.align;
        const TextLayout layout = LayoutText(runs, style, boxWidth, 200, kPixelsPerPoint);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_DOUBLE_EQ(layout.lines[0].width, first);
        EXPECT_DOUBLE_EQ(layout.lines[1].width, second);
        EXPECT_DOUBLE_EQ(layout.lines[0].left, c.firstLeft);
        EXPECT_DOUBLE_EQ(layout.lines[1].left, c.secondLeft);
        // The block sits in the middle of the box, lines one under the other.
        EXPECT_DOUBLE_EQ(layout.lines[1].top, layout.lines[0].top + layout.lines[0].height);
        EXPECT_NEAR(layout.lines[0].top, (200 - layout.naturalHeight) / 2, 0.001);
        // Characters count across runs; the line break counts too.
        EXPECT_EQ(layout.lines[0].endChar, 10u);
        EXPECT_EQ(layout.lines[1].firstChar, 11u);
    }
}

TEST(TextLayout, CaretAndHitTestFollowTheCharacters) {
    const std::vector<TextRun> runs = {MakeRun(u"AB", 20), MakeRun(u"C\nxy", 10)};
    const TextLayout layout = LayoutText(runs, {}, 300, 100, kPixelsPerPoint);
    struct Case {
        std::size_t index;
        double x;
        std::size_t line;
    } cases[] = {
        {0, 0, 0},
        {1, double(MeasuredWidth(u"A", 20)), 0},
        {3, double(MeasuredWidth(u"AB", 20) + MeasuredWidth(u"C", 10)), 0},
        {4, 0, 1},
        {5, double(MeasuredWidth(u"x", 10)), 1},
        {6, double(MeasuredWidth(u"xy", 10)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::size_t line = 99;
        EXPECT_DOUBLE_EQ(layout.CaretX(c.index, &line), c.x);
        EXPECT_EQ(line, c.line);
        // A point just right of the caret's place finds the same place.
        const TextLine& l = layout.lines[c.line];
        EXPECT_EQ(layout.HitTest(c.x + 1, l.top + l.height / 2), c.index);
    }
}

// CR LF breaks a line as LF does: the CR draws nothing, counts as a
// character of the break, and the caret at the line's end stands before it.
TEST(TextLayout, CarriageReturnBeforeALineFeedIsPartOfTheBreak) {
    const TextLayout layout = LayoutText({MakeRun(u"ab\r\ncd\r", 12)}, {}, 300, 100, kPixelsPerPoint);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.lines[0].width, MeasuredWidth(u"ab", 12));
    EXPECT_EQ(layout.lines[0].endChar, 2u);
    EXPECT_EQ(layout.lines[1].firstChar, 4u);
    EXPECT_EQ(layout.HitTest(299, layout.lines[0].top + 1), 2u);
    EXPECT_DOUBLE_EQ(layout.lines[1].width, MeasuredWidth(u"cd\r", 12)) << "a CR that ends no line is drawn";
}

TEST(TextLayout, FitShrinksOrFillsTheBox) {
    const std::vector<TextRun> runs = {MakeRun(u"A long line of text", 30)};
    struct Case {
        const char* name;
        TextFit fit;
        double boxWidth, boxHeight;
        bool scaled;  // whether the text changes size
    } cases[] = {
        {"natural overflows", TextFit::Natural, 100, 30, false},
        {"shrink when too wide", TextFit::Shrink, 100, 30, true},
        {"shrink leaves text that fits", TextFit::Shrink, 2000, 300, false},
        {"fill grows", TextFit::Fill, 2000, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.fit = c.fit;
        const TextLayout layout = LayoutText(runs, style, c.boxWidth, c.boxHeight, kPixelsPerPoint);
        EXPECT_EQ(layout.scale != 1.0, c.scaled);
        if (c.fit != TextFit::Natural) {
            EXPECT_LE(layout.naturalWidth, c.boxWidth + 0.5);
            EXPECT_LE(layout.naturalHeight, c.boxHeight + 0.5);
        }
        if (c.fit == TextFit::Fill) {
            EXPECT_GT(layout.naturalWidth, 0.8 * c.boxWidth);
        }
    }
}

// The first run big, the second small: the big ink shows where the text
// starts after each turn.
TEST(TextDrawing, TurnedTextStartsWhereTheTurnTakesIt) {
    const std::vector<TextRun> runs = {MakeRun(u"MM", 40, true), MakeRun(u"ii", 8)};
    struct Case {
        int angle;
        const char* bigInk;  // the half of the ink box where the big run lies
    } cases[] = {{0, "left"}, {900, "bottom"}, {1800, "right"}, {2700, "top"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto dc = gdi::DeviceContext::CreateImage(300, 300);
        const DeviceBox box = DeviceBox::FromBounds({50, 50, 250, 250}, c.angle);
        const TextLayout layout = LayoutText(runs, {}, box.width, box.height, kPixelsPerPoint);
        DrawTextBlock(*dc, runs, layout, {}, box);
        const gdi::Rect ink = InkBox(*dc);
        ASSERT_GT(ink.Width(), 0);
        // All ink stays inside the box.
        EXPECT_GE(ink.left, 50);
        EXPECT_GE(ink.top, 50);
        EXPECT_LE(ink.right, 250);
        EXPECT_LE(ink.bottom, 250);
        const bool across = c.angle == 0 || c.angle == 1800;
        EXPECT_EQ(ink.Width() > ink.Height(), across);
        const int midX = (ink.left + ink.right) / 2, midY = (ink.top + ink.bottom) / 2;
        const int left = InkCount(*dc, {ink.left, ink.top, midX, ink.bottom});
        const int right = InkCount(*dc, {midX, ink.top, ink.right, ink.bottom});
        const int top = InkCount(*dc, {ink.left, ink.top, ink.right, midY});
        const int bottom = InkCount(*dc, {ink.left, midY, ink.right, ink.bottom});
        const std::string where = across ? (left > right ? "left" : "right") : (top > bottom ? "top" : "bottom");
        EXPECT_EQ(where, c.bigInk);
    }
}

TEST(TextDrawing, ReversedTextIsLightOnTheFilledBox) {
    const std::vector<TextRun> runs = {MakeRun(u"HI", 30, true)};
    auto dc = gdi::DeviceContext::CreateImage(200, 100);
    const DeviceBox box = DeviceBox::FromBounds({20, 20, 180, 80}, 0);
    TextStyle style;
    style.reversed = true;
    style.align = HorizontalAlign::Centre;
    DrawTextBlock(*dc, runs, LayoutText(runs, style, box.width, box.height, kPixelsPerPoint), style, box);
    // The box is dark at its corners, white inside the letters, and nothing
    // lies outside it.
    EXPECT_EQ(dc->GetPixel(21, 21), gdi::kBlack);
    EXPECT_EQ(dc->GetPixel(178, 78), gdi::kBlack);
    EXPECT_GT(InkCount(*dc, {20, 20, 180, 80}), 160 * 60 / 2);
    int white = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 180; ++x) white += dc->GetPixel(x, y) == gdi::kWhite;
    EXPECT_GT(white, 100);
    EXPECT_EQ(InkBox(*dc), (gdi::Rect{20, 20, 180, 80}));
}

TEST(TextDrawing, HighlightInvertsItsCharactersAndTheCaretStandsAtItsPlace) {
    const std::vector<TextRun> runs = {MakeRun(u"abcdef", 20)};
    const DeviceBox box = DeviceBox::FromBounds({0, 0, 300, 60}, 0);
    const TextLayout layout = LayoutText(runs, {}, box.width, box.height, kPixelsPerPoint);
    const TextLine& line = layout.lines[0];

    auto dc = gdi::DeviceContext::CreateImage(300, 60);
    TextEditMarks marks;
    marks.highlightBegin = 2;
    marks.highlightEnd = 4;
    DrawTextBlock(*dc, runs, layout, {}, box, marks);
    const int from = int(layout.CaretX(2)), to = int(layout.CaretX(4));
    // The highlight is mostly dark; outside it the text is mostly light.
    const gdi::Rect band{from + 1, int(line.top) + 1, to - 1, int(line.top + line.height) - 1};
    EXPECT_GT(InkCount(*dc, band), band.Width() * band.Height() / 2);
    const gdi::Rect before{0, band.top, from - 1, band.bottom};
    EXPECT_LT(InkCount(*dc, before), before.Width() * before.Height() / 2);

    auto withCaret = gdi::DeviceContext::CreateImage(300, 60);
    marks = {};
    marks.caret = true;
    marks.caretIndex = 3;
    DrawTextBlock(*withCaret, runs, layout, {}, box, marks);
    const int caretX = int(layout.CaretX(3));
    const int caretY = int(line.top + line.height / 2);
    int inked = 0;
    for (int x = caretX - 1; x <= caretX + 1; ++x) inked += testing::IsInk(withCaret->GetPixel(x, caretY));
    EXPECT_GE(inked, 2);
}

// A caret before the first letter of a small text (the home page's prompt)
// shows beside the letter, within kCaretReach of the line's start, and
// covers none of it: every pixel from the letter's first inked column on
// is as without the caret.
TEST(TextDrawing, ACaretBeforeTheFirstLetterLeavesTheLetterWhole) {
    const std::vector<TextRun> runs = {MakeRun(u"Type", 6)};
    const DeviceBox box = DeviceBox::FromBounds({20, 0, 300, 60}, 0);
    const TextLayout layout = LayoutText(runs, {}, box.width, box.height, kPixelsPerPoint);
    auto plain = gdi::DeviceContext::CreateImage(300, 60);
    DrawTextBlock(*plain, runs, layout, {}, box, {});
    TextEditMarks marks;
    marks.caret = true;
    marks.caretIndex = 0;
    auto withCaret = gdi::DeviceContext::CreateImage(300, 60);
    DrawTextBlock(*withCaret, runs, layout, {}, box, marks);

    const int firstInk = InkBox(*plain).left;
    ASSERT_LT(firstInk, 300);
    const int reach = 20 + int(layout.lines[0].left - kCaretReach);
    int changed = 0, caretInk = 0, beyond = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = firstInk; x < 300; ++x) changed += plain->GetPixel(x, y) != withCaret->GetPixel(x, y);
        for (int x = 0; x < firstInk; ++x) {
            const bool ink = testing::IsInk(withCaret->GetPixel(x, y));
            caretInk += ink;
            beyond += ink && x < reach;
        }
    }
    EXPECT_EQ(changed, 0) << "the caret covers part of the first letter";
    EXPECT_GT(caretInk, 3) << "the caret shows before the letter";
    EXPECT_EQ(beyond, 0) << "the caret reaches further out than an outline leaves it room";
}

}  // namespace
}  // namespace renderbase::draw
