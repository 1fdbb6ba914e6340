/*
 * Two panels show and change the selected shape: one its fill style and line width, the other
 * whether it is printed or cut out. Each reads the shape's attributes from the editor's model into
 * its own record_, sets its controls from that, and on a touch changes record_ and writes the
 * whole record back. A write must therefore follow a read, or stale fields go back with it. New
 * shapes are also made and placed here.
 */
#include "ovdialogs/panel_hotshape.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "objects/button_faces.h"
#include "objects/label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_object.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PanelHotshape, PanelGraphic)
IMPLEMENT_DYNAMIC(PanelHotShapeCutPrint, OVNavPanel)

namespace {

constexpr int kShapeHelpHeader = 7047;
constexpr int kShapeHelpBody = 7046;
constexpr int kCutPrintHelpHeader = 7023;
constexpr int kCutPrintHelpBody = 7022;
constexpr int kFillGroup = 3;
constexpr int kWidthGroup = 2;
constexpr double kMillimetresPerInch = 25.4;

using ovdialogs::Images;
using ovdialogs::SetImages;

bool ReadRecord(ShapeAttributes& record) {
    VInterface* model = GetEditorVInterface();
    return model && model->GetShapeAttributes(record, 0, 0);
}

}  // namespace

namespace ovdialogs {

// A shape is too small only when both sides are under the least. With a least of 1000, 900 by 900
// is too small, while 900 by 3000 and 1000 by 1000 are not.
bool SelectionTooSmallToCut() {
    const CRect bounds = RBSupport::GetObjectBoundingRectWithPen(RBSupport::GetSelectedObject());
    const int least = CEPrinter::GetMinCutShapeSize();
    return bounds.Height() < least && bounds.Width() < least;
}

void WriteShapeAttributes(const ShapeAttributes& record) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    model->SetShapeAttributes(record, 0, 0);
    model->RefreshView(0, 2);
}

}  // namespace ovdialogs

// --- creating shapes ---

VDrawObj* PanelHotshape::CreateNewHotShapeObject(int shape, const CRect& rect, int, bool keepSquare) {
    VInterface* model = GetEditorVInterface();
    if (!model) return nullptr;
    CRect placement = rect.IsRectEmpty() ? PanelObject::NewObjectRect(1.0, 1.0) : rect;
    // Takes the shorter side for both and keeps the top-left corner: 300 by 200 becomes 200 by
    // 200. A shape that cannot stretch is made square even when keepSquare is false.
    if (keepSquare || !RBSupport::CanStretchObject(shape)) {
        if (placement.Width() > placement.Height())
            placement.right = placement.left + placement.Height();
        else
            placement.bottom = placement.top + placement.Width();
    }
    ovdialogs::PanelSwitchingOff off;
    VDrawObj* object = model->CreateNewObject(shape, placement, model->GetNextFreeObjectId(), 1);
    // An empty rect means the caller named no place, so no point is handed on. Otherwise it is the
    // centre of the caller's rect, not of the squared one: for 300 by 200 at the origin that is
    // (150, 100), not (100, 100).
    const std::optional<CPoint> touch = rect.IsRectEmpty() ? std::nullopt : std::optional(rect.CenterPoint());
    return object && ovdialogs::PlaceNewObject(*model, *object, touch) ? object : nullptr;
}

// --- the shape panel ---

PanelHotshape::PanelHotshape(UINT dialogId, CEDialog* parent, int placeholderId)
    : PanelGraphic(dialogId, parent, placeholderId) {}

void PanelHotshape::DoDataExchange(CDataExchange* dx) {
    PanelGraphic::DoDataExchange(dx);
    DDX_Control(dx, kFilledId, filled_);
    DDX_Control(dx, kOutlineId, outline_);
    DDX_Control(dx, kFillCaptionId, fillCaption_);
    DDX_Control(dx, kNarrowId, narrow_);
    DDX_Control(dx, kMediumId, medium_);
    DDX_Control(dx, kWideId, wide_);
    DDX_Control(dx, kWidthCaptionId, widthCaption_);
}

