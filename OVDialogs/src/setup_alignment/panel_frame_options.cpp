/*
 * Shows and changes the frame of the selected object through two radio groups, one for the shape
 * and one for the line width. The model has no separate "no frame" state here: a pen width of 0
 * means none, and the border type counts only above that. UpdateControls reads the model into the
 * radios; a press goes from BtnHandler through DoButton to SetFrameStyle or SetFrameWidth, which
 * write it back through SetPenWidth. LastObjectFrameWidth remembers the chosen width while an
 * object has no frame.
 */
#include "ovdialogs/panel_frame_options.h"

#include "app/cdata_exchange.h"
#include "objects/button_faces.h"
#include "objects/label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

namespace {

constexpr int kHelpHeader = 7053;
constexpr int kHelpBody = 7054;
// Shape and width need different group numbers, so that choosing a width does not clear the shape.
constexpr int kStyleGroup = 1;
constexpr int kWidthGroup = 2;
// The label model's border types.
constexpr int kRectangleBorder = 0;
constexpr int kRoundedBorder = 1;

}  // namespace

IMPLEMENT_DYNAMIC(PanelFrameOptions, OVNavPanel)

PanelFrameOptions::PanelFrameOptions(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId) {
    HelpHeader(kHelpHeader);
    HelpBody(kHelpBody);
}

PanelFrameOptions::~PanelFrameOptions() = default;

void PanelFrameOptions::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kShapeCaptionId, shapeCaption_);
    DDX_Control(dx, kNoneId, none_);
    DDX_Control(dx, kRectId, rect_);
    DDX_Control(dx, kRoundedId, rounded_);
    DDX_Control(dx, kWidthCaptionId, widthCaption_);
    DDX_Control(dx, kNarrowId, narrow_);
    DDX_Control(dx, kMediumId, medium_);
    DDX_Control(dx, kWideId, wide_);
}

BOOL PanelFrameOptions::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    UpdateHelpPanel();
    NavButtonVisibility(true, true, true);
    title_.Font(&OrviaSettings()->PanelFont);
    // The checked column is a starting state of no frame and narrow; UpdateControls replaces it
    // once there is a model with a selection.
    const struct {
        OVThreeStateRadioButton* radio;
        ovdialogs::Images images;
        int group;
        bool checked;
    } radios[] = {
        {&none_, {3139, 3140, 3141}, kStyleGroup, true},     {&rect_, {3145, 3146, 3147}, kStyleGroup, false},
        {&rounded_, {3142, 3143, 3144}, kStyleGroup, false}, {&narrow_, {3151, 3152, 3153}, kWidthGroup, true},
        {&medium_, {3148, 3149, 3150}, kWidthGroup, false},  {&wide_, {3154, 3155, 3138}, kWidthGroup, false},
    };
    for (const auto& r : radios) {
        ovdialogs::SetImages(*r.radio, r.images);
        r.radio->BottomJustified(true);
        r.radio->Checked(r.checked, false);
        r.radio->GroupID(r.group);
        r.radio->ButtonDownHandler(&BtnHandler, this);
    }
    return TRUE;
}

