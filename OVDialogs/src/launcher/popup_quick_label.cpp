/*
 * Asks for a quick label's id on a keypad and has the editor open the matching label file. The
 * constructor works out the template folder from the label type and the US or UK set, and puts it
 * in the shared settings. OnOK searches that folder, and the quick-label browser reads the same
 * setting. Opening and browsing are posted to the editor's main window as commands, while the
 * popup itself only closes.
 */
#include "ovdialogs/popup_quick_label.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_file.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/quick_label_files.h"
#include "ovdialogs/quick_label_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "renderbase/vinterface.h"
#include "launcher/editor_hand_over.h"
#include "objects/label_support.h"

IMPLEMENT_DYNAMIC(PopupQuickLabel, OVDialog)

BEGIN_MESSAGE_MAP(PopupQuickLabel, OVDialog)
ON_EN_CHANGE(PopupQuickLabel::kLabelIdId, &PopupQuickLabel::OnChangeEditLabelId)
END_MESSAGE_MAP()

CString PopupQuickLabel::savedAppDir;
// Static, like the folder before it, so the keypad can reopen for the label type it last served.
CString PopupQuickLabel::savedDocTypePath;

namespace {

constexpr UINT kDigitNormal = 5001, kDigitDown = 5002, kDigitDisabled = 5003;
constexpr UINT kWideNormal = 5007, kWideDown = 5008, kWideDisabled = 5009;
constexpr int kLabelSetGroup = 0;
constexpr UINT kInvalidDataTitle = 9218;
constexpr int kOpenLabel = 3;
// Makes the editor open the thumbnail browser, whose back button leads to this keypad again.
constexpr int kBrowseQuickLabel = 18;

void SetFaces(OVThreeStateButton& button, UINT normal, UINT down, UINT disabled) {
    button.ImageNormal(normal);
    button.ImageDown(down);
    button.ImageDisabled(disabled);
}

}  // namespace

// The order matters: the saved paths feed the first folder lookup, which tells whether both
// English sets exist. The settings need that answer, and the stored choice of set must be known
// before the template folder is chosen.
PopupQuickLabel::PopupQuickLabel(const CString& appDir, const CString& docTypePath, CWnd* parent)
    : OVDialog(kTemplateId, parent) {
    // An empty argument keeps the value from an earlier popup.
    if (!appDir.IsEmpty()) savedAppDir = appDir;
    if (!docTypePath.IsEmpty()) savedDocTypePath = docTypePath;
    const quicklabel::Folders folders = quicklabel::FindFolders(savedAppDir, savedDocTypePath, CString(), CString(), true);
    bothEnglishSets_ = folders.bothEnglishSets;
    VInterface* model = GetEditorVInterface();
    // Without an editor model the unit of measure passed is 0.
    settings_ = std::make_unique<QuickLabelSettings>(model ? model->GetDocumentSettings()->GetUofM() : 0,
                                                     bothEnglishSets_);
    useUSEnglish_ = settings_->GetUseUSEnglish() != 0;
    SetCurrentTemplateDir();
}

PopupQuickLabel::~PopupQuickLabel() = default;

int PopupQuickLabel::QuickLabelOpenCommand() { return kOpenLabel; }

CString PopupQuickLabel::TemplateFolder() { return OrviaSettings()->QuickLabelTemplateFolder; }

// Must run again whenever useUSEnglish_ changes, since the folder and the visibility of the set
// choice both depend on it. The result goes into the settings shared with PopupBrowseQuickLabel.
void PopupQuickLabel::SetCurrentTemplateDir() {
    OVSettings* settings = OrviaSettings();
    const quicklabel::Folders folders = quicklabel::FindFolders(
        savedAppDir, savedDocTypePath, settings->GetUntranslatedLanguage(), settings->LanguagePrefix(), useUSEnglish_);
    showLabelSet_ = folders.showLabelSet;
    settings->QuickLabelTemplateFolder = folders.templates;
}

