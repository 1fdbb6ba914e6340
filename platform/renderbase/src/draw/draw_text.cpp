#include "renderbase/draw_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

namespace renderbase::draw {

namespace gdi = platform::gdi;

namespace {

// Fitting shrinks by this step until the text fits, after a first guess
// from the proportions (advances are whole pixels, so sizes do not scale
// exactly).
constexpr double kFitStep = 0.95;
constexpr int kFitAttempts = 12;

std::shared_ptr<gdi::Font> RunFont(const TextRun& run, double pixelsPerPoint, double scale, int angle = 0) {
    gdi::LogFont logical = app::ToLogFont(run.font);
    logical.height = -std::max(1, int(std::lround(run.pointSize * pixelsPerPoint * scale)));
    logical.width = 0;
    logical.weight = run.bold ? gdi::kWeightBold : gdi::kWeightNormal;
    logical.italic = run.italic;
    logical.underline = run.underline;
    logical.escapement = angle;
    logical.orientation = angle;
    return gdi::Font::Create(logical);
}

// The line broken at spaces into lines no wider than `width` where a space
// allows; each takes the line's height.
std::vector<TextLine> Wrapped(const TextLine& line, const std::vector<TextRun>& runs, double width) {
    struct Character {
        std::size_t piece, offset;
        double advance;
        bool space;
    };
    std::vector<Character> characters;
    for (std::size_t p = 0; p < line.pieces.size(); ++p) {
        const TextPiece& piece = line.pieces[p];
        for (std::size_t k = 0; k < piece.advances.size(); ++k)
            characters.push_back({p, k, piece.advances[k], runs[piece.run].text[piece.begin + k] == u' '});
    }
    // Where each wrapped line begins and ends, as indexes into `characters`.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t start = 0;
    double x = 0;
    // The last space seen on the line being filled, if any.
    constexpr std::size_t kNoSpace = std::size_t(-1);
    std::size_t space = kNoSpace;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i].space) space = i;
        x += characters[i].advance;
        if (x <= width || space == kNoSpace) continue;
        spans.emplace_back(start, space);
        start = space + 1;
        x = 0;
        for (std::size_t j = start; j <= i; ++j) x += characters[j].advance;
        space = kNoSpace;
    }
    spans.emplace_back(start, characters.size());

    std::vector<TextLine> lines;
    for (const auto& [from, to] : spans) {
        TextLine wrapped = line;
        wrapped.pieces.clear();
        wrapped.width = 0;
        wrapped.firstChar = line.firstChar + from;
        wrapped.endChar = to == characters.size() ? line.endChar : line.firstChar + to;
        for (std::size_t i = from; i < to; ++i) {
            const Character& c = characters[i];
            const TextPiece& piece = line.pieces[c.piece];
            if (i == from || characters[i - 1].piece != c.piece) {
                TextPiece part = piece;
                part.begin = piece.begin + c.offset;
                part.end = part.begin;
                part.x = wrapped.width;
                part.advances.clear();
                wrapped.pieces.push_back(std::move(part));
            }
            TextPiece& part = wrapped.pieces.back();
            ++part.end;
            part.advances.push_back(c.advance);
            wrapped.width += c.advance;
        }
        lines.push_back(std::move(wrapped));
    }
    return lines;
}

