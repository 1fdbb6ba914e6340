/*
 * Lets the user type the position and size of the selected object and applies them on OK. opening_
 * keeps the placement the object had, while placement_ follows the edit boxes, both in display
 * units. While the ratio is kept, a change to width or height rewrites the other box through
 * ratio_, and updating_ stops that write from being handled as typing. These exchanges skip the
 * range checks; DoChanges runs a checked one before it resizes text through its font and writes
 * the placement to the model.
 */
#include "ovdialogs/popup_object_size_pos.h"

#include "app/cdata_exchange.h"
#include "app/cwin_app.h"
#include "hostlayer/ce_printer.h"
#include "objects/label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_ddx.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "ovdialogs/popup_label_width.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/vinterface.h"

namespace {

constexpr int kPictureWidth = 266;
constexpr int kPictureHeight = 191;

bool IsShape(int type) { return (type >= kShapeTypeFirst && type <= kShapeTypeLast) || type == kShapeTypeExtra; }

// Loading shows the value with three decimals; saving reads it, telling the
// range when the text is no number, and, unless `validate` is false, checks
// it against [minimum, maximum].
void ExchangeLength(CDataExchange* dx, OVEdit& edit, int id, float& value, float maximum, bool validate,
                    float minimum = 0) {
    OVDDX::OVDDX_Text(dx, id, value, 0, maximum, 1);
    // On loading, this replaces the text set by the exchange, fixing it at three decimals.
    if (!dx->m_bSaveAndValidate) edit.SetWindowText(PopupLabelWidth::FormatLength(value));
    if (validate) OVDDV::MinMaxFloat(dx, value, minimum, maximum, 0, 3);
}

}  // namespace

IMPLEMENT_DYNAMIC(PopupObjectSizePos, OVDialog)

BEGIN_MESSAGE_MAP(PopupObjectSizePos, OVDialog)
ON_EN_CHANGE(PopupObjectSizePos::kWidthId, &PopupObjectSizePos::OnEnChangeEditWidth)
ON_EN_CHANGE(PopupObjectSizePos::kHeightId, &PopupObjectSizePos::OnEnChangeEditHeight)
ON_EN_KILLFOCUS(PopupObjectSizePos::kWidthId, &PopupObjectSizePos::OnEnKillfocusEditWidth)
ON_EN_KILLFOCUS(PopupObjectSizePos::kHeightId, &PopupObjectSizePos::OnEnKillfocusEditHeight)
END_MESSAGE_MAP()

PopupObjectSizePos::PopupObjectSizePos(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupObjectSizePos::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kLeftCaptionId, leftCaption_);
    DDX_Control(dx, kTopCaptionId, topCaption_);
    DDX_Control(dx, kLeftUnitId, leftUnit_);
    DDX_Control(dx, kTopUnitId, topUnit_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, kLeftId, left_);
    DDX_Control(dx, kTopId, top_);
    DDX_Control(dx, kWidthUnitId, widthUnit_);
    DDX_Control(dx, kHeightUnitId, heightUnit_);
    DDX_Control(dx, kWidthCaptionId, widthCaption_);
    DDX_Control(dx, kHeightCaptionId, heightCaption_);
    DDX_Control(dx, kWidthId, width_);
    DDX_Control(dx, kHeightId, height_);
    DDX_Control(dx, kKeepRatioId, keepRatio_);

    // Cut objects may not be smaller than the printer can cut.
    minimumSize_ = 0;
    // Worked out afresh at each exchange from the current selection. It stays 0 for an object that
    // is not cut, or is cut but neither text nor a shape.
    if (VInterface* model = GetEditorVInterface(); model && model->IsSelectedCutObject()) {
        const int type = model->GetSelectedObjectType();
        if (type == kTextObjectType)
            minimumSize_ = CEPrinter::GetMinCutTextSize() / 1000.0f;
        else if (IsShape(type))
            minimumSize_ = CEPrinter::GetMinCutShapeSize() / 1000.0f;
        // The printer's figure is in thousandths of an inch: 500 becomes 0.5, and at a display
        // scale of 25.4 the minimum is 12.7.
        minimumSize_ *= ovdialogs::DisplayScale();
    }

    ExchangeLength(dx, left_, kLeftId, placement_.left, maxHorizontal_, !noValidation_);
    ExchangeLength(dx, top_, kTopId, placement_.top, maxVertical_, !noValidation_);
    // The width goes unchecked while its box is hidden, since the user could not correct a value
    // that was refused.
    ExchangeLength(dx, width_, kWidthId, placement_.width, maxHorizontal_, !noValidation_ && !widthUnchecked_,
                   minimumSize_);
    ExchangeLength(dx, height_, kHeightId, placement_.height, maxVertical_, !noValidation_, minimumSize_);

    DDX_Control(dx, kPictureId, picture_);
}