void PopupQuickLabel::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kCaptionId, caption_);
    DDX_Control(dx, kLabelIdId, labelId_);
    // The ten digit controls need consecutive ids, in the order 1 to 9 and then 0.
    for (int i = 0; i < 10; ++i) DDX_Control(dx, kFirstDigitId + i, digits_[i]);
    DDX_Control(dx, kClearId, clear_);
    DDX_Control(dx, kBrowseId, browse_);
    DDX_Control(dx, kHintId, hint_);
    DDX_Control(dx, kLabelSetId, labelSet_);
    DDX_Control(dx, kUSId, us_);
    DDX_Control(dx, kUKId, uk_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupQuickLabel::OnInitDialog() {
    OVDialog::OnInitDialog();
    for (int i = 0; i < 10; ++i) {
        SetFaces(digits_[i], kDigitNormal, kDigitDown, kDigitDisabled);
        // Each key carries its character: index 0 gives '1', index 8 gives '9' and index 9 gives
        // '0'.
        digits_[i].UserValue(i < 9 ? u'1' + i : u'0');
        digits_[i].ButtonDownHandler(&BtnHandler, this);
    }
    SetFaces(browse_, kWideNormal, kWideDown, kWideDisabled);
    browse_.BottomJustified(false);
    browse_.ButtonDownHandler(&BtnHandler, this);
    SetFaces(clear_, kWideNormal, kWideDown, kWideDisabled);
    clear_.ButtonDownHandler(&BtnHandler, this);
    for (OVRadioButton* radio : {&us_, &uk_}) {
        radio->ButtonDownHandler(&BtnHandler, this);
        // Both radio buttons share one group, as US and UK are alternatives.
        radio->GroupID(kLabelSetGroup);
    }
    labelId_.SetWindowText(id_);
    // An id already there is selected whole, so the first digit replaces it instead of being
    // appended.
    if (!id_.IsEmpty()) labelId_.SetSel(0, -1);
    ok_.EnableWindow(!id_.IsEmpty());
    UpdateControls(true);
    return TRUE;
}

// The label set choice is shown only when the last folder lookup asked for it.
void PopupQuickLabel::UpdateControls(bool) {
    us_.Checked(useUSEnglish_, false);
    uk_.Checked(!useUSEnglish_, false);
    labelSet_.Visible(showLabelSet_);
    us_.Visible(showLabelSet_);
    uk_.Visible(showLabelSet_);
}

// Keeps OK disabled while the field is empty, so an empty id cannot be confirmed by that button.
void PopupQuickLabel::OnChangeEditLabelId() {
    CString text;
    labelId_.GetWindowText(text);
    ok_.EnableWindow(!text.IsEmpty());
}

// Clear and browse are tested before the cast because they are three-state buttons as well, and
// would otherwise enter their user value as a digit.
void PopupQuickLabel::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupQuickLabel*>(user);
    if (!popup) return;
    if (button == &popup->clear_) {
        popup->labelId_.SetWindowText(CString());
        popup->labelId_.SetFocus();
    } else if (button == &popup->browse_) {
        ovdialogs::PostApplicationCommand(kBrowseQuickLabel, CString());
        popup->EndDialog(IDCANCEL);
    } else if (button == &popup->us_ || button == &popup->uk_) {
        // Reads the resulting state of the US button, so one branch serves both radio buttons. The
        // choice is stored before the folder is looked up again.
        popup->useUSEnglish_ = popup->us_.Checked();
        popup->settings_->SetUseUSEnglish(popup->useUSEnglish_ ? 1 : 0);
        popup->SetCurrentTemplateDir();
        popup->UpdateControls(true);
    } else if (auto* key = dynamic_cast<OVThreeStateButton*>(button)) {
        popup->AddNumber(CString(char16_t(key->UserValue())));
    }
}

// Replaces the selected text, or inserts at the caret when nothing is selected. With 1234,
// characters 1 to 3 selected and the digit 9, the text becomes 194 and the caret goes to position
// 2.
void PopupQuickLabel::AddNumber(const CString& digit) {
    CString text;
    labelId_.GetWindowText(text);
    int start = 0, end = 0;
    labelId_.GetSel(start, end);
    labelId_.SetWindowText(text.Left(start) + digit + text.Mid(end));
    labelId_.SetFocus();
    // Setting the whole text loses the caret position, so it is put back just behind the new
    // digit.
    labelId_.SetSel(start + 1, start + 1);
}

void PopupQuickLabel::OnOK() {
    labelId_.GetWindowText(id_);
    // An id that yields no file name leaves the path empty and ends in the same error as a file
    // that is not found.
    const std::optional<CString> name = quicklabel::FileNameForId(id_, OrviaSettings()->TemplateExtension);
    const CString path = name ? CCeFileFind::RecursiveFind(TemplateFolder(), *name) : CString();
    if (path.IsEmpty()) {
        DisplayBadIDError();
        return;
    }
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    CString file = path;
    // If the check refuses the label, the popup stays open with the id still entered.
    if (main && !main->VerifyQuickLabelMismatch(this, &file)) return;
    ovdialogs::PostApplicationCommand(kOpenLabel, path);
    EndDialog(IDOK);
}

// Returns the focus to the id field with the caret at its start and nothing selected, so the id
// can be corrected.
void PopupQuickLabel::DisplayBadIDError() {
    OVErrorMsgDlg(this, kInvalidDataTitle, kNotFoundText, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconStop).DoModal();
    labelId_.SetFocus();
    labelId_.SetSel(0, 0);
}
