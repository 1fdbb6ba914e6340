/*
 * Edits the position and size of the selected object in the display unit. OnInitDialog works out
 * the limits, reads the placement and keeps a copy of it in opening_. While the user types, a
 * change to width or height is read into placement_ and, if the ratio is kept, the other edit is
 * rewritten. Two flags steer this: updating_ mutes the change handlers during the popup's own
 * writes, and noValidation_ suspends range checks during typing. OK runs the exchange with full
 * checks, and DoChanges then writes the result to the model.
 */
#include "ovdialogs/popup_object_size_pos.h"

#include <cstdio>

#include "app/cdata_exchange.h"
#include "app/cwin_app.h"
#include "hostlayer/ce_printer.h"
#include "objects2/label_measures.h"
#include "objects2/number_entry.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/vinterface.h"

namespace {

constexpr int kPictureWidth = 266;
constexpr int kPictureHeight = 191;

OVEditorMainWnd* EditorMainWnd() { return dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd()); }

bool IsShape(int type) { return (type >= kShapeTypeFirst && type <= kShapeTypeLast) || type == kShapeTypeExtra; }

CString Formatted(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.3f", double(value));
    return app::FromUtf8(text);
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

// Runs for loading and for saving. Each number is exchanged first and range-checked next, so that
// a failed check concerns the edit just read. The minimum is worked out anew each time from the
// selected object.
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
    if (VInterface* model = ovdialogs::EditorModel(); model && model->IsSelectedCutObject()) {
        const int type = model->GetSelectedObjectType();
        if (type == kTextObjectType)
            minimumSize_ = CEPrinter::GetMinCutTextSize() / 1000.0f;
        else if (IsShape(type))
            minimumSize_ = CEPrinter::GetMinCutShapeSize() / 1000.0f;
        // The cut limits were divided by 1000 into inches and must match the edits' unit: 500 /
        // 1000 is 0.5 inch, or 12.7 when millimetres are shown. For objects that aren't cut it
        // stays 0.
        minimumSize_ *= ovdialogs::DisplayScale();
    }

    ovdialogs::ExchangeNumber(dx, kLeftId, placement_.left, 0, maxHorizontal_, 1);
    if (!noValidation_) ovdialogs::ValidateRange(dx, placement_.left, 0, maxHorizontal_, 0, 3);
    ovdialogs::ExchangeNumber(dx, kTopId, placement_.top, 0, maxVertical_, 1);
    if (!noValidation_) ovdialogs::ValidateRange(dx, placement_.top, 0, maxVertical_, 0, 3);
    ovdialogs::ExchangeNumber(dx, kWidthId, placement_.width, 0, maxHorizontal_, 1);
    // A width that is hidden can't be corrected by the user, so widthUnchecked_ keeps it from
    // blocking OK.
    if (!noValidation_ && !widthUnchecked_)
        ovdialogs::ValidateRange(dx, placement_.width, minimumSize_, maxHorizontal_, 0, 3);
    ovdialogs::ExchangeNumber(dx, kHeightId, placement_.height, 0, maxVertical_, 1);
    if (!noValidation_) ovdialogs::ValidateRange(dx, placement_.height, minimumSize_, maxVertical_, 0, 3);

    DDX_Control(dx, kPictureId, picture_);
}

BOOL PopupObjectSizePos::OnInitDialog() {
    VInterface* model = ovdialogs::EditorModel();
    const CRect area = ovdialogs::PrintableLabelArea();
    const float scale = ovdialogs::DisplayScale();
    if (model) {
        // Model units become inches and then the display unit: an area 4 inches wide allows 4, or
        // 101.6 in millimetres.
        maxHorizontal_ = float(model->LogXToInch(area.right - area.left)) * scale;
        maxVertical_ = float(model->LogYToInch(area.bottom - area.top)) * scale;
    }
    OVDialog::OnInitDialog();
    picture_.BackgroundImage(kPicture);
    picture_.Size(kPictureWidth, kPictureHeight);

    if (model) model->GetSelectedObjectPlacement(placement_);
    // The opening placement stays unchanged while the user edits: SetTextSize divides by its
    // height, and DoChanges starts the written placement from it.
    opening_ = placement_;
    // Width over height, fixed for the life of the popup. An object 2 wide and 4 high gives 0.5,
    // so typing a width of 3 sets the height to 3 / 0.5 = 6. A zero height falls back to 1.
    ratio_ = placement_.height > 0 ? placement_.width / placement_.height : 1;

    keepRatio_.Checked(true, false);
    LoadEdits();
    SetInitialControlState();
    return TRUE;
}

// Chooses the usable controls by object type. A barcode offers no width and keeps no ratio. A
// stretchable object shows everything and lets the user switch the ratio off. For the others the
// width is hidden, and with the ratio still checked it follows the height unseen.
void PopupObjectSizePos::SetInitialControlState() {
    VInterface* model = ovdialogs::EditorModel();
    const int type = model ? model->GetSelectedObjectType() : -1;
    auto hideWidth = [&] {
        for (CEControl* control : std::initializer_list<CEControl*>{&keepRatio_, &width_, &widthCaption_, &widthUnit_})
            control->Visible(false);
    };
    if (type == kBarcodeObjectType) {
        keepRatio_.Checked(false, false);
        hideWidth();
        return;
    }
    keepRatio_.Checked(true, false);
    if (ovdialogs::CanStretchSelectedObject()) {
        keepRatio_.Enabled(true);
        widthUnchecked_ = false;
        return;
    }
    // A cut text keeps its width and is condensed into it instead.
    if (type == kTextObjectType && model->IsSelectedCutObject()) keepRatio_.Checked(false, false);
    hideWidth();
    widthUnchecked_ = true;
}

