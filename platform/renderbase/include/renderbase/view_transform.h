#pragma once
// How logical label coordinates (thousandths of an inch, y growing down the
// label) become device pixels: one transform for the screen view, the
// thumbnails, the previews and the print rasters, so that every one of them
// draws an object in the same place.
//
//   renderbase::ViewTransform view{.zoom = 0.5, .dpi = 203};
//   CRect onScreen = view.ToDevice(object.GetRect());
#include "app/cpoint.h"
#include "app/crect.h"

namespace renderbase {

struct ViewCallbacks;

// Lengths of the model are integer thousandths of an inch.
constexpr int kUnitsPerInch = 1000;

struct ViewTransform {
    double zoom = 1.0;  // 1.0 draws the label at its real size at dpi
    int dpi = 96;       // device pixels per inch at zoom 1.0
    CPoint scroll;      // device pixels scrolled off the left and top
    CPoint origin;      // device position of the label's top-left corner before scrolling
    // A print raster: objects and a frame that are not printed are left out.
    bool printing = false;
    // The editing view: the open text's caret and highlight, and outlines of
    // objects with nothing to show (empty texts, placeholders).
    bool editMarks = false;
    // The line of the screen along the sheet's outermost pixels, over the
    // objects. A thumbnail that frames the sheet from outside leaves it out:
    // at its small scale that row of pixels holds a good part of a heading
    // set near the label's edge.
    bool sheetEdge = true;
    // The editor's callbacks on its own view (null elsewhere): a picture
    // object without a picture shows the editor's placeholder.
    const ViewCallbacks* callbacks = nullptr;

    // Device pixels per logical unit.
    double Scale() const { return zoom * dpi / kUnitsPerInch; }
    // A length (no offsets), rounded to the nearest pixel.
    int ToDeviceLength(long logical) const;
    CPoint ToDevice(const POINT& logical) const;
    // Both corners transformed, so neighbouring rectangles stay neighbours.
    CRect ToDevice(const RECT& logical) const;
    // The logical point under a device pixel (taps, handles).
    CPoint ToLogical(const POINT& device) const;
    long ToLogicalLength(int device) const;
};

}  // namespace renderbase
