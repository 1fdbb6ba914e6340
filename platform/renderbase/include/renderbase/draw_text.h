#pragma once
// Text of a label object laid out and drawn in its box: runs of text each
// with its own face, size and style, lines broken at line breaks (and, when
// wrapped, at the spaces that keep them within the box), each line
// aligned, the block centred vertically; optionally shrunk to fit the box or
// sized to fill it; reversed text is drawn light on a dark box. One layout
// serves measuring, drawing, the caret and the highlight.
//
//   TextStyle style;
//   style.align = HorizontalAlign::Centre;
//   const TextLayout layout = LayoutText(runs, style, box.width, box.height, pixelsPerPoint, measuredPerPoint);
//   DrawTextBlock(dc, runs, layout, style, box);
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/gdi_calls.h"
#include "platform/gdi/device_context.h"
#include "renderbase/draw_box.h"

namespace renderbase::draw {

struct TextRun {
    std::u16string text;  // "\n" starts a new line
    LOGFONTW font;        // face; size and style come from the fields below
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class HorizontalAlign { Left, Centre, Right };

enum class TextFit {
    Natural,  // the sizes of the runs
    Shrink,   // smaller when the text would not fit the box, never larger
    Fill,     // as large as the box allows (maximised)
};

struct TextStyle {
    HorizontalAlign align = HorizontalAlign::Left;
    TextFit fit = TextFit::Natural;
    // Lines wider than the box break at their last space within it (the
    // space drawing nothing, as a line break does not).
    bool wrap = false;
    bool reversed = false;
    platform::gdi::ColourRef colour = platform::gdi::kBlack;
};

// One stretch of a run on one line, in the box's own coordinates.
struct TextPiece {
    std::size_t run = 0;
    std::size_t begin = 0;  // in the run's text
    std::size_t end = 0;
    double x = 0;
    std::shared_ptr<platform::gdi::Font> font;  // unturned, of the device
    std::vector<double> advances;  // per character of the piece
};

struct TextLine {
    double top = 0;
    double height = 0;
    double baseline = 0;  // from the box's top
    double left = 0;
    double width = 0;
    std::size_t firstChar = 0;  // index into the text of all runs joined
    std::size_t endChar = 0;    // excluding the line break
    // How far the ink of the first letter reaches before `left` and that of
    // the last past `left + width` (0 or more): a letter such as "J" draws
    // out of its own advance.
    double inkBefore = 0;
    double inkAfter = 0;
    std::vector<TextPiece> pieces;
};

struct TextLayout {
    std::vector<TextLine> lines;
    double scale = 1;          // applied to every run's size by the fit
    double pixelsPerPoint = 1;
    double naturalWidth = 0;   // of the text at that scale
    double naturalHeight = 0;

    // The x of the caret before character `index` (index into all runs
    // joined) and its line.
    double CaretX(std::size_t index, std::size_t* line = nullptr) const;
    // The character position nearest to a point of the box.
    std::size_t HitTest(double x, double y) const;
};

// Lays the runs out in a box of the given size (device pixels);
// `pixelsPerPoint` turns a run's point size into pixels. A font has a
// whole-pixel size and whole-pixel advances, which at a few pixels to the
// point make a text several percent wider or narrower than it is. With
// `measuredPerPoint` (0: the device's) the text is measured and fitted at
// that resolution and every position carried to the device, so each device
// shows the proportions of that one measure; its fonts are the nearest
// whole-pixel sizes.
TextLayout LayoutText(const std::vector<TextRun>& runs, const TextStyle& style, double boxWidth, double boxHeight,
                      double pixelsPerPoint, double measuredPerPoint = 0);

// The caret is a line of this many pixels. Before a line's first letter it
// stands clear of the letter (and of its softened edge), so it reaches
// kCaretReach pixels out of the line's start: an outline drawn round an
// open text leaves it that room.
constexpr int kCaretPixels = 2;
constexpr double kCaretReach = 2 * kCaretPixels + 1;

// What the caret and the highlight of an open text look like.
struct TextEditMarks {
    bool caret = false;
    std::size_t caretIndex = 0;
    std::size_t highlightBegin = 0;  // empty when begin == end
    std::size_t highlightEnd = 0;
};

// Draws the laid-out text in the box: reversed text on a box filled in the
// text colour; the highlight inverted; the caret as a line.
void DrawTextBlock(platform::gdi::DeviceContext& dc, const std::vector<TextRun>& runs, const TextLayout& layout,
              const TextStyle& style, const DeviceBox& box, const TextEditMarks& marks = {});

}  // namespace renderbase::draw
