/*
 * Changes the length, width and orientation of the open label and keeps the choice for new labels.
 * GetInitialValues loads the label into editedLength_ and editedWidth_, which are held in display
 * units, that is multiplied by DisplayScale, and are divided by it again before they reach the
 * model. OnOK hands over to ApplyChanges, which asks about objects that would fall off, makes the
 * change as one step and restores the previous state if that step fails. Until then the controls
 * change nothing on the label.
 */
#include "ovdialogs/popup_label_options.h"

#include <vector>

#include "app/cdata_exchange.h"
#include "objects/label_support.h"
#include "app/cwin_app.h"
#include "app/messages.h"
#include "objects/button_faces.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_ddx.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/new_label_settings.h"
#include "ovdialogs/popup_label_width.h"
#include "renderbase/vinterface.h"

namespace {

// The question when the label no longer holds its objects, and its answers.
constexpr UINT kDoesNotFitTitle = 9315;
constexpr UINT kDoesNotFitText = 9314;
constexpr UINT kAdjustCaption = 9394;
constexpr UINT kCancelCaption = 9399;
constexpr int kLengthGroup = 1;
constexpr int kOrientationGroup = 2;

void InvalidateLabelView(VInterface& model) {
    // A model without a parent window has nothing to repaint.
    if (CWnd* view = model.GetParentWnd()) view->Invalidate(TRUE);
}

}  // namespace

IMPLEMENT_DYNAMIC(PopupLabelOptions, OVDialog)

PopupLabelOptions::PopupLabelOptions(CWnd* parent) : OVDialog(kTemplateId, parent) {}

PopupLabelOptions::~PopupLabelOptions() = default;

void PopupLabelOptions::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kAutosizeId, autosize_);
    DDX_Control(dx, kFixedId, fixed_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kLengthEditId, lengthEdit_);
    DDX_Control(dx, kPortraitId, portrait_);
    DDX_Control(dx, kLandscapeId, landscape_);
    DDX_Control(dx, kLengthBoxId, lengthBox_);
    DDX_Control(dx, kOrientationBoxId, orientationBox_);
    DDX_Control(dx, kLengthUnitId, lengthUnit_);
    DDX_Control(dx, kSetWidthId, setWidth_);
    DDX_Control(dx, kLengthPictureId, lengthPicture_);
    DDX_Control(dx, kWidthPictureId, widthPicture_);

    // An auto-sized label's length is neither read nor checked.
    const bool lengthUsed = autosize_.GetSafeHwnd() ? !autosize_.Checked() : RBSupport::SupplyIsDieCut();
    // When loading, the length is filled in even for an auto-sized label. When saving, a leftover
    // length outside the limits must not keep an auto-sized label from being accepted.
    if (!dx->m_bSaveAndValidate || lengthUsed) {
        const ovdialogs::LabelSizeLimits limits = ovdialogs::SizeAndOrientationLimits(GetEditorVInterface());
        // The limits are brought into the display units of editedLength_. With a scale of 25.4, a
        // least length of 0.5 is checked as 12.7.
        const float minimum = limits.leastLength * ovdialogs::DisplayScale();
        const float maximum = limits.mostLength * ovdialogs::DisplayScale();
        OVDDX::OVDDX_Text(dx, kLengthEditId, editedLength_, minimum, maximum, 1);
        OVDDV::MinMaxFloat(dx, editedLength_, minimum, maximum, RBSupport::EqualTol(), 1);
    }
    // Replaces the text just written by the exchange, so that the length has the format of
    // PopupLabelWidth.
    if (!dx->m_bSaveAndValidate) lengthEdit_.SetWindowText(PopupLabelWidth::FormatLength(editedLength_));

    DDX_Control(dx, kWidthBoxId, widthBox_);
    DDX_Control(dx, kWidthCaptionId, widthCaption_);
    DDX_Control(dx, kWidthTextId, widthText_);
}

BOOL PopupLabelOptions::OnInitDialog() {
    OVDialog::OnInitDialog();
    autosize_.UserValue(0);
    fixed_.UserValue(1);
    for (OVRadioButton* radio : {&autosize_, &fixed_}) radio->GroupID(kLengthGroup);
    // Auto-size here and landscape below are starting states; they remain if there is no model to
    // read the label from.
    autosize_.Checked(true, false);

    ovdialogs::SetImages(portrait_, {3039, 3040, 3035});
    ovdialogs::SetImages(landscape_, {3036, 3037, 3038});
    for (OVThreeStateRadioButton* radio : {&portrait_, &landscape_}) radio->GroupID(kOrientationGroup);
    portrait_.Checked(false, false);
    landscape_.Checked(true, false);
    ovdialogs::SetImages(setWidth_, {5256, 5257, 5255});

    const OVSettings& settings = *OrviaSettings();
    for (OVStatic* picture : {&lengthPicture_, &widthPicture_})
        picture->Size(settings.OrientationPictureWidth, settings.OrientationPictureHeight);

    // UpdateControls reads the radios and the width that are set here, so the values must come
    // first.
    GetInitialValues();
    UpdateControls(false);
    return TRUE;
}

