#pragma once
// What the view draws besides the objects: the label's sheet,
// the empty frame of an object with nothing to show, and the selection with
// its eight handles. Drawing and hit-testing of the handles share one
// layout.
#include <array>
#include <string_view>

#include "platform/gdi/device_context.h"
#include "renderbase/draw_box.h"

namespace renderbase::draw {

// Handles: corners and edge middles, clockwise from the top left.
enum class Handle { None = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
constexpr int kHandleCount = 8;
constexpr int kHandleSize = 10;   // pixels on the screen
constexpr int kHandleReach = 14;  // a finger this near a handle's centre takes it

std::array<platform::gdi::Rect, kHandleCount> HandleRects(const platform::gdi::Rect& bounds);
// The handle under a point, None when there is none.
Handle HandleAt(const platform::gdi::Rect& bounds, int x, int y);

// The dashed outline of a selected object's bounds and, unless left out,
// its handles.
void DrawSelection(platform::gdi::DeviceContext& dc, const platform::gdi::Rect& bounds, bool handles);

// A frame with a cross: an object with nothing to show (a missing
// picture, an empty barcode).
void DrawEmptyFrame(platform::gdi::DeviceContext& dc, const DeviceBox& box);

// Why a picture or a barcode does not show (a few words, as the picture
// reader or the barcode drawing give them), written inside its empty
// frame in a small dark type on a light band, broken into lines and cut at
// the frame's edge: the screen says what the log says.
void DrawReason(platform::gdi::DeviceContext& dc, const DeviceBox& box, std::u16string_view reason);

// The label's frame (a shape style 101 to 114, colour, line width in
// pixels) along the inside of the label's rectangle; the none style (100)
// draws nothing.
void DrawLabelFrame(platform::gdi::DeviceContext& dc, const platform::gdi::Rect& label, int style,
                    platform::gdi::ColourRef colour, double width);

// The label's sheet in the label colour, and its thin grey edge. The edge
// is drawn after the objects, so that an object reaching the label's edge
// (a picture's white box) does not hide where the label ends.
void DrawLabelSheet(platform::gdi::DeviceContext& dc, const platform::gdi::Rect& label,
                    platform::gdi::ColourRef labelColour);
void DrawLabelSheetEdge(platform::gdi::DeviceContext& dc, const platform::gdi::Rect& label);

}  // namespace renderbase::draw
