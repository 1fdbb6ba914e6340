#include "renderbase/draw_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace renderbase::draw {

namespace gdi = platform::gdi;

namespace {

constexpr int kCurveSteps = 72;  // points on a full ellipse
constexpr int kStarPoints = 5;
constexpr double kStarInner = 0.38;  // inner radius of the star to its outer one
constexpr int kSealPoints = 16;
constexpr double kSealInner = 0.85;
constexpr double kCrossArm = 1.0 / 3;  // width of the cross's arms to the box
constexpr double kRoundedCorner = 0.15;  // corner radius to the smaller side
constexpr double kNotBar = 0.12;       // ring and bar thickness to the diameter

using Outline = std::vector<BoxPoint>;

// Points on an ellipse arc around (cx, cy), from `from` to `to` degrees
// (counter-clockwise, 0 pointing right).
void Arc(Outline& out, double cx, double cy, double rx, double ry, double from, double to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
}

Outline Ellipse(double cx, double cy, double rx, double ry) {
    Outline out;
    Arc(out, cx, cy, rx, ry, 0, 360, kCurveSteps);
    out.pop_back();
    return out;
}

// A star of `points` points between two radii, the first pointing up.
Outline Star(double w, double h, int points, double inner) {
    Outline out;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = (i % 2) ? inner : 1.0;
        out.push_back({w / 2 + r * w / 2 * std::cos(a), h / 2 - r * h / 2 * std::sin(a)});
    }
    return out;
}

Outline Rect(double l, double t, double r, double b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }

// `penShift` is how far right and down of its points the pen strokes: a pen
// of an odd width strokes through pixel centres, half a pixel on.
std::vector<gdi::Point> OnDevice(const Outline& outline, const DeviceBox& box, double inset = 0,
                                 double penShift = 0) {
    std::vector<gdi::Point> points;
    points.reserve(outline.size());
    for (const BoxPoint& p : outline) {
        double x, y;
        box.ToDevice(p.x + inset, p.y + inset, x, y);
        points.push_back({int(std::lround(x - penShift)), int(std::lround(y - penShift))});
    }
    return points;
}

}  // namespace

double ShapeAspect(int type) {
    switch (type) {
        case shape::kRectangle:
        case shape::kRoundedRectangle:
        case shape::kEllipse:
        case shape::kArrow: return 3.0 / 2;
        case shape::kTriangle:
        case shape::kHexagon: return 9.0 / 8;
        case shape::kDiamond: return 8.0 / 9;
        default: return 1.0;
    }
}

double RoundedCornerRadius(double width, double height) { return std::min(width, height) * kRoundedCorner; }

double RoundedCornerInset(double width, double height, double line, double clear) {
    // The outline runs through the middle of the line, inside the box.
    const double radius = RoundedCornerRadius(width - line, height - line);
    const double centre = line / 2 + radius;
    return centre - (radius - line / 2 - clear) / std::numbers::sqrt2;
}

