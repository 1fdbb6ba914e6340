/*
 * Holds the system setup page, the text defaults popup it opens and a separate popup for look
 * settings. The setup page keeps no values: each button runs another popup modally, and only an
 * accepted language change closes the page itself. The other two load their controls from the
 * model or the shared settings in UpdateControls and write them back in OnOK, so Cancel changes
 * nothing. Accepted text defaults are also applied to a text already on the label, and accepted
 * look settings reset the editor window's zoom and move tools.
 */
#include "ovdialogs/popup_setup_layoutdesk.h"

#include "app/cdata_exchange.h"
#include "objects/label_support.h"
#include "objects/button_faces.h"
#include "app/cwin_app.h"
#include "hostlayer/ce_network_controller.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/popup_language_clock.h"
#include "oveditor/popup_printing_setup.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/popup_under_construction.h"
#include "ovdialogs/popup_barcode_defaults.h"
#include "ovdialogs/popup_setup_network.h"
#include "renderbase/vinterface.h"

namespace {

// Runs a popup of the set-up page with the page as parent; its result.
template <class Popup>
INT_PTR RunPopup(CWnd* parent) {
    // The popup lives on the stack for the length of its modal run, so anything the caller needs
    // has to come through the returned result.
    Popup popup(parent);
    return popup.DoModal();
}

constexpr int kUnitsGroup = 0;
constexpr int kJustificationGroup = 1;
// It can share the number 1 with the justification group because the two belong to different
// dialogs.
constexpr int kListStyleGroup = 1;

}  // namespace

// --- System Setup ---

IMPLEMENT_DYNAMIC(PopupSetupLayoutdesk, OVDialog)

PopupSetupLayoutdesk::PopupSetupLayoutdesk(CWnd* parent) : OVDialog(kTemplateId, parent) {}

PopupSetupLayoutdesk::~PopupSetupLayoutdesk() = default;

void PopupSetupLayoutdesk::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    // No OK control is bound, as the page has no values of its own to confirm.
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kClockId, clock_);
    DDX_Control(dx, kLocalizationId, localization_);
    DDX_Control(dx, kTextDefaultsId, textDefaults_);
    DDX_Control(dx, kBarcodeDefaultsId, barcodeDefaults_);
    DDX_Control(dx, kPrintingId, printing_);
    DDX_Control(dx, kNetworkId, network_);
    DDX_Control(dx, kClockTextId, clockText_);
    DDX_Control(dx, kLocalizationTextId, localizationText_);
    DDX_Control(dx, kTextDefaultsTextId, textDefaultsText_);
    DDX_Control(dx, kBarcodeDefaultsTextId, barcodeDefaultsText_);
    DDX_Control(dx, kPrintingTextId, printingText_);
    DDX_Control(dx, kNetworkTextId, networkText_);
}

BOOL PopupSetupLayoutdesk::OnInitDialog() {
    OVDialog::OnInitDialog();
    for (OVThreeStateButton* tool :
         {&clock_, &localization_, &textDefaults_, &barcodeDefaults_, &printing_, &network_}) {
        ovdialogs::SetImages(*tool, {5256, 5257, 5255});
        tool->ButtonDownHandler(&BtnHandler, this);
    }
    const bool network = CENetworkController::HasNetworkConfiguration();
    // The button and its caption are separate controls and have to be hidden together.
    network_.Visible(network);
    networkText_.Visible(network);
    UpdateControls(false);
    return TRUE;
}

void PopupSetupLayoutdesk::BtnHandler(CEThreeStateButton* button, void* user) {
    if (auto* popup = static_cast<PopupSetupLayoutdesk*>(user)) popup->DoButton(button);
}

// Picks the popup by the address of the button. The popups' results are dropped except for that of
// the localization, which ends this page with IDOK when accepted.
void PopupSetupLayoutdesk::DoButton(CEThreeStateButton* button) {
    if (button == &clock_) {
        RunPopup<PopupSetupClock>(this);
    } else if (button == &localization_) {
        // The caller rebuilds its screen in the new language.
        if (RunPopup<PopupSetupLocalization>(this) == IDOK) EndDialog(IDOK);
    } else if (button == &textDefaults_) {
        RunPopup<PopupSetupTextDefaults>(this);
    } else if (button == &barcodeDefaults_) {
        RunPopup<PopupSetupBarcodeDefaults>(this);
    } else if (button == &printing_) {
        RunPopup<PopupSetupPrinting>(this);
    } else if (button == &network_) {
        RunPopup<PopupSetupNetwork>(this);
    } else {
        // A button that is wired to BtnHandler but has no branch above ends up here.
        RunPopup<PopupUnderConstruction>(this);
    }
}

