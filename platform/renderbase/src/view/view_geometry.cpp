#include "renderbase/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace renderbase {

namespace {

// One axis of the view, by the label as it prints (all the view draws of
// it): a label no longer than the window is centred and does not scroll
// (there is nothing more of it to see); a longer one starts a margin in
// from the window's edge and scrolls until its end lies a margin in from
// the other.
int AxisScrollRange(int window, int label) { return label <= window ? 0 : label + 2 * ViewGeometry::kMargin - window; }

int AxisOrigin(int window, int label, int scroll) {
    return label <= window ? (window - label) / 2 : ViewGeometry::kMargin - scroll;
}

}  // namespace

void ViewGeometry::SetWindowSize(CSize size) {
    window_ = size;
    SetScroll(scroll_);
}

void ViewGeometry::SetLabelSize(const ViewedSize& size) {
    label_ = size.outline;
    sheet_ = size.sheet;
    SetScroll(scroll_);
}

void ViewGeometry::SetZoom(double zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    SetScroll(scroll_);
}

void ViewGeometry::SetScroll(CPoint scroll) {
    const CSize range = ScrollRange();
    scroll_ = CPoint(std::clamp(int(scroll.x), 0, int(range.cx)), std::clamp(int(scroll.y), 0, int(range.cy)));
}

int ViewGeometry::LabelPixels(int units) const { return int(std::lround(units * PixelsPerUnit())); }

ViewTransform ViewGeometry::Transform() const {
    ViewTransform view;
    view.zoom = zoom_;
    view.dpi = kScreenPixelsPerInch;
    view.editMarks = true;
    const int w = int(std::lround(sheet_.cx * view.Scale())), h = int(std::lround(sheet_.cy * view.Scale()));
    view.origin = CPoint(AxisOrigin(window_.cx, w, scroll_.x), AxisOrigin(window_.cy, h, scroll_.y));
    return view;
}

CSize ViewGeometry::ScrollRange() const {
    return CSize(AxisScrollRange(window_.cx, LabelPixels(sheet_.cx)),
                 AxisScrollRange(window_.cy, LabelPixels(sheet_.cy)));
}

CPoint ViewGeometry::LabelOrigin() const { return Transform().origin; }

CPoint ViewGeometry::ToView(CPoint logical) const { return Transform().ToDevice(logical); }

CRect ViewGeometry::ToView(const CRect& logical) const { return Transform().ToDevice(logical); }

CPoint ViewGeometry::ToLabel(CPoint view) const { return Transform().ToLogical(view); }

CRect ViewGeometry::ViewableRect() const {
    // The window over the outline placed by the same rule: a label printing
    // short of its set length zooms by the steps of that length.
    ViewGeometry outline = *this;
    outline.sheet_ = label_;
    const CPoint tl = outline.ToLabel(CPoint(0, 0));
    const CPoint br = outline.ToLabel(CPoint(window_.cx, window_.cy));
    return CRect(std::max(0, int(tl.x)), std::max(0, int(tl.y)), std::min(int(label_.cx), int(br.x)),
                 std::min(int(label_.cy), int(br.y)));
}

CRect ViewGeometry::ClearRect() const {
    const CSize range = ScrollRange();
    return CRect(scroll_.x > 0 ? edgeRoom_.left : 0, scroll_.y > 0 ? edgeRoom_.top : 0,
                 window_.cx - (scroll_.x < range.cx ? edgeRoom_.right : 0),
                 window_.cy - (scroll_.y < range.cy ? edgeRoom_.bottom : 0));
}

CSize ViewGeometry::ActualScroll(int dx, int dy) const {
    const CSize range = ScrollRange();
    const int x = std::clamp(int(scroll_.x) + dx, 0, int(range.cx)) - scroll_.x;
    const int y = std::clamp(int(scroll_.y) + dy, 0, int(range.cy)) - scroll_.y;
    return CSize(x, y);
}

double ViewGeometry::ZoomToFit(double fill) const {
    if (label_.cx <= 0 || label_.cy <= 0) return zoom_;
    const double perUnit = kScreenPixelsPerInch / double(kUnitsPerInch);
    const double zx = (window_.cx * fill) / (label_.cx * perUnit);
    const double zy = (window_.cy * fill) / (label_.cy * perUnit);
    return std::clamp(std::min(zx, zy), kMinZoom, kMaxZoom);
}

void ViewGeometry::ZoomToRect(const CRect& logical, double fill) {
    const int w = std::max(1, logical.Width()), h = std::max(1, logical.Height());
    const double perUnit = kScreenPixelsPerInch / double(kUnitsPerInch);
    SetZoom(std::min(window_.cx * fill / (w * perUnit), window_.cy * fill / (h * perUnit)));
    // Scroll so that the rectangle's centre lies at the window's centre.
    const CPoint centre((logical.left + logical.right) / 2, (logical.top + logical.bottom) / 2);
    scroll_ = CPoint(0, 0);
    const CPoint at = ToView(centre);
    SetScroll(CPoint(at.x - window_.cx / 2, at.y - window_.cy / 2));
}

}  // namespace renderbase
