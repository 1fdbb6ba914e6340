#pragma once
// Shapes of label objects (the type codes of the shape objects) drawn in
// their box: filled in the shape's colour, or outlined with a line of the
// shape's width.
#include <vector>

#include "platform/gdi/device_context.h"
#include "renderbase/draw_box.h"

namespace renderbase::draw {

namespace shape {
constexpr int kRectangle = 101;
constexpr int kNot = 102;  // a ring with a bar across it
constexpr int kCircle = 103;
constexpr int kLine = 104;
constexpr int kSquare = 105;
constexpr int kStar = 106;
constexpr int kArrow = 107;
constexpr int kSeal = 109;
constexpr int kCross = 110;
constexpr int kTriangle = 111;
constexpr int kDiamond = 112;
constexpr int kEllipse = 113;
constexpr int kRoundedRectangle = 114;
constexpr int kHexagon = 143;
}  // namespace shape

struct ShapeLook {
    int type = shape::kRectangle;
    bool filled = false;
    double lineWidth = 1;  // device pixels
    platform::gdi::ColourRef colour = platform::gdi::kBlack;
};

struct BoxPoint {
    double x = 0;
    double y = 0;
};

// A shape's own proportions, width over height: those its picture in the
// editor's shape category shows, which a new shape of that type takes.
double ShapeAspect(int type);

// The closed outlines of a shape of that size, in the box's coordinates. A
// line is the segment through the middle; an unknown type draws as a
// rectangle.
std::vector<std::vector<BoxPoint>> ShapeOutlines(int type, double width, double height);

// The radius of a rounded rectangle's corners, for its outline of that size.
double RoundedCornerRadius(double width, double height);

// How far in from the edges of a rounded rectangle's box, outlined with a
// line that wide, the corner of a box inside must stand to be `clear`
// inside the line where a corner's curve comes in furthest: on the
// diagonal. Kept that far from every edge, nothing reaches the curves.
double RoundedCornerInset(double width, double height, double line, double clear);

void DrawShape(platform::gdi::DeviceContext& dc, const ShapeLook& look, const DeviceBox& box);

}  // namespace renderbase::draw
