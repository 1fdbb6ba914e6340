#pragma once
// Where the label lies in the view window: the zoom (1 = the label's true
// size on a screen of `kScreenPixelsPerInch`), the scroll position in view
// pixels, and, on each axis, the label as it prints centred in the window
// when it fits the window, else a margin from the window's edge and
// scrollable to a margin past its end. One rule at every zoom.
#include "app/cpoint.h"
#include "app/crect.h"
#include "app/csize.h"
#include "renderbase/view_transform.h"

namespace renderbase {

// A label's size as the view lays it out, in thousandths of an inch:
// `outline` sets the zoom that fits it and the zoom steps; `sheet`, no
// larger, is the label as it prints, all the view draws of it: what is
// placed and scrolled over. A label of automatic length may print shorter
// than the length it was given: fitted to that length, it has room to grow
// as it is typed.
struct ViewedSize {
    CSize outline;
    CSize sheet;
};

class ViewGeometry {
public:
    static constexpr int kScreenPixelsPerInch = 96;
    static constexpr int kMargin = 8;  // view pixels around a label longer than the window
    static constexpr double kMinZoom = 0.02;
    static constexpr double kMaxZoom = 40.0;

    // --- what it is given ---
    void SetWindowSize(CSize size);
    CSize WindowSize() const { return window_; }
    void SetLabelSize(const ViewedSize& size);
    // A label drawn whole: outline and sheet alike.
    void SetLabelSize(CSize size) { SetLabelSize({size, size}); }
    // The outline.
    CSize LabelSize() const { return label_; }
    double Zoom() const { return zoom_; }
    // Clamped to [kMinZoom, kMaxZoom]; the scroll position is clamped to
    // the new range.
    void SetZoom(double zoom);
    CPoint Scroll() const { return scroll_; }
    // Clamped to the range the label allows.
    void SetScroll(CPoint scroll);
    // How far in from each edge (view pixels) the program's own controls
    // stand over the view while the label can scroll further that way: the
    // label is drawn clear of that room there.
    void SetEdgeRoom(const CRect& room) { edgeRoom_ = room; }

    // --- what follows ---
    // The transform that draws the label in the window, with the editing
    // marks.
    ViewTransform Transform() const;
    double PixelsPerUnit() const { return Transform().Scale(); }
    // The label's top left corner in the window.
    CPoint LabelOrigin() const;
    CPoint ToView(CPoint logical) const;
    CRect ToView(const CRect& logical) const;
    CPoint ToLabel(CPoint view) const;
    // The part of the outline the window takes in, in label units, as it
    // would lie placed by the rule above: what a zoom step starts from.
    CRect ViewableRect() const;
    // The part of the window the label is drawn in (view pixels): all of
    // it but the edge room on each side the label can scroll further to.
    CRect ClearRect() const;
    // The scroll position's largest value on each axis.
    CSize ScrollRange() const;
    // How far a scroll by (dx, dy) would really move.
    CSize ActualScroll(int dx, int dy) const;

    // The zoom at which the whole label fills `fill` of the window.
    double ZoomToFit(double fill) const;
    // Zooms so that `logical` fills `fill` of the window and scrolls its
    // centre to the window's centre (as far as the range allows).
    void ZoomToRect(const CRect& logical, double fill);

private:
    int LabelPixels(int units) const;
    CSize window_{800, 480};
    CSize label_{4000, 2000};
    CSize sheet_{4000, 2000};
    double zoom_ = 1.0;
    CPoint scroll_{0, 0};
    CRect edgeRoom_{0, 0, 0, 0};
};

}  // namespace renderbase