// The lines at one scale, placed in the box.
TextLayout LayoutAt(const std::vector<TextRun>& runs, const TextStyle& style, double boxWidth, double boxHeight,
                    double pixelsPerPoint, double scale) {
    TextLayout layout;
    layout.scale = scale;
    layout.pixelsPerPoint = pixelsPerPoint;
    layout.lines.emplace_back();
    std::size_t index = 0;  // into all runs joined
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const auto font = RunFont(run, pixelsPerPoint, scale);
        const gdi::TextMetrics& m = font->Metrics();
        std::size_t begin = 0;
        while (true) {
            const std::size_t end = std::min(run.text.find(u'\n', begin), run.text.size());
            TextLine& line = layout.lines.back();
            // Every run on a line, empty ones too, gives it height, so an
            // empty line keeps the size of its font.
            line.baseline = std::max(line.baseline, double(m.ascent));
            line.height = std::max(line.height, double(m.height) - m.ascent);  // descent for now
            // A CR before the line feed is part of the line break (texts made
            // with CR LF lines): it draws nothing and the caret stays before it.
            const bool crlf = end > begin && end < run.text.size() && run.text[end - 1] == u'\r';
            const std::size_t drawnEnd = crlf ? end - 1 : end;
            if (drawnEnd > begin) {
                TextPiece piece;
                piece.run = r;
                piece.begin = begin;
                piece.end = drawnEnd;
                piece.x = line.width;
                piece.font = font;
                std::vector<int> advances;
                font->Advances(std::u16string_view(run.text).substr(begin, drawnEnd - begin), advances);
                piece.advances.assign(advances.begin(), advances.end());
                for (int a : advances) line.width += a;
                line.pieces.push_back(std::move(piece));
            }
            index += drawnEnd - begin;
            line.endChar = index;
            if (end == run.text.size()) break;
            index += crlf ? 2 : 1;  // the line break
            layout.lines.emplace_back();
            layout.lines.back().firstChar = index;
            layout.lines.back().endChar = index;
            begin = end + 1;
        }
    }
    if (style.wrap) {
        std::vector<TextLine> lines;
        for (const TextLine& line : layout.lines) {
            std::vector<TextLine> wrapped = Wrapped(line, runs, boxWidth);
            lines.insert(lines.end(), std::make_move_iterator(wrapped.begin()), std::make_move_iterator(wrapped.end()));
        }
        layout.lines = std::move(lines);
    }
    double height = 0;
    for (TextLine& line : layout.lines) {
        if (!line.pieces.empty()) {
            const TextPiece& first = line.pieces.front();
            const TextPiece& last = line.pieces.back();
            line.inkBefore = std::max(0, -first.font->CharAbc(runs[first.run].text[first.begin]).a);
            line.inkAfter = std::max(0, -last.font->CharAbc(runs[last.run].text[last.end - 1]).c);
        }
        line.height += line.baseline;
        height += line.height;
        layout.naturalWidth = std::max(layout.naturalWidth, line.width);
    }
    layout.naturalHeight = height;
    double top = (boxHeight - height) / 2;
    for (TextLine& line : layout.lines) {
        line.top = top;
        line.baseline += top;
        top += line.height;
        // Aligned by their ink: a letter reaching out of its advance stays
        // in the box.
        switch (style.align) {
            case HorizontalAlign::Left: line.left = line.inkBefore; break;
            case HorizontalAlign::Centre:
                line.left = (boxWidth - line.width + line.inkBefore - line.inkAfter) / 2;
                break;
            case HorizontalAlign::Right: line.left = boxWidth - line.width - line.inkAfter; break;
        }
    }
    return layout;
}

bool Fits(const TextLayout& layout, double boxWidth, double boxHeight) {
    double inkWidth = 0;
    for (const TextLine& line : layout.lines)
        inkWidth = std::max(inkWidth, line.inkBefore + line.width + line.inkAfter);
    return inkWidth <= boxWidth + 0.5 && layout.naturalHeight <= boxHeight + 0.5;
}

// The layout at one resolution, shrunk or grown by the fit.
TextLayout FittedLayout(const std::vector<TextRun>& runs, const TextStyle& style, double boxWidth, double boxHeight,
                        double pixelsPerPoint) {
    TextLayout layout = LayoutAt(runs, style, boxWidth, boxHeight, pixelsPerPoint, 1.0);
    if (style.fit == TextFit::Natural || layout.naturalWidth <= 0 || layout.naturalHeight <= 0) return layout;
    if (style.fit == TextFit::Shrink && Fits(layout, boxWidth, boxHeight)) return layout;
    double scale = std::min(boxWidth / layout.naturalWidth, boxHeight / layout.naturalHeight);
    layout = LayoutAt(runs, style, boxWidth, boxHeight, pixelsPerPoint, scale);
    for (int i = 0; i < kFitAttempts && !Fits(layout, boxWidth, boxHeight); ++i) {
        scale *= kFitStep;
        layout = LayoutAt(runs, style, boxWidth, boxHeight, pixelsPerPoint, scale);
    }
    return layout;
}

// A layout's positions multiplied by `factor`, its fonts those of the
// device of `pixelsPerPoint`.
void CarryToDevice(TextLayout& layout, const std::vector<TextRun>& runs, double factor, double pixelsPerPoint) {
    layout.pixelsPerPoint = pixelsPerPoint;
    layout.naturalWidth *= factor;
    layout.naturalHeight *= factor;
    std::vector<std::shared_ptr<gdi::Font>> fonts(runs.size());
    for (TextLine& line : layout.lines) {
        for (double* length : {&line.top, &line.height, &line.baseline, &line.left, &line.width, &line.inkBefore,
                               &line.inkAfter})
            *length *= factor;
        for (TextPiece& piece : line.pieces) {
            piece.x *= factor;
            for (double& advance : piece.advances) advance *= factor;
            std::shared_ptr<gdi::Font>& font = fonts[piece.run];
            if (!font) font = RunFont(runs[piece.run], pixelsPerPoint, layout.scale);
            piece.font = font;
        }
    }
}

// A box-coordinate quadrilateral on the device, as a polygon.
std::vector<gdi::Point> Quad(const DeviceBox& box, double left, double top, double right, double bottom) {
    return {box.ToDevicePoint(left, top), box.ToDevicePoint(right, top), box.ToDevicePoint(right, bottom),
            box.ToDevicePoint(left, bottom)};
}

void FillQuad(gdi::DeviceContext& dc, const DeviceBox& box, double left, double top, double right, double bottom,
              gdi::ColourRef colour, gdi::Mix mix) {
    const int level = dc.Save();
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Null, 0, colour));
    dc.SelectBrush(gdi::Brush::CreateSolid(colour));
    dc.SetMix(mix);
    dc.Polygon(Quad(box, left, top, right, bottom));
    dc.Restore(level);
}

}  // namespace

