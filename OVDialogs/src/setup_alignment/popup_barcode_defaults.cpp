/*
 * Edits the defaults for new barcodes in record_, a working copy of the stored preferences.
 * OnInitDialog reads the record, each control handler writes its one change into it, and
 * UpdateControls then redraws the controls from the record, so the record and not the controls
 * holds the truth. The symbology decides which controls are visible. OnOK is the one place that
 * stores the record, which leaves the preferences alone when the popup is cancelled.
 */
#include "ovdialogs/popup_barcode_defaults.h"

#include "app/cdata_exchange.h"
#include "objects/button_faces.h"
#include "ovdialogs/popup_barcode_density.h"

namespace {

constexpr int kRatioGroup = 0;
constexpr int kReadableGroup = 1;
// Symbologies with choices of their own.
constexpr int kCode128Auto = 8;
constexpr int kInterleaved2of5 = 7;
constexpr int kUpcA = 1;
constexpr int kEanJan13 = 3;

}  // namespace

IMPLEMENT_DYNAMIC(PopupSetupBarcodeDefaults, OVDialog)

PopupSetupBarcodeDefaults::PopupSetupBarcodeDefaults(CWnd* parent)
    : OVDialog(kTemplateId, parent), symbologies_(kSymbologyListId) {}

PopupSetupBarcodeDefaults::~PopupSetupBarcodeDefaults() = default;

