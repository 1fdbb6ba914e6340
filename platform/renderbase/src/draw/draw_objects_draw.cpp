// Drawing of each object kind through the view transform. For now each
// object draws its outline; the kinds' own drawing replaces this file.
#include "app/cdc.h"
#include "renderbase/draw_objects.h"

namespace {

void DrawOutline(const VDrawObj& object, CDC& dc, const renderbase::ViewTransform& view) {
    CRect box = view.ToDevice(object.GetBoundingRectWithPen());
    dc.MoveTo(box.left, box.top);
    dc.LineTo(box.right, box.top);
    dc.LineTo(box.right, box.bottom);
    dc.LineTo(box.left, box.bottom);
    dc.LineTo(box.left, box.top);
}

}  // namespace

void VDrawRichText::Draw(CDC& dc, const renderbase::ViewTransform& view) const { DrawOutline(*this, dc, view); }
void VDrawBarCode::Draw(CDC& dc, const renderbase::ViewTransform& view) const { DrawOutline(*this, dc, view); }
void VDrawPicture::Draw(CDC& dc, const renderbase::ViewTransform& view) const { DrawOutline(*this, dc, view); }
void VDrawShape::Draw(CDC& dc, const renderbase::ViewTransform& view) const { DrawOutline(*this, dc, view); }
void VDrawPlaceHolder::Draw(CDC& dc, const renderbase::ViewTransform& view) const { DrawOutline(*this, dc, view); }
