/*
 * Turns the inches of a marker into rectangles in logical units, starting with a band over the
 * whole tape and followed by the content from left to right. Both layouts take their margins, gaps
 * and square size from MetricsOf, so they scale with the tape width. The legend layout measures
 * its text first, because the legend's length decides the space needed and where the row begins.
 * The symbol layout instead repeats one square as often as it fits.
 */
#include "renderbase/pipe_markers.h"

#include <algorithm>
#include <cmath>

#include "legend_layout.h"
#include "renderbase/draw_text.h"
#include "renderbase/view_transform.h"

namespace renderbase {

namespace {

constexpr double kTextPointsPerInch = 72;
// Without a font to measure with, an average character is this part of the
// text height wide.
constexpr double kCharacterWidth = 0.6;

long Logical(double inches) { return std::lround(inches * kUnitsPerInch); }

struct Metrics {
    long width, length, margin, gap, side, textHeight;
};

Metrics MetricsOf(const MarkerInfo& info) {
    Metrics m;
    m.width = std::max(Logical(info.tapeWidth), 1L);
    m.length = std::max(Logical(info.markerLength), 1L);
    // A tape 100 units wide gives a margin of 10, a gap of 25 and squares with a side of 80. The
    // width is at least 1, which keeps the side at 1 or more, and the clamp below needs that for
    // its bounds to be in order.
    m.margin = m.width / 10;
    m.gap = m.width / 4;
    m.side = m.width - 2 * m.margin;
    m.textHeight = std::clamp(Logical(info.textHeight), 1L, m.side);
    return m;
}

long LineLength(const std::u16string& text) {
    // Counts UTF-16 units, so a character outside the basic plane counts as two. Used only for the
    // estimate.
    return static_cast<long>(text.size());
}

// How long the legend's longer line is drawn in its face at its size, so
// that the parts beside it stay clear of it, capitals and wide letters too.
long LegendLength(const CString& face, const MarkerContent& content, long height, int lines) {
    draw::TextRun run{};
    run.text = lines == 2 ? content.legend + u"\n" + content.comment : content.legend;
    const std::u16string_view name = face.View();
    // Stops one short of LF_FACESIZE to leave room for the ending NUL; a longer face name is cut.
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), LF_FACESIZE - 1), run.font.lfFaceName);
    run.pointSize = LegendPointSize(height, lines);
    const draw::TextLayout drawn =
        draw::LayoutText({run}, draw::TextStyle{}, 0, 0, double(kUnitsPerInch) / kTextPointsPerInch);
    // Rounded up, so the space reserved is not shorter than the text measured.
    if (drawn.naturalWidth > 0) return std::lround(std::ceil(drawn.naturalWidth));
    return std::lround(std::max(LineLength(content.legend), LineLength(content.comment)) * kCharacterWidth * height /
                       lines);
}

CRect Centred(long x, long length, long height, long width) {
    // Centres across the tape: a height of 80 on a width of 100 runs from 10 to 90.
    const long top = (width - height) / 2;
    return CRect(x, top, x + length, top + height);
}

}  // namespace

int LegendPointSize(long height, int lines) {
    // Half an inch shared by two lines gives 18 points each. Fractions are cut, not rounded, so
    // that the lines don't outgrow the height; below one point the size stays at 1.
    const double points = double(height) * kTextPointsPerInch / kUnitsPerInch / std::max(lines, 1);
    return std::max(1, static_cast<int>(points));
}

MarkerLayout LayOutLegendMarker(const MarkerInfo& info, const MarkerContent& content, bool lengthen) {
    return LayOutLegendMarkerIn(CString(), info, content, lengthen);
}