void PopupLabelOptions::GetInitialValues() {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    // The label's own length and width, whatever its orientation.
    float pageWidth = 0;
    DWORD word = 0;
    int continuous = 0;
    model->GetLabelData(labelLength_, labelWidth_, pageWidth, word, continuous, fixedOnOpening_);
    // Not interpreted in this class, only handed back unchanged when the label size is set.
    labelDataWord_ = word;
    // ApplyChanges compares the chosen orientation with this one, to turn the label only if it
    // differs.
    portraitOnOpening_ = model->IsLabelPrinterPortrait();

    float m[4] = {};
    model->GetPrinterMargins(model->GetPrinterNameInternal(), labelLength_, m[0], m[1], m[2], m[3]);
    // Which pair of margins lies along the length depends on how the printer is turned. The length
    // shown includes them: a label of 4.0 with margins of 0.1 at both ends shows as 4.2 at a scale
    // of 1.
    const float alongMargins = model->IsPrinterPortrait() ? m[1] + m[3] : m[0] + m[2];
    editedLength_ = (labelLength_ + alongMargins) * ovdialogs::DisplayScale();
    editedWidth_ = labelWidth_ * ovdialogs::DisplayScale();

    // There is no counterpart for auto-size, because OnInitDialog has already checked it.
    if (fixedOnOpening_) fixed_.Checked(true, false);
    (portraitOnOpening_ ? portrait_ : landscape_).Checked(true, false);
    // Runs DoDataExchange in the loading direction, which puts editedLength_ into its field.
    UpdateData(FALSE);
}

void PopupLabelOptions::UpdateControls(bool) {
    // On a die-cut supply the label is fixed in size: the choice is forced to fixed, and neither
    // length nor width can be edited. On a continuous one the length can be typed once fixed is
    // checked.
    const bool continuous = !RBSupport::SupplyIsDieCut();
    autosize_.Enabled(continuous);
    setWidth_.Enabled(continuous);
    if (continuous) {
        lengthEdit_.Enabled(fixed_.Checked());
        if (fixed_.Checked()) {
            lengthEdit_.SetFocus();
            // Selects the whole text, so that typing replaces the old length.
            lengthEdit_.SendMessage(EM_SETSEL, 0, LPARAM(-1));
            lengthEdit_.SendMessage(EM_SCROLLCARET);
        }
    } else {
        fixed_.Checked(true, false);
        fixed_.Enabled(true);
        lengthEdit_.Enabled(false);
    }
    const bool landscape = landscape_.Checked();
    lengthPicture_.BackgroundImage(landscape ? kLandscapeLengthPicture : kPortraitLengthPicture);
    widthPicture_.BackgroundImage(landscape ? kLandscapeWidthPicture : kPortraitWidthPicture);
    widthText_.SetWindowText(PopupLabelWidth::LabelWidthText(editedWidth_));
}

bool PopupLabelOptions::DoControlHandler(CEControl* control, int code) {
    const int id = control && control->Window() ? control->Window()->GetDlgCtrlID() : 0;
    // OK and Cancel leave at once, without a refresh that could move the focus to the length
    // field.
    if (id == IDOK || id == IDCANCEL) return false;
    // The width popup runs before UpdateControls, so that the new width is shown straight away.
    if (id == kSetWidthId) DoPopupLabelWidth();
    UpdateControls(false);
    return true;
}

void PopupLabelOptions::DoPopupLabelWidth() {
    PopupLabelWidth popup(this);
    popup.Width(editedWidth_);
    // The new width stays in editedWidth_ until OK; cancelling the width popup keeps the old one.
    if (popup.DoModal() == IDOK) editedWidth_ = popup.Width();
}

void PopupLabelOptions::OnOK() {
    // The popup stays open if the input is not valid, the person cancels the question or the
    // change cannot be made.
    if (ApplyChanges()) OVDialog::OnOK();
}

// Decides whether the objects fit a label of the given size in model units, and asks the person
// when they do not.
PopupLabelOptions::Fit PopupLabelOptions::AskToFit(const CSize& size) {
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    // On the home page no question is asked.
    if (main && main->OnHomePage()) return Fit::Fits;
    // Where the objects lie, not only how large they are: objects that lie
    // off the new label are to be brought onto it.
    const CRect bounds = RBSupport::GetAllObjectBounds();
    CRect inside;
    inside.IntersectRect(bounds, CRect(CPoint(0, 0), size));
    // The overlap equals the bounds just when they lie wholly on the label. On a label 400 wide,
    // objects from 350 to 450 overlap it from 350 to 400, so the question is asked.
    if (inside == bounds) return Fit::Fits;
    CString title, text;
    title.LoadString(kDoesNotFitTitle);
    text.LoadString(kDoesNotFitText);
    OVErrorMsgDlg ask(this, title, text, kAdjustCaption, kCancelCaption, 0, OVErrorMsgDlg::kYesNo,
                      OVErrorMsgDlg::eIconWarning);
    return ask.DoModal() == IDNO ? Fit::Cancel : Fit::Adjust;
}