std::vector<Outline> ShapeOutlines(int type, double w, double h) {
    const double side = std::min(w, h);
    switch (type) {
        case shape::kCircle: return {Ellipse(w / 2, h / 2, side / 2, side / 2)};
        case shape::kEllipse: return {Ellipse(w / 2, h / 2, w / 2, h / 2)};
        case shape::kSquare: return {Rect((w - side) / 2, (h - side) / 2, (w + side) / 2, (h + side) / 2)};
        case shape::kLine: return {{{0, h / 2}, {w, h / 2}}};
        case shape::kStar: return {Star(w, h, kStarPoints, kStarInner)};
        case shape::kSeal: return {Star(w, h, kSealPoints, kSealInner)};
        case shape::kTriangle: return {{{w / 2, 0}, {w, h}, {0, h}}};
        case shape::kDiamond: return {{{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}};
        case shape::kHexagon: return {{{w / 4, 0}, {w * 3 / 4, 0}, {w, h / 2}, {w * 3 / 4, h}, {w / 4, h}, {0, h / 2}}};
        case shape::kArrow: {
            // Pointing along x: a shaft half the height, a head a third of the length.
            const double neck = w * 2 / 3;
            return {{{0, h / 4}, {neck, h / 4}, {neck, 0}, {w, h / 2}, {neck, h}, {neck, h * 3 / 4}, {0, h * 3 / 4}}};
        }
        case shape::kCross: {
            const double ax = w * kCrossArm, ay = h * kCrossArm;
            return {{{ax, 0}, {w - ax, 0}, {w - ax, ay}, {w, ay}, {w, h - ay}, {w - ax, h - ay}, {w - ax, h},
                     {ax, h}, {ax, h - ay}, {0, h - ay}, {0, ay}, {ax, ay}}};
        }
        case shape::kRoundedRectangle: {
            const double r = RoundedCornerRadius(w, h);
            Outline out;
            const int steps = kCurveSteps / 4;
            Arc(out, w - r, r, r, r, 0, 90, steps);
            Arc(out, r, r, r, r, 90, 180, steps);
            Arc(out, r, h - r, r, r, 180, 270, steps);
            Arc(out, w - r, h - r, r, r, 270, 360, steps);
            return {out};
        }
        case shape::kNot: {
            // A ring and a bar from top left to bottom right, both filled.
            const double r = side / 2, t = side * kNotBar;
            Outline ring = Ellipse(w / 2, h / 2, r, r);
            Outline inner = Ellipse(w / 2, h / 2, r - t, r - t);
            std::reverse(inner.begin(), inner.end());
            const double d = (r - t / 2) / std::numbers::sqrt2, e = t / 2 / std::numbers::sqrt2;
            Outline bar = {{w / 2 - d + e, h / 2 - d - e}, {w / 2 + d + e, h / 2 + d - e},
                           {w / 2 + d - e, h / 2 + d + e}, {w / 2 - d - e, h / 2 - d + e}};
            return {ring, inner, bar};
        }
        default: return {Rect(0, 0, w, h)};
    }
}

void DrawShape(gdi::DeviceContext& dc, const ShapeLook& look, const DeviceBox& box) {
    const int level = dc.Save();
    const int lineWidth = std::max(1, int(std::lround(look.lineWidth)));
    const auto outlines = ShapeOutlines(look.type, box.width, box.height);
    if (look.type == shape::kLine) {
        dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, lineWidth, look.colour));
        const gdi::Point a = box.ToDevicePoint(0, box.height / 2), b = box.ToDevicePoint(box.width, box.height / 2);
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    } else if (look.filled || look.type == shape::kNot) {
        // The ring is one even-odd polygon of its outer and inner outlines,
        // so its hole stays empty; the bar is a polygon of its own.
        dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Null, 0, look.colour));
        dc.SelectBrush(gdi::Brush::CreateSolid(look.colour));
        if (look.type == shape::kNot) {
            std::vector<gdi::Point> ring = OnDevice(outlines[0], box);
            const std::vector<gdi::Point> inner = OnDevice(outlines[1], box);
            ring.push_back(ring.front());
            ring.insert(ring.end(), inner.begin(), inner.end());
            ring.push_back(inner.front());
            dc.Polygon(ring);
            dc.Polygon(OnDevice(outlines[2], box));
        } else {
            for (const auto& outline : outlines) dc.Polygon(OnDevice(outline, box));
        }
    } else {
        dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, lineWidth, look.colour));
        dc.SelectBrush(gdi::Brush::CreateNull());
        // The line runs inside the box, as a filled shape of the same box
        // would end.
        const double inset = lineWidth / 2.0;
        const double penShift = lineWidth % 2 ? 0.5 : 0.0;
        for (const auto& outline : ShapeOutlines(look.type, box.width - lineWidth, box.height - lineWidth))
            dc.Polygon(OnDevice(outline, box, inset, penShift));
    }
    dc.Restore(level);
}

}  // namespace renderbase::draw