MarkerLayout LayOutLegendMarkerIn(const CString& face, const MarkerInfo& info, const MarkerContent& content,
                                  bool lengthen) {
    const Metrics m = MetricsOf(info);
    MarkerLayout layout{.width = m.width, .length = m.length};
    // With neither kLeft nor kRight the arrow before points back and the one after points on, both
    // away from the content. kLeft turns both to 180 and kRight both to 0.
    const bool pointsBack = content.arrows != ArrowDirection::kRight;
    const bool pointsOn = content.arrows != ArrowDirection::kLeft;

    // Along the marker: margin, arrow, legend, pictures, arrow, margin;
    // a gap between neighbours.
    std::vector<MarkerElement> row;
    if (content.arrowBefore) row.push_back({.part = MarkerPart::kArrow, .rotation = pointsBack ? 180 : 0});
    // A comment makes two lines even when the legend is empty; the first line is then blank.
    const int lines = content.comment.empty() ? 1 : 2;
    if (!content.legend.empty() || !content.comment.empty()) {
        MarkerElement legend{.part = MarkerPart::kLegend, .text = content.legend};
        if (lines == 2) legend.text += u"\n" + content.comment;
        row.push_back(legend);
    }
    for (const CString& file : content.graphics) row.push_back({.part = MarkerPart::kPicture, .file = file});
    if (content.arrowAfter) row.push_back({.part = MarkerPart::kArrow, .rotation = pointsOn ? 0 : 180});

    // Two lines of height 50 would need 100, but on a side of 80 they are held to 80, which leaves
    // 40 for each.
    const long legendHeight = std::min(m.textHeight * lines, m.side);
    const long legendLength = LegendLength(face, content, legendHeight, lines);
    const auto lengthOf = [&](const MarkerElement& e) { return e.part == MarkerPart::kLegend ? legendLength : m.side; };
    // With a margin of 10, a side of 80 and a gap of 25, an arrow and a legend 200 long need 20 +
    // 80 + 225 = 325.
    long needed = 2 * m.margin;
    for (std::size_t i = 0; i < row.size(); ++i) needed += lengthOf(row[i]) + (i ? m.gap : 0);
    layout.needed = needed;
    // Without lengthening, the marker keeps its length and the content may stick out evenly at
    // both ends; layout.needed tells the caller.
    if (lengthen) layout.length = std::max(layout.length, needed);

    layout.elements.push_back({.part = MarkerPart::kBand, .rect = CRect(0, 0, layout.length, m.width)});
    // The content sits in the middle of the marker.
    long x = (layout.length - needed) / 2 + m.margin;
    for (MarkerElement& e : row) {
        const long length = lengthOf(e);
        e.rect = Centred(x, length, e.part == MarkerPart::kLegend ? legendHeight : m.side, m.width);
        layout.elements.push_back(e);
        x += length + m.gap;
    }
    return layout;
}

MarkerLayout LayOutSymbolMarker(const MarkerInfo& info, const CString& symbolFile, int kind) {
    const Metrics m = MetricsOf(info);
    MarkerLayout layout{.width = m.width, .length = m.length};
    layout.elements.push_back({.part = MarkerPart::kBand, .rect = CRect(0, 0, m.length, m.width)});
    const long room = m.length - 2 * m.margin;
    // n squares have only n - 1 gaps, so one gap is added to the room before dividing. At a length
    // of 400 and a width of 100 this is (380 + 25) / 105 = 3 squares, which need 310 and start at
    // 55. At least one is placed, even on a marker too short for it.
    const long count = std::max((room + m.gap) / (m.side + m.gap), 1L);
    layout.needed = 2 * m.margin + count * m.side + (count - 1) * m.gap;
    long x = (m.length - layout.needed) / 2 + m.margin;
    for (long i = 0; i < count; ++i, x += m.side + m.gap) {
        MarkerElement e{.part = kind == 0 ? MarkerPart::kArrow : MarkerPart::kPicture,
                        .rect = Centred(x, m.side, m.side, m.width)};
        if (kind != 0) e.file = symbolFile;
        layout.elements.push_back(e);
    }
    return layout;
}

}  // namespace renderbase