BOOL PopupObjectSizePos::OnInitDialog() {
    VInterface* model = GetEditorVInterface();
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    const float scale = ovdialogs::DisplayScale();
    // The maxima are set before the base call because the exchange it runs already passes them on
    // as limits.
    if (model) {
        maxHorizontal_ = float(model->LogXToInch(area.right - area.left)) * scale;
        maxVertical_ = float(model->LogYToInch(area.bottom - area.top)) * scale;
    }
    OVDialog::OnInitDialog();
    picture_.BackgroundImage(kPicture);
    picture_.Size(kPictureWidth, kPictureHeight);

    if (model) model->GetSelectedObjectPlacement(placement_);
    opening_ = placement_;
    // Width over height, so an object 3 wide and 2 high gives 1.5. A height of zero gives 1
    // instead of a division by zero.
    ratio_ = placement_.height > 0 ? placement_.width / placement_.height : 1;

    keepRatio_.Checked(true, false);
    LoadEdits();
    SetInitialControlState();
    return TRUE;
}

void PopupObjectSizePos::SetInitialControlState() {
    VInterface* model = GetEditorVInterface();
    const int type = model ? model->GetSelectedObjectType() : -1;
    auto hideWidth = [&] {
        for (CEControl* control : std::initializer_list<CEControl*>{&keepRatio_, &width_, &widthCaption_, &widthUnit_})
            control->Visible(false);
    };
    // A barcode is sized by its height alone. The ratio is switched off so that typing a height
    // does not write to the hidden width box.
    if (type == kBarcodeObjectType) {
        keepRatio_.Checked(false, false);
        hideWidth();
        return;
    }
    keepRatio_.Checked(true, false);
    if (RBSupport::CanStretchObject()) {
        keepRatio_.Enabled(true);
        widthUnchecked_ = false;
        return;
    }
    // A cut text keeps its width and is condensed into it instead.
    if (type == kTextObjectType && model->IsSelectedCutObject()) keepRatio_.Checked(false, false);
    // Except for cut text, the ratio box stays checked while hidden, so typing a height still
    // scales the width the user cannot see.
    hideWidth();
    widthUnchecked_ = true;
}

// True when the user's own typing should carry over to the other box. An empty box or a lone point
// or comma is a number still being typed, and reading it would fail.
bool PopupObjectSizePos::CheckEditFieldChange(const CString& text) {
    return !updating_ && keepRatio_.Checked() && !text.IsEmpty() && text != CString(u".") && text != CString(u",");
}

// Range checks while typing would reject values on their way to a good one, such as the 0 that
// begins 0.5. The flag is cleared before returning, so the exchange in DoChanges checks again.
bool PopupObjectSizePos::UpdateDataWithoutValidation() {
    noValidation_ = true;
    const bool ok = UpdateData(TRUE) != 0;
    noValidation_ = false;
    return ok;
}

// Setting the boxes can raise their change notifications; updating_ makes the handlers ignore
// them.
void PopupObjectSizePos::LoadEdits() {
    updating_ = true;
    UpdateData(FALSE);
    updating_ = false;
}

// Changes the text alone; the matching field of placement_ follows at the next exchange that reads
// the boxes. Without the flag, width would rewrite height and height would rewrite width again.
void PopupObjectSizePos::WritePartner(OVEdit& edit, float value) {
    updating_ = true;
    edit.SetWindowText(PopupLabelWidth::FormatLength(value));
    updating_ = false;
}