void PopupSetupBarcodeDefaults::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kSymbologyCaptionId, symbologyCaption_);
    DDX_Control(dx, kSymbologyListId, symbologies_);
    DDX_Control(dx, kRatioBoxId, ratioBox_);
    DDX_Control(dx, kRatio2Id, ratio2_);
    DDX_Control(dx, kRatio25Id, ratio25_);
    DDX_Control(dx, kRatio3Id, ratio3_);
    DDX_Control(dx, kDensityId, density_);
    DDX_Control(dx, kReadableBoxId, readableBox_);
    DDX_Control(dx, kNoReadableId, noReadable_);
    DDX_Control(dx, kReadableAboveId, readableAbove_);
    DDX_Control(dx, kReadableBelowId, readableBelow_);
    DDX_Control(dx, kCheckCharId, checkChar_);
    DDX_Control(dx, kReadableCheckCharId, readableCheckChar_);
    DDX_Control(dx, kReadableStartStopId, readableStartStop_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupSetupBarcodeDefaults::OnInitDialog() {
    OVDialog::OnInitDialog();
    int value = 0;
    // The user values 0, 1 and 2 follow the order of this list and are what the record holds as
    // its ratio, so reordering the radios would change the meaning of stored preferences.
    for (OVThreeStateRadioButton* ratio : {&ratio2_, &ratio25_, &ratio3_}) {
        ovdialogs::SetImages(*ratio, {5001, 5002, 5003});
        ratio->GroupID(kRatioGroup);
        ratio->UserValue(value++);
    }
    ovdialogs::SetImages(density_, {5007, 5008, 5009});
    const struct {
        OVThreeStateRadioButton* radio;
        ovdialogs::Images images;
    } positions[] = {{&noReadable_, {3237, 3236, 3235}}, {&readableAbove_, {3243, 3242, 3241}},
                     {&readableBelow_, {3240, 3239, 3238}}};
    // Counting starts again for the second group: 0 is no readable text, 1 above and 2 below the
    // bars.
    value = 0;
    for (const auto& p : positions) {
        ovdialogs::SetImages(*p.radio, p.images);
        p.radio->GroupID(kReadableGroup);
        p.radio->UserValue(value++);
    }
    // All ten buttons share one handler; DoButton tells them apart by address.
    for (CEThreeStateButton* button : std::initializer_list<CEThreeStateButton*>{
             &ratio2_, &ratio25_, &ratio3_, &density_, &noReadable_, &readableAbove_, &readableBelow_, &checkChar_,
             &readableCheckChar_, &readableStartStop_})
        button->ButtonDownHandler(&BtnHandler, this);
    symbologies_.SelectionHandler(&SymbologySelHandler, this);

    // The record has to be read before UpdateControls, which takes what it shows from it.
    record_.ReadPreferenceData();
    UpdateControls(false);
    return TRUE;
}

// Works in layers: first the checked states from the record, then visibility by kind of symbology,
// then the exceptions of single symbologies. Later steps override earlier ones, so their order
// matters.
void PopupSetupBarcodeDefaults::UpdateControls(bool) {
    symbologies_.Symbology(record_.Symbology());
    // A group is addressed through its first radio, here with the value to check and in DoButton
    // to read the checked value back.
    ratio2_.CheckUserValue(record_.IntRatio());
    noReadable_.CheckUserValue(record_.HumanReadableType());

    checkChar_.Checked(record_.CheckCharON() != 0, false);
    // Showing the check character as text makes sense only if there is one, so this box depends on
    // the one above.
    readableCheckChar_.Enabled(record_.CheckCharON() != 0);
    if (record_.CheckCharON()) readableCheckChar_.Checked(record_.HRCheckCharON() != 0, false);
    readableStartStop_.Checked(record_.HRStartStopCharON() != 0, false);

    const int id = record_.SymbologyID();
    const bool linear = !record_.Is2DSymbology();
    for (CEControl* control : std::initializer_list<CEControl*>{&checkChar_, &readableCheckChar_, &readableStartStop_,
                                                                 &readableBox_, &noReadable_, &readableAbove_,
                                                                 &readableBelow_})
        control->Visible(linear);
    // The ratio choice is hidden for Code 128 as well as for 2D symbologies.
    for (CEControl* control : std::initializer_list<CEControl*>{&ratioBox_, &ratio2_, &ratio25_, &ratio3_})
        control->Visible(linear && id != kCode128Auto);
    density_.Visible(true);

    // The boxes a symbology does not have show unchecked (and hidden); the
    // record keeps its flags until the user touches a box.
    auto without = [](std::initializer_list<OVCheckBox*> boxes, bool hide) {
        for (OVCheckBox* box : boxes) {
            box->Checked(false, false);
            if (hide) box->Visible(false);
        }
    };
    // For a 2D symbology the loop above has already hidden the boxes, so they are just unchecked.
    // For the linear ones below, that loop has made them visible, and they must be hidden again
    // here.
    if (!linear)
        without({&checkChar_, &readableCheckChar_, &readableStartStop_}, false);
    else if (id == kUpcA || id == kEanJan13 || id == kCode128Auto)
        without({&checkChar_, &readableCheckChar_, &readableStartStop_}, true);
    else if (id == kInterleaved2of5)
        without({&readableStartStop_}, true);
}

void PopupSetupBarcodeDefaults::BtnHandler(CEThreeStateButton* button, void* user) {
    if (auto* popup = static_cast<PopupSetupBarcodeDefaults*>(user)) popup->DoButton(button);
}

// Carries the pressed control's state into the record and then redraws from it, which also settles
// controls that depend on the one pressed.
void PopupSetupBarcodeDefaults::DoButton(CEThreeStateButton* button) {
    if (button == &ratio2_ || button == &ratio25_ || button == &ratio3_) {
        record_.IntRatio(ratio2_.CheckedUserValue());
    } else if (button == &noReadable_ || button == &readableAbove_ || button == &readableBelow_) {
        record_.HumanReadableType(noReadable_.CheckedUserValue());
    } else if (button == &checkChar_) {
        record_.CheckCharON(checkChar_.Checked() ? 1 : 0);
        // Switching the check character off clears its readable flag too. Switching it on again
        // does not bring that flag back; the user has to tick it anew.
        if (!checkChar_.Checked()) record_.HRCheckCharON(0);
    } else if (button == &readableCheckChar_) {
        record_.HRCheckCharON(readableCheckChar_.Checked() ? 1 : 0);
    } else if (button == &readableStartStop_) {
        record_.HRStartStopCharON(readableStartStop_.Checked() ? 1 : 0);
    } else if (button == &density_) {
        PopupBarcodeDensity popup(this);
        // The density popup starts from the current X dimension, and its value is taken over on OK
        // alone.
        popup.Density(record_.XDimension());
        if (popup.DoModal() == IDOK) record_.XDimension(popup.Density());
    }
    UpdateControls(false);
}

void PopupSetupBarcodeDefaults::SymbologySelHandler(OVSymbologiesList* list, void* user) {
    auto* popup = static_cast<PopupSetupBarcodeDefaults*>(user);
    if (!popup || list != &popup->symbologies_) return;
    // Both values must be kept together: UpdateControls selects the list entry by Symbology but
    // chooses the visible controls by SymbologyID.
    popup->record_.Symbology(list->Symbology());
    popup->record_.SymbologyID(list->SelectedID());
    popup->UpdateControls(false);
}

void PopupSetupBarcodeDefaults::OnOK() {
    record_.StorePreferenceData();
    OVDialog::OnOK();
}