BOOL PanelHotshape::OnInitDialog() {
    HelpHeader(kShapeHelpHeader);
    HelpBody(kShapeHelpBody);
    UpdateHelpPanel();
    // Calls the navigation panel's version directly, passing over PanelGraphic, so the graphics
    // controls must be set up by the separate call that follows.
    OVNavPanel::OnInitDialog();
    InitGraphicsControls();
    const struct {
        OVThreeStateRadioButton& radio;
        Images images;
        // Fill and width carry different group numbers because one of each has to be checked at
        // once, as UpdatePenWidth does with outline and a width.
        int group;
    } radios[] = {{filled_, {3295, 3296, 3297}, kFillGroup},
                  {outline_, {3298, 3299, 3300}, kFillGroup},
                  {narrow_, {3151, 3152, 3153}, kWidthGroup},
                  {medium_, {3148, 3149, 3150}, kWidthGroup},
                  {wide_, {3154, 3155, 3138}, kWidthGroup}};
    for (const auto& r : radios) {
        SetImages(r.radio, r.images);
        r.radio.BottomJustified(true);
        r.radio.GroupID(r.group);
        r.radio.ButtonDownHandler(&BtnHandler, this);
    }
    UpdateControls(true);
    return TRUE;
}

void PanelHotshape::EnableWidthOptions(bool enable) {
    for (CEControl* control : {static_cast<CEControl*>(&narrow_), static_cast<CEControl*>(&medium_),
                               static_cast<CEControl*>(&wide_), static_cast<CEControl*>(&widthCaption_)})
        control->Enabled(enable);
}

void PanelHotshape::EnableHSOptions(bool enable) {
    for (CEControl* control : {static_cast<CEControl*>(&filled_), static_cast<CEControl*>(&outline_),
                               static_cast<CEControl*>(&fillCaption_)})
        control->Enabled(enable);
}

void PanelHotshape::UpdateControls(bool unused) {
    PanelGraphic::UpdateControls(unused);
    // Must come before the colour line below, which tests record_.print: this call is what
    // refreshes record_.
    UpdateHotShapeControls();
    const bool hotShape = RBSupport::ObjectIsHotShape();
    changeGraphic_.Enabled(hotShape);
    // A spot-colour printer offers colour only for a hot shape that is printed; on other printers
    // colour_ stays as the base class left it.
    if (IsSpotColourPrinter()) colour_.Enabled(hotShape && record_.print != 0);
}

// Besides setting the radios this can write to the model: a filled shape gets the narrow width,
// and an outline thinner than narrow is raised to it. When the record cannot be read, the controls
// stay as they were.
void PanelHotshape::UpdateHotShapeControls() {
    if (!ReadRecord(record_)) return;
    const int narrow = RBSupport::NarrowLabelFrameWidth();
    if (record_.cut != 0 || record_.print == 0) {
        EnableHSOptions(false);
        EnableWidthOptions(false);
    }
    // A cut-only shape has neither fill nor line.
    if (record_.print == 0) return;
    EnableHSOptions(true);
    // A thin line with a style that is neither filled nor outline counts as filled: with narrow at
    // 20, a width of 10 goes in here, but a width of 20 matches neither branch and leaves the
    // checks as they are.
    if (record_.fillStyle == kFilled || (record_.lineWidth < narrow && record_.fillStyle != kOutline)) {
        EnableWidthOptions(false);
        filled_.Checked(true, false);
        record_.lineWidth = narrow;
        record_.fillStyle = kFilled;
        DoChanges();
    } else if (record_.fillStyle == kOutline) {
        EnableWidthOptions(true);
        // With narrow at 20, an outline of 5 is shown as narrow and stored as 20; an outline of 20
        // or more is only shown.
        if (record_.lineWidth < narrow) {
            UpdatePenWidth(narrow);
            SetFrameWidth(narrow);
        } else {
            UpdatePenWidth(record_.lineWidth);
        }
    }
}

void PanelHotshape::UpdatePenWidth(int width) {
    outline_.Checked(true, false);
    // Each limit belongs to the wider choice: with medium at 40 and wide at 60, 39 shows narrow,
    // 40 to 59 medium and 60 wide.
    OVThreeStateRadioButton& radio = width < RBSupport::MediumLabelFrameWidth() ? narrow_
                                     : width < RBSupport::WideLabelFrameWidth()  ? medium_
                                                                                 : wide_;
    radio.Checked(true, false);
}

void PanelHotshape::SetFrameWidth(int width) {
    outline_.Checked(true, false);
    record_.lineWidth = width;
    DoChanges();
}