void PanelFrameOptions::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    VInterface* model = GetEditorVInterface();
    if (m_bUpdateGuard || !model) return;
    ShapeAttributes attributes;
    model->GetShapeAttributes(attributes);
    // An object that is not printed still shows its frame settings, but none of the radios can be
    // used.
    const bool printed = attributes.print != 0;
    OVThreeStateRadioButton* const all[] = {&none_, &rect_, &rounded_, &narrow_, &medium_, &wide_};
    if (model->GetSelectionCount() == 0) {
        for (OVThreeStateRadioButton* radio : all) radio->Enabled(false);
        return;
    }
    // The shape radios are cleared here so that exactly the one checked below stands, whatever
    // object was shown before.
    for (OVThreeStateRadioButton* radio : {&none_, &rect_, &rounded_}) {
        radio->Enabled(printed);
        radio->Checked(false, false);
    }
    const int penWidth = model->GetSelectedPenWidth();
    if (penWidth > 0) {
        // The model keeps the pen width in its own units, while the frame widths it is compared
        // with are in inches.
        UpdatePenWidth(float(model->LogXToInch(penWidth)));
        (model->GetDrawObjectBorderType() == kRoundedBorder ? rounded_ : rect_).Checked(true, false);
    } else {
        none_.Checked(true, false);
        // An object without a frame shows the last used width, which CheckedWidth then hands over
        // when a shape is chosen.
        UpdatePenWidth(OrviaSettings()->LastObjectFrameWidth);
    }
    // Comes last because it reads the none_ state settled above: a width can be chosen only for a
    // printed object that has a frame.
    for (OVThreeStateRadioButton* radio : {&narrow_, &medium_, &wide_}) radio->Enabled(!none_.Checked() && printed);
}

// Medium and wide act as lower bounds, so a width between the presets still gets a radio. Were
// medium 0.03 and wide 0.06, then 0.045 would show as medium and 0.02 as narrow.
void PanelFrameOptions::UpdatePenWidth(float width) {
    if (width < RBSupport::MediumFrameWidth())
        narrow_.Checked(true, false);
    else if (width < RBSupport::WideFrameWidth())
        medium_.Checked(true, false);
    else
        wide_.Checked(true, false);
}

// Narrow is also the answer when no width radio is checked, so a newly chosen shape gets a width.
float PanelFrameOptions::CheckedWidth() const {
    if (medium_.Checked()) return RBSupport::MediumFrameWidth();
    if (wide_.Checked()) return RBSupport::WideFrameWidth();
    return RBSupport::NarrowFrameWidth();
}

// Takes inches and cuts the converted value to whole model units; 0 takes the frame away.
void PanelFrameOptions::SetPenWidth(float width) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    model->RefreshView(0, 2);
    model->SetPenWidth(int(model->InchToLog(width)));
    model->RefreshView(0, 2);
}

void PanelFrameOptions::SetFrameStyle(FrameStyle_t style) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    // Only the pen width changes for None; the border type stays in the model as it was.
    if (style == None) {
        SetPenWidth(0);
        return;
    }
    model->SetDrawObjectBorderType(style == RoundedRectangle ? kRoundedBorder : kRectangleBorder);
    // The width has to be set along with the shape, because an object without a frame has a pen
    // width of 0 and would stay frameless.
    SetPenWidth(CheckedWidth());
}

void PanelFrameOptions::SetFrameWidth(float width) {
    // With no frame the width is just remembered, since writing it to the model would make a frame
    // appear.
    if (!none_.Checked()) SetPenWidth(width);
    OrviaSettings()->LastObjectFrameWidth = width;
}

void PanelFrameOptions::BtnHandler(CEThreeStateButton* button, void* panel) {
    if (auto* frame = static_cast<PanelFrameOptions*>(panel)) frame->DoButton(button);
}

void PanelFrameOptions::DoButton(CEThreeStateButton* button) {
    // An UpdateControls that arrives while the object is half changed, with its new border type
    // but its old pen width, returns before it touches the radios. The guard is dropped before the
    // final update below, so that one is not held back.
    m_bUpdateGuard = true;
    if (button == &none_)
        SetFrameStyle(None);
    else if (button == &rect_)
        SetFrameStyle(Rectangle);
    else if (button == &rounded_)
        SetFrameStyle(RoundedRectangle);
    else if (button == &narrow_)
        SetFrameWidth(RBSupport::NarrowFrameWidth());
    else if (button == &medium_)
        SetFrameWidth(RBSupport::MediumFrameWidth());
    else if (button == &wide_)
        SetFrameWidth(RBSupport::WideFrameWidth());
    m_bUpdateGuard = false;
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->UpdateControls(false);
}