bool PopupLabelOptions::ApplyChanges() {
    VInterface* model = GetEditorVInterface();
    // UpdateData checks the typed length and copies it to editedLength_, so it must come before
    // that value is used.
    if (!UpdateData(TRUE) || !model) return false;

    // The page across the supply, whichever way the label is turned: its
    // length would make the media as wide as the page is long, and the
    // label's width one of its own.
    float pageWidth = 0;
    model->GetPrinterPageSize(&pageWidth, nullptr);
    const bool portrait = portrait_.Checked();
    const bool fixed = fixed_.Checked();
    const float scale = ovdialogs::DisplayScale();
    // Both sides are in display units. A width equal to the page across the supply, within the
    // tolerance, is not a custom width.
    const bool widthMatch =
        VInterface::AreEqual(editedWidth_, RBSupport::CalcCrossWebPageSize() * scale, RBSupport::EqualTol()) != 0;
    const float length = editedLength_ / scale;
    const float width = editedWidth_ / scale;

    // An auto-sized label is tested against the model's default for unlimited length, not against
    // the number left in the field.
    const long along = model->InchToLog(fixed ? length : model->GetPrinterUnlimitedSizeDefault(1));
    const long across = model->InchToLog(width);
    // In landscape the length lies sideways: 400 across and 600 along is 400 by 600 in portrait
    // and 600 by 400 in landscape.
    const Fit fit = AskToFit(portrait ? CSize(across, along) : CSize(along, across));
    // Nothing in the model has been changed yet, so there is nothing to restore.
    if (fit == Fit::Cancel) return false;

    // Taken before the change for the restoring branch below. The selection is kept as ids and
    // looked up again afterwards, so no object pointer has to survive the change.
    const BOOL printerPortrait = model->IsPrinterPortrait();
    const BOOL modified = model->IsDocumentModified();
    const std::vector<int> selected = model->GetSelectedObjectIds();
    const RBSupport::ViewPlace place = RBSupport::GetViewPlace();

    // One step of the label's, so that it can all be taken back when Adjust
    // cannot fit a barcode.
    const bool applied = ovdialogs::ChangeLabelAndFit(this, *model, fit == Fit::Adjust, [&] {
        if (portrait != (portraitOnOpening_ != 0)) {
            model->SetPrinterOrient(portrait);
            model->SetLabelOrientation(portrait, 0, nullptr);
            model->OnPrinterChange(2, 1);
        }
        ovdialogs::SetLabelAndPageSize(*model, fixed, widthMatch, pageWidth, width, length, labelDataWord_);
        InvalidateLabelView(*model);
        if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd())
            main->DoSupplyChange(true, true, length, fixed, width, !widthMatch, true);
        // Set a second time after DoSupplyChange, so that the label ends with the chosen size
        // whatever the supply change did to it.
        ovdialogs::SetLabelAndPageSize(*model, fixed, widthMatch, pageWidth, width, length, labelDataWord_);
        model->OnPrinterChange(1, 1);
        InvalidateLabelView(*model);
    });
    if (applied) {
        // Kept for new labels once the change stands; nothing above reads
        // them.
        OVSettings& settings = *OrviaSettings();
        // The settings take length and width without the display scale, as the model does.
        settings.NewLabelPortrait = portrait;
        settings.NewLabelFixedLength = fixed;
        settings.NewLabelCustomWidth = !widthMatch;
        settings.NewLabelLength = length;
        settings.NewLabelWidth = width;
        NewLabelSettings().Save();
    } else {
        // Back in the popup, the label as it was: size, objects, turn and
        // selection, and the view where the person left it.
        model->SetPrinterOrient(printerPortrait);
        model->OnPrinterChange(1, 1);
        // Comes after the printer calls, so that a modified mark they may set does not stay on a
        // label that has not changed.
        model->SetModifiedFlag(modified);
        for (int id : selected) model->Select(model->GetObjectFromId(id), 1);
        RBSupport::SetViewPlace(place);
        InvalidateLabelView(*model);
    }
    // Needed on both paths, as the label may have been resized and put back.
    model->RefreshView(0, 0);
    model->AdjustScrollSizes();
    // A label of a new size is shown whole, whatever zoom showed the old.
    if (applied) RBSupport::ZoomAll();
    return applied;
}
