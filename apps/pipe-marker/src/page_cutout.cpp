// The cut-out page of a Standard marker.
#include "pipe_marker/dialog_cutout.h"

#include "app/cdata_exchange.h"
#include "pipe_marker/marker_records.h"

// Asks how the marker is cut: not at all, around the label or, in the European variant, around the
// arrows. Each radio button carries its mode as a user value, and DoDataExchange moves the group's
// checked value to and from mode_ by way of noCut_. UpdateControls withdraws the arrows choice for
// a marker without arrows, and DoControlHandler reads the pick back after control events.
IMPLEMENT_DYNAMIC(DialogCutoutStandard, VDialog)

namespace {

using pipemarker::Variant;

// Normal, pressed and disabled pictures (0: none).
struct ModeImages {
    UINT normal, down, disabled;
};
constexpr ModeImages kNoCutImages = {5313, 5314, 0};
constexpr ModeImages kAroundArrowsImages = {5309, 5310, 5308};
constexpr ModeImages kAroundLabelImages = {5311, 5312, 0};
constexpr int kTextBelowImage = 3;

void SetUpMode(OVThreeStateRadioButton& button, int mode, const ModeImages& images) {
    button.ImageNormal(images.normal);
    button.ImageDown(images.down);
    // A zero id means there is no such picture, so the button keeps what it has.
    if (images.disabled) button.ImageDisabled(images.disabled);
    button.TextAlignment(CEControl::Alignment_t(kTextBelowImage), 0);
    button.UserValue(mode);
}

}  // namespace

DialogCutoutStandard::DialogCutoutStandard(int mode, bool arrows, CWnd* parent, Variant variant)
    : VDialog(variant == Variant::kEuro ? kEuroTemplateId : kDuctTemplateId, parent),
      mode_(mode),
      arrows_(arrows),
      variant_(variant) {}

void DialogCutoutStandard::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    // The two variants use different templates, so the same member is bound to a different id in
    // each.
    DDX_Control(dx, Euro() ? kEuroNoCutId : kDuctNoCutId, noCut_);
    DDX_Control(dx, Euro() ? kEuroAroundLabelId : kDuctAroundLabelId, aroundLabel_);
    if (Euro()) DDX_Control(dx, kEuroAroundArrowsId, aroundArrows_);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, IDOK, finish_);
    DDX_Control(dx, IDCANCEL, cancel_);
    // Without a window there is nothing to read or check, and mode_ keeps its value.
    if (!noCut_.GetSafeHwnd()) return;
    if (dx->m_bSaveAndValidate)
        mode_ = noCut_.CheckedUserValue();
    else
        noCut_.CheckUserValue(mode_, false);
}

BOOL DialogCutoutStandard::OnInitDialog() {
    VDialog::OnInitDialog();
    SetUpMode(noCut_, pipemarker::kNoCut, kNoCutImages);
    SetUpMode(aroundLabel_, pipemarker::kCutAroundLabel, kAroundLabelImages);
    if (Euro()) SetUpMode(aroundArrows_, pipemarker::kCutAroundArrows, kAroundArrowsImages);
    // Must follow SetUpMode, which gives each button the value that this call looks for.
    noCut_.CheckUserValue(mode_, false);
    if (Euro()) UpdateControls(false);
    return TRUE;
}

void DialogCutoutStandard::UpdateControls(bool notify) {
    VDialog::UpdateControls(notify);
    if (!Euro() || arrows_ || !aroundArrows_.GetSafeHwnd()) return;
    // Without arrows there is nothing to cut around but the label.
    aroundArrows_.Enabled(false);
    // A mode of kCutAroundArrows passed in without arrows is changed in both places, button and
    // mode_, so that the two agree.
    if (aroundArrows_.Checked()) {
        aroundLabel_.Checked(true, false);
        mode_ = pipemarker::kCutAroundLabel;
    }
}

bool DialogCutoutStandard::DoControlHandler(CEControl* control, int code) {
    if (control == &back_) {
        // Read before the dialog ends, so that the choice is kept when going back.
        UpdateData(TRUE);
        EndDialog(kBackId);
        return true;
    }
    const bool handled = VDialog::DoControlHandler(control, code);
    // The base handler has run by now, so the window is tested before its buttons are read.
    if (GetSafeHwnd()) UpdateData(TRUE);
    // The mode buttons count as handled even if the base class did nothing with them.
    return handled || control == &noCut_ || control == &aroundLabel_ || control == &aroundArrows_;
}