double TextLayout::CaretX(std::size_t index, std::size_t* lineIndex) const {
    std::size_t n = 0;
    while (n + 1 < lines.size() && index >= lines[n + 1].firstChar) ++n;
    if (lineIndex) *lineIndex = n;
    const TextLine& line = lines[n];
    double x = line.left;
    std::size_t at = line.firstChar;
    for (const TextPiece& piece : line.pieces) {
        for (double a : piece.advances) {
            if (at >= index) return x;
            x += a;
            ++at;
        }
    }
    return x;
}

std::size_t TextLayout::HitTest(double x, double y) const {
    std::size_t n = 0;
    while (n + 1 < lines.size() && y >= lines[n + 1].top) ++n;
    const TextLine& line = lines[n];
    double left = line.left;
    std::size_t at = line.firstChar;
    for (const TextPiece& piece : line.pieces) {
        for (double a : piece.advances) {
            if (x < left + a / 2) return at;
            left += a;
            ++at;
        }
    }
    return line.endChar;
}

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextStyle& style, double boxWidth, double boxHeight,
                      double pixelsPerPoint, double measuredPerPoint) {
    if (measuredPerPoint <= 0 || pixelsPerPoint <= 0 || measuredPerPoint == pixelsPerPoint)
        return FittedLayout(runs, style, boxWidth, boxHeight, pixelsPerPoint);
    const double factor = pixelsPerPoint / measuredPerPoint;
    TextLayout layout = FittedLayout(runs, style, boxWidth / factor, boxHeight / factor, measuredPerPoint);
    CarryToDevice(layout, runs, factor, pixelsPerPoint);
    return layout;
}

void DrawTextBlock(gdi::DeviceContext& dc, const std::vector<TextRun>& runs, const TextLayout& layout,
                   const TextStyle& style, const DeviceBox& box, const TextEditMarks& marks) {
    const int level = dc.Save();
    gdi::ColourRef ink = style.colour;
    if (style.reversed) {
        FillQuad(dc, box, 0, 0, box.width, box.height, style.colour, gdi::Mix::CopyPen);
        ink = gdi::kWhite;
    }
    dc.SetBackgroundMode(gdi::BackgroundMode::Transparent);
    dc.SetTextColour(ink);
    dc.SetTextAlign(gdi::text_align::kLeft | gdi::text_align::kBaseline);
    std::vector<int> advances;
    for (const TextLine& line : layout.lines) {
        for (const TextPiece& piece : line.pieces) {
            // Turned text needs a font turned with the box; the layout's
            // fonts are unturned and measure the same.
            auto font = piece.font;
            if (box.NormalAngle() != 0)
                font = RunFont(runs[piece.run], layout.pixelsPerPoint, layout.scale, box.NormalAngle());
            dc.SelectFont(font);
            const double start = line.left + piece.x;
            const gdi::Point at = box.ToDevicePoint(start, line.baseline);
            // Each character on the pixel nearest its place in the layout,
            // whatever the font's own whole-pixel advances.
            advances.clear();
            double x = start;
            for (double a : piece.advances) {
                advances.push_back(int(std::lround(x + a) - std::lround(x)));
                x += a;
            }
            const std::u16string_view text(runs[piece.run].text);
            dc.TextOut(at.x, at.y, text.substr(piece.begin, piece.end - piece.begin), advances);
        }
    }
    if (marks.highlightBegin < marks.highlightEnd) {
        for (const TextLine& line : layout.lines) {
            const std::size_t begin = std::max(marks.highlightBegin, line.firstChar);
            const std::size_t end = std::min(marks.highlightEnd, line.endChar);
            if (begin >= end) continue;
            FillQuad(dc, box, layout.CaretX(begin), line.top, layout.CaretX(end), line.top + line.height,
                     gdi::kWhite, gdi::Mix::XorPen);
        }
    }
    if (marks.caret && !layout.lines.empty()) {
        std::size_t n = 0;
        const double x = layout.CaretX(marks.caretIndex, &n);
        const TextLine& line = layout.lines[n];
        dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, kCaretPixels, ink));
        // Before a line's first letter the caret stands clear of it: on a
        // small text a caret across the letter's edge hides the letter. At
        // the label's edge, where the view shows nothing before the letter
        // and the sheet's edge line runs, it stands just inside that line.
        double at = x;
        if (marks.caretIndex == line.firstChar) {
            const double clear = x - (kCaretPixels + 1);
            const gdi::Point before = box.ToDevicePoint(clear, line.top);
            at = dc.IsVisible(before.x - kCaretPixels / 2, before.y) ? clear : x + kCaretPixels;
        }
        const gdi::Point top = box.ToDevicePoint(at, line.top);
        const gdi::Point bottom = box.ToDevicePoint(at, line.top + line.height);
        dc.MoveTo(top.x, top.y);
        dc.LineTo(bottom.x, bottom.y);
    }
    dc.Restore(level);
}

}  // namespace renderbase::draw
