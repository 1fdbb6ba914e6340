#pragma once
// A whole label drawn through one view transform: the screen view, the
// thumbnails, the previews and the print rasters all come from here, so an
// object lands in the same place in each.
//
//   // A print raster at the printer's resolution:
//   renderbase::ViewTransform print{.dpi = 300, .printing = true};
//   renderbase::DrawLabel(dc, label, print);
#include "renderbase/label.h"
#include "renderbase/view_transform.h"

class CDC;

namespace renderbase {

// The label's sheet in its colour (not when printing: the supply has its
// own) and as long as it prints, every object in drawing order, then its
// frame. Printing leaves out objects and a frame that are not printed (cut
// only).
void DrawLabel(CDC& dc, const Label& label, const ViewTransform& view);

// The character position of a text nearest to a device point (where a tap
// puts the caret), by the same layout that draws it.
int TextIndexAt(const VDrawRichText& text, const ViewTransform& view, CPoint device);

// The label's size as it is seen and laid out: a landscape label lies
// across its length.
CSize SeenLabelSize(const Label& label);
// The label's sheet as it is drawn: as long as it prints (a label of
// unlimited length ends where its print objects do), lying as SeenLabelSize
// lays it.
CSize SeenSheetSize(const Label& label);

// The device pixels of the label's sheet.
CRect LabelSheetRect(const Label& label, const ViewTransform& view);

}  // namespace renderbase