void PopupObjectSizePos::OnEnChangeEditWidth() {
    CString text;
    width_.GetWindowText(text);
    // With a ratio of 1.5, typing a width of 6 writes a height of 4.000. A ratio of 0, from an
    // object without width, is left out because it is the divisor.
    if (CheckEditFieldChange(text) && UpdateDataWithoutValidation() && ratio_ != 0)
        WritePartner(height_, placement_.width / ratio_);
}

void PopupObjectSizePos::OnEnChangeEditHeight() {
    CString text;
    height_.GetWindowText(text);
    if (CheckEditFieldChange(text) && UpdateDataWithoutValidation()) WritePartner(width_, ratio_ * placement_.height);
}

// `value` refers to a field of placement_, so the exchange after filling an empty box also
// refreshes it before the test for a negative number. Zero is left as it is.
void PopupObjectSizePos::RepairOnLeave(OVEdit& edit, float& value) {
    if (edit.GetWindowTextLength() == 0) {
        edit.SetWindowText(u"1");
        UpdateDataWithoutValidation();
    }
    if (value < 0.0f) {
        value = 1.0f;
        LoadEdits();
    }
}

void PopupObjectSizePos::OnEnKillfocusEditWidth() { RepairOnLeave(width_, placement_.width); }

void PopupObjectSizePos::OnEnKillfocusEditHeight() { RepairOnLeave(height_, placement_.height); }

void PopupObjectSizePos::SetTextSize() {
    VInterface* model = GetEditorVInterface();
    // The opening height is the divisor of the font scale below, so text without one is not
    // resized.
    if (!model || opening_.height <= 0) return;
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    const bool switching = main ? main->EnableControlPanelSwitchingOnSelection(false) : false;
    VInterfaceTextProperties* text = model->GetVInterfaceTextProperties();
    // Text open for editing is closed while its size changes, then opened again with the caret put
    // back where it was.
    const bool wasOpen = model->IsSelectedOpen() != 0;
    int caret = 0;
    if (wasOpen) {
        caret = text->GetCaretPos(2, nullptr);
        model->CloseSelected(0);
    }
    // The font is scaled by the change in height: from 2 to 3 is a factor of 1.5.
    text->SetTextFontSize(2, nullptr, 0, 1, double(placement_.height) / opening_.height, true);
    // With the ratio off, the new font size alone would not give the typed width, so the text is
    // condensed to it. The division by the display scale restores the inches that InchToLog takes.
    if (!keepRatio_.Checked()) {
        const double scale = ovdialogs::DisplayScale();
        const CRect box(0, 0, model->InchToLog(placement_.width / scale), model->InchToLog(placement_.height / scale));
        model->CondenseTextWidthToFitRect(2, 0, box.Width(), 50);
    }
    if (main) main->EnableControlPanelSwitchingOnSelection(switching);
    if (wasOpen) {
        model->OpenSelected();
        text->SetCaretPos(2, nullptr, caret);
    }
}

// Returns false when the exchange rejects a box, before anything in the model has changed. Having
// no model counts as success, so the popup can still close.
bool PopupObjectSizePos::DoChanges() {
    if (!UpdateData(TRUE)) return false;
    VInterface* model = GetEditorVInterface();
    if (!model) return true;
    const bool isText = model->GetSelectedObjectType() == kTextObjectType;
    int autoSize = 0;
    if (isText) {
        SetTextSize();
        autoSize = model->GetSelectedTextAutoSize();
        // Automatic sizing is switched off so that it cannot alter the size being written, and its
        // former value is restored afterwards.
        model->SetSelectedTextAutoSize(0);
    }
    // Copying opening_ first carries over whatever else the placement holds beyond the four edited
    // values.
    ObjectPlacement written = opening_;
    written.left = placement_.left;
    written.top = placement_.top;
    written.width = placement_.width;
    written.height = placement_.height;
    model->SetSelectedObjectPlacement(written);
    if (isText && autoSize) model->SetSelectedTextAutoSize(autoSize);
    return true;
}

void PopupObjectSizePos::OnOK() {
    if (!DoChanges()) return;
    OVDialog::OnOK();
    // The main window's controls are refreshed after the popup has accepted, when the object
    // already has its new placement.
    if (OVMainWnd* main = ovdialogs::EditorMainWnd()) main->UpdateControls(false);
}