void PanelHotshape::SetFillStyle(int style) {
    record_.fillStyle = style;
    DoChanges();
}

void PanelHotshape::DoChanges() { ovdialogs::WriteShapeAttributes(record_); }

void PanelHotshape::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelHotshape*>(user);
    if (!panel) return;
    if (button == &panel->filled_) {
        // Set before SetFillStyle so that width and style go to the model in one write. A later
        // change to outline keeps this narrow width.
        panel->record_.lineWidth = RBSupport::NarrowLabelFrameWidth();
        panel->SetFillStyle(kFilled);
    } else if (button == &panel->outline_) {
        panel->SetFillStyle(kOutline);
    } else if (button == &panel->narrow_ || button == &panel->medium_) {
        panel->outline_.Checked(true, false);
        panel->record_.lineWidth =
            button == &panel->narrow_ ? RBSupport::NarrowLabelFrameWidth() : RBSupport::MediumLabelFrameWidth();
        panel->DoChanges();
    } else if (button == &panel->wide_) {
        panel->SetFrameWidth(RBSupport::WideLabelFrameWidth());
    }
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->UpdateControls(false);
}

// --- the print/cut panel ---

PanelHotShapeCutPrint::PanelHotShapeCutPrint(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId) {}

void PanelHotShapeCutPrint::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kHeaderId, header_);
    DDX_Control(dx, kPrintId, print_);
    DDX_Control(dx, kCutId, cut_);
}

BOOL PanelHotShapeCutPrint::OnInitDialog() {
    HelpHeader(kCutPrintHelpHeader);
    HelpBody(kCutPrintHelpBody);
    UpdateHelpPanel();
    OVNavPanel::OnInitDialog();
    header_.SetFont(&OrviaSettings()->PanelFont);
    // No group of their own: the two are one choice, printed or cut out. A
    // touch on the checked one still counts (it grows a cut shape that is
    // too small).
    for (OVRadioButton* radio : {&print_, &cut_}) {
        radio->AlwaysHandleOnClick(true);
        radio->ButtonDownHandler(&BtnHandler, this);
    }
    UpdateControls(true);
    return TRUE;
}

void PanelHotShapeCutPrint::UpdateControls(bool notify) {
    NavButtonVisibility(true, true, true);
    OVNavPanel::UpdateControls(notify);
    if (!ReadRecord(record_)) return;
    print_.Checked(record_.print != 0, false);
    cut_.Checked(record_.cut != 0, false);
    VInterface* model = GetEditorVInterface();
    if (!model || model->GetCutCapability() == 0) {
        DisableXYCutOptions();
        return;
    }
    // A shape already set to cut keeps its button as it was, so it can be touched again to grow;
    // only a printed one is held back by its size.
    if (record_.print != 0) cut_.Enabled(!ovdialogs::SelectionTooSmallToCut());
}

void PanelHotShapeCutPrint::DisableXYCutOptions() {
    header_.Enabled(false);
    print_.Enabled(false);
    cut_.Enabled(false);
    print_.ImageDisabled(kNoCutImage);
}

void PanelHotShapeCutPrint::DoChanges() { ovdialogs::WriteShapeAttributes(record_); }

void PanelHotShapeCutPrint::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelHotShapeCutPrint*>(user);
    if (!panel || (button != &panel->print_ && button != &panel->cut_)) return;
    ShapeAttributes& record = panel->record_;
    record.cut = panel->cut_.Checked() ? 1 : 0;
    record.print = panel->print_.Checked() ? 1 : 0;
    if (record.cut == 0 && record.print == 0) {
        // A shape is never neither printed nor cut.
        record.print = 1;
    } else if (record.cut != 0 && ovdialogs::SelectionTooSmallToCut()) {
        VInterface* model = GetEditorVInterface();
        // The least size is in thousandths of an inch: 500 gives 0.5, and on a metric scale 0.5
        // times 25.4 gives 12.7.
        double least = CEPrinter::GetMinCutShapeSize() / 1000.0;
        if (model && model->IsMetricScale()) least *= kMillimetresPerInch;
        // Both sides were under the least to get here, so setting each to it enlarges both; the
        // result is square.
        record.width = float(least);
        record.height = float(least);
    }
    panel->DoChanges();
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->UpdateControls(false);
}