// --- Text Defaults ---

IMPLEMENT_DYNAMIC(PopupSetupTextDefaults, OVDialog)

PopupSetupTextDefaults::PopupSetupTextDefaults(CWnd* parent)
    : OVDialog(kTemplateId, parent), fontList_(kFontListId, false) {}

PopupSetupTextDefaults::~PopupSetupTextDefaults() = default;

void PopupSetupTextDefaults::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kFontCaptionId, fontCaption_);
    DDX_Control(dx, kPointsId, points_);
    DDX_Control(dx, kInchesId, inches_);
    DDX_Control(dx, kMillimetersId, millimeters_);
    DDX_Control(dx, kBoldId, bold_);
    DDX_Control(dx, kAllCapsId, allCaps_);
    DDX_Control(dx, kLeftId, left_);
    DDX_Control(dx, kCenterId, center_);
    DDX_Control(dx, kRightId, right_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kUnitsBoxId, unitsBox_);
    DDX_Control(dx, kSettingsBoxId, settingsBox_);
    DDX_Control(dx, kJustificationBoxId, justificationBox_);
    DDX_Control(dx, kFontListId, fontList_);
}

BOOL PopupSetupTextDefaults::OnInitDialog() {
    OVDialog::OnInitDialog();
    int unit = 0;
    // The order gives points 0, inches 1 and millimeters 2, the numbers exchanged with RBSupport
    // as the current text units; a new unit must not shift them.
    for (OVRadioButton* radio : {&points_, &inches_, &millimeters_}) {
        radio->GroupID(kUnitsGroup);
        radio->UserValue(unit++);
    }
    const struct {
        OVRadioButton* radio;
        ovdialogs::Images images;
    } justifications[] = {{&left_, {3066, 3067, 3068}}, {&center_, {3063, 3064, 3065}}, {&right_, {3069, 3070, 3071}}};
    // Left is 0, center 1 and right 2, which are the numbers the model gets as its default
    // justification.
    int justification = 0;
    for (const auto& j : justifications) {
        j.radio->GroupID(kJustificationGroup);
        j.radio->UserValue(justification++);
        ovdialogs::SetImages(*j.radio, j.images);
    }
    UpdateControls(false);
    return TRUE;
}

void PopupSetupTextDefaults::UpdateControls(bool) {
    VInterface* model = GetEditorVInterface();
    // Without a model the controls stay as the dialog created them.
    if (!model) return;
    // The group is addressed through its first radio, and OnOK reads the choice back the same way.
    left_.CheckUserValue(model->GetDefaultJustification());
    fontList_.SelectedString(model->GetDefaultFontName());
    points_.CheckUserValue(RBSupport::GetCurrentTextUnits());
    // The default text settings keep the size of new texts and whether
    // they are all capitals; whether they are bold is the label model's.
    int size = 0, allCaps = 0;
    RBSupport::GetDefaultTextSettings(size, allCaps);
    bold_.Checked(model->GetDefaultTextBold() != 0, false);
    allCaps_.Checked(allCaps != 0, false);
}

void PopupSetupTextDefaults::OnOK() {
    VInterface* model = GetEditorVInterface();
    // Without a model nothing is stored, and the popup still closes.
    if (model) {
        model->SetDefaultJustification(left_.CheckedUserValue());
        RBSupport::SetCurrentTextUnits(points_.CheckedUserValue());
        int size = 0, caps = 0;
        // The size cannot be edited here, but it is stored in one call with the capitals. It is
        // read first so that it is written back unchanged and not as 0.
        RBSupport::GetDefaultTextSettings(size, caps);
        RBSupport::SetDefaultTextSettings(size, allCaps_.Checked() ? 1 : 0);
        model->SetDefaultTextBold(bold_.Checked());
        ApplyToCurrentText(bold_.Checked(), allCaps_.Checked());
        ApplyDefaultFont();
        // Saving comes after all the setters, so that the saved preferences include the font
        // chosen in ApplyDefaultFont.
        model->SaveOrviaSavedPreferences(OrviaSettings()->StoreFolder);
    }
    OVDialog::OnOK();
}

