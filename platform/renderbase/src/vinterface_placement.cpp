// VInterface: the selected object's box and further properties, read and
// written as one record.
#include <cmath>

#include "renderbase/vinterface.h"

namespace {

// The smallest object side a written box keeps (logical units).
constexpr long kMinimumSide = 10;

// The stored (unturned) rectangle whose turned box is `box`.
CRect UnturnedRect(const CRect& box, int rotation) {
    if (rotation % 180 == 0) return box;
    long left = box.left + box.Width() / 2 - box.Height() / 2;
    long top = box.top + box.Height() / 2 - box.Width() / 2;
    return CRect(left, top, left + box.Height(), top + box.Width());
}

}  // namespace

BOOL VInterface::GetSelectedObjectPlacement(ObjectPlacement& p) const {
    if (GetSelectionCount() != 1) return FALSE;
    const VDrawObj* object = document_.FirstSelected();
    const renderbase::ObjectRecord& r = object->Record();
    // A text whose lines stand out of its box shows, and is sized, as all
    // that is drawn of it.
    const CRect box = object->ShownRect();
    const double unit = IsMetricScale() ? 25.4 : 1.0;
    auto shown = [&](long logical) { return float(logical * unit / renderbase::kUnitsPerInch); };
    p.left = shown(box.left);
    p.top = shown(box.top);
    p.width = shown(box.Width());
    p.height = shown(box.Height());
    p.id = r.id;
    p.type = r.type;
    p.rotation = r.rotation;
    p.colour = r.colour;
    p.print = r.print ? 1 : 0;
    p.cut = r.cut ? 1 : 0;
    p.selectOption = r.selectOption;
    p.autoSize = r.autoSize ? 1 : 0;
    p.undefined = r.undefined ? 1 : 0;
    p.dataSourceKind = r.dataSource.kind;
    p.openForEditing = object->IsOpenForEditing() ? 1 : 0;
    return TRUE;
}

BOOL VInterface::SetSelectedObjectPlacement(const ObjectPlacement& p) {
    if (GetSelectionCount() != 1 || !(p.width > 0) || !(p.height > 0)) return FALSE;
    ObjectPlacement current;
    GetSelectedObjectPlacement(current);
    if (current == p) return TRUE;
    VDrawObj* object = document_.FirstSelected();
    const double unit = IsMetricScale() ? 25.4 : 1.0;
    auto logical = [&](float shown) { return long(std::lround(shown / unit * renderbase::kUnitsPerInch)); };
    const long left = logical(p.left), top = logical(p.top);
    CRect box(left, top, left + std::max(kMinimumSide, logical(p.width)),
              top + std::max(kMinimumSide, logical(p.height)));
    const int rotation = ((p.rotation % 360) + 360) % 360;
    CRect rect = UnturnedRect(box, rotation % 90 ? object->Record().rotation : rotation);
    LimitToMaxSize(rect);
    Changing();
    renderbase::ObjectRecord& r = object->Record();
    if (rotation % 90 == 0) r.rotation = rotation;
    object->SetRect(rect);
    r.colour = p.colour;
    r.print = p.print != 0;
    r.cut = p.cut != 0;
    r.selectOption = p.selectOption;
    r.autoSize = p.autoSize != 0;
    return TRUE;
}