bool PopupObjectSizePos::CheckEditFieldChange(const CString& text) {
    // An empty edit or a lone separator is the start of an entry such as ".5". Reading it then
    // would find no number and raise the message in the middle of typing.
    return !updating_ && keepRatio_.Checked() && !text.IsEmpty() && text != CString(u".") && text != CString(u",");
}

// Reads all four edits while the user is still typing, when a value may be briefly out of range,
// such as the 1 of 12 under a minimum of 2. Only the range checks are off: a text without a number
// still fails, and the callers then leave the partner alone.
bool PopupObjectSizePos::UpdateDataWithoutValidation() {
    noValidation_ = true;
    const bool ok = UpdateData(TRUE) != 0;
    noValidation_ = false;
    return ok;
}

void PopupObjectSizePos::LoadEdits() {
    // Setting an edit's text raises its change notification. Without the flag, the handlers would
    // treat the load as typing and recompute the partner.
    updating_ = true;
    UpdateData(FALSE);
    updating_ = false;
}

// Changes only the text of the edit; placement_ takes the new value at the next saving exchange.
// The flag stops the partner's handler from answering by rewriting the edit the user is typing in.
void PopupObjectSizePos::WritePartner(OVEdit& edit, float value) {
    updating_ = true;
    edit.SetWindowText(Formatted(value));
    updating_ = false;
}

void PopupObjectSizePos::OnEnChangeEditWidth() {
    CString text;
    width_.GetWindowText(text);
    // The ratio is 0 when the object opened with no width, and dividing by it must be avoided. The
    // height handler multiplies and needs no such test.
    if (CheckEditFieldChange(text) && UpdateDataWithoutValidation() && ratio_ != 0)
        WritePartner(height_, placement_.width / ratio_);
}

void PopupObjectSizePos::OnEnChangeEditHeight() {
    CString text;
    height_.GetWindowText(text);
    if (CheckEditFieldChange(text) && UpdateDataWithoutValidation()) WritePartner(width_, ratio_ * placement_.height);
}

void PopupObjectSizePos::RepairOnLeave(OVEdit& edit, float& value) {
    if (edit.GetWindowTextLength() == 0) {
        // updating_ is off here, so the change handler runs and a kept ratio carries the 1 to the
        // partner. The read that follows brings placement_ up to date when the ratio isn't kept.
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
    VInterface* model = ovdialogs::EditorModel();
    if (!model || opening_.height <= 0) return;
    OVEditorMainWnd* main = EditorMainWnd();
    // Closing and reopening the text could make the editor switch panels, so switching is off
    // meanwhile. The returned state is put back later, not simply set to on.
    const bool switching = main ? main->EnableControlPanelSwitchingOnSelection(false) : false;
    VInterfaceTextProperties* text = model->GetVInterfaceTextProperties();
    const bool wasOpen = model->IsSelectedOpen() != 0;
    int caret = 0;
    if (wasOpen) {
        caret = text->GetCaretPos(2, nullptr);
        model->CloseSelected(0);
    }
    text->SetTextFontSize(2, nullptr, 0, 1, double(placement_.height) / opening_.height, true);
    if (!keepRatio_.Checked()) {
        const double scale = ovdialogs::DisplayScale();
        // The typed size goes from the display unit to inches before conversion to model units:
        // 50.8 mm / 25.4 is 2 inches.
        const CRect box(0, 0, model->InchToLog(placement_.width / scale), model->InchToLog(placement_.height / scale));
        model->CondenseTextWidthToFitRect(2, 0, box.Width(), 50);
    }
    if (main) main->EnableControlPanelSwitchingOnSelection(switching);
    if (wasOpen) {
        model->OpenSelected();
        text->SetCaretPos(2, nullptr, caret);
    }
}

// Returns false only when the exchange fails. Without a model there is nothing to write, and the
// popup may still close.
bool PopupObjectSizePos::DoChanges() {
    if (!UpdateData(TRUE)) return false;
    VInterface* model = ovdialogs::EditorModel();
    if (!model) return true;
    const bool isText = model->GetSelectedObjectType() == kTextObjectType;
    int autoSize = 0;
    if (isText) {
        SetTextSize();
        autoSize = model->GetSelectedTextAutoSize();
        // Auto size is off while the placement is written, so that the typed size is applied as it
        // stands. The earlier mode is restored afterwards unless it was already 0.
        model->SetSelectedTextAutoSize(0);
    }
    // Starting from the opening placement keeps whatever else it holds; only position and size are
    // replaced.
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
    // A refused value leaves the popup open with the model untouched. The main window's controls
    // are refreshed last, once the new placement is in the model.
    if (!DoChanges()) return;
    OVDialog::OnOK();
    if (OVMainWnd* main = ovdialogs::EditorWindow()) main->UpdateControls(false);
}