// Shows the new defaults on a text that already exists: the selected one, or with no selection the
// first one on the home page. The caller has checked that there is a model, and it is not checked
// again here.
void PopupSetupTextDefaults::ApplyToCurrentText(bool bold, bool allCaps) {
    VInterface* model = GetEditorVInterface();
    VInterfaceTextProperties* text = model->GetVInterfaceTextProperties();
    if (model->GetSelectionCount() == 0) {
        // The home page's first text shows what new texts look like.
        OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
        VDrawObj* first = model->GetFirstLabelObject();
        // Away from the home page an unselected text is left alone, so new defaults do not alter a
        // label the person is working on.
        if (!main || !main->OnHomePage() || !first) return;
        CString characters = text->GetText(0, first);
        if (allCaps) {
            characters.MakeUpper();
        } else {
            // Everything is lowered first and then the first letter raised, so "NEW TEXT" becomes
            // "New text". An empty text is passed on as it is.
            characters.MakeLower();
            if (!characters.IsEmpty()) characters = characters.Left(1).MakeUpper() + characters.Mid(1);
        }
        text->SetText(0, first, characters);
        text->SetTextFontBold(0, first, bold, 0);
        return;
    }
    VDrawObj* selected = model->GetSelectedObjects();
    // A selection that starts with another type of object is left untouched.
    if (!selected || model->GetObjectType(selected) != kTextObjectType) return;
    // The weight is set before the case is considered, so a text whose case may not change still
    // becomes bold or regular.
    text->SetTextFontBold(2, nullptr, bold, 0);
    text->DoTextRecalc(2, nullptr);
    // From here on the characters themselves are rewritten, which some texts do not allow.
    if (!selected->TextCaseCanChange()) return;
    CString characters = text->GetText(2, nullptr);
    if (allCaps)
        characters.MakeUpper();
    else
        characters.MakeLower();
    text->SetText(2, nullptr, characters);
}

void PopupSetupTextDefaults::ApplyDefaultFont() {
    // A face from the language file is taken as it stands; otherwise a face
    // the system does not have leaves the default as it was.
    const CString chosen = fontList_.SelectedString();
    if (fontList_.FromLanguageFile()) {
        // An empty choice keeps the present default font.
        if (!chosen.IsEmpty()) GetEditorVInterface()->SetDefaultFontName(chosen);
        return;
    }
    // The name stored is the one in the font record that was found, not the string from the list.
    if (const LOGFONT* font = fontList_.LogFontFromFaceName(chosen))
        GetEditorVInterface()->SetDefaultFontName(CString(font->lfFaceName));
}

// --- Setup (look settings) ---

IMPLEMENT_DYNAMIC(PopupTestSettings, OVDialog)

PopupTestSettings::PopupTestSettings(CWnd* parent) : OVDialog(kTemplateId, parent) {}

PopupTestSettings::~PopupTestSettings() = default;

void PopupTestSettings::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kDisableBackgroundId, disableBackground_);
    DDX_Control(dx, kRadioButtonsId, radioButtons_);
    DDX_Control(dx, kStandardId, standard_);
    DDX_Control(dx, kPushButtonsId, pushButtons_);
    DDX_Control(dx, kListBoxesBoxId, listBoxesBox_);
}

// The three list style radios share their images and differ in the user value, which is what
// ListBoxStyle stores.
void PopupTestSettings::SetupRadioButton(OVThreeStateRadioButton& radio, int groupId, int userValue) {
    ovdialogs::SetImages(radio, {5004, 5005, 5006});
    radio.GroupID(groupId);
    radio.UserValue(userValue);
}

BOOL PopupTestSettings::OnInitDialog() {
    OVDialog::OnInitDialog();
    // Standard is 0, radio buttons 1 and push buttons 2. Settings already saved hold these
    // numbers, so they have to stay as they are.
    SetupRadioButton(standard_, kListStyleGroup, 0);
    SetupRadioButton(radioButtons_, kListStyleGroup, 1);
    SetupRadioButton(pushButtons_, kListStyleGroup, 2);
    UpdateControls(false);
    return TRUE;
}

void PopupTestSettings::UpdateControls(bool) {
    const OVSettings& settings = *OrviaSettings();
    disableBackground_.Checked(settings.DisablePopupBackground, false);
    // Reached through standard_, but it checks whichever radio of the group has the stored value.
    standard_.CheckUserValue(settings.ListBoxStyle);
}

void PopupTestSettings::OnOK() {
    OVSettings& settings = *OrviaSettings();
    // Written straight into the shared settings object, so the new look is in place before the
    // main window is updated below, and is kept even if there is no main window.
    settings.DisablePopupBackground = disableBackground_.Checked();
    settings.ListBoxStyle = standard_.CheckedUserValue();
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) {
        // The label area can be missing while the main window exists, so it is tested on its own.
        if (OVContainerLabel* labelArea = main->LabelArea()) labelArea->ResetZoomScrollPositions();
        main->MoveSizeOn(false);
        main->ZoomScrollButtonIsCurrentlyPressed(false);
        main->ZoomScrollVisible(true);
        // Comes after the tools have been reset, so that the update works from their new state.
        main->UpdateControls(false);
    }
    OVDialog::OnOK();
}
