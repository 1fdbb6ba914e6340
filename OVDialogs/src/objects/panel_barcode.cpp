/*
 * Runs two panels for the selected barcode, one for its kind, size, bar ratio, density and colour,
 * the other for its readable text and check characters. Each keeps a record that UpdateControls
 * fills from the selected object and shows in the controls. A button press arrives in a static
 * BtnHandler, which changes the record or opens a popup, brings the result to the label and calls
 * UpdateControls again. The record reads and writes whichever object is selected, so a barcode
 * must be selected before the record is used. Sizing, density and the placing of new barcodes go
 * through the shared label functions.
 */
#include "ovdialogs/panel_barcode.h"

#include "app/cdata_exchange.h"
#include "button_faces.h"
#include "label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/popup_font.h"
#include "oveditor/popup_color_picker.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_barcode_density.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PanelBarcode, OVNavPanel)
IMPLEMENT_DYNAMIC(PanelBarcodeAdv, OVNavPanel)

namespace {

constexpr int kHelpHeader = 7049;
constexpr int kHelpBody = 7050;
constexpr int kRatioGroup = 1;
constexpr int kTextGroup = 2;
// Both panels test for this symbology: the first hides the ratio buttons for it, the second the
// check character and start/stop options.
constexpr int kCode128Auto = 8;
// The record's ratio is matched to a button within this distance: 2.5 checks the middle button
// alone, while 2.2 would check none.
constexpr double kRatioTolerance = 0.01;
// How far past the printable area an object may grow, in the label's units.
constexpr int kSizeTolerance = 8;

using ovdialogs::Images;
using ovdialogs::SetImages;

// Writes the record to the selected barcode between two view refreshes.
void WriteRecord(CBarcodeData& record) {
    VInterface* model = GetEditorVInterface();
    if (model) model->RefreshView(0, 2);
    record.UpdateSelectedObject(1);
    if (model) model->RefreshView(0, 2);
}

}  // namespace

// --- PanelBarcode ---

PanelBarcode::PanelBarcode(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId) {}

void PanelBarcode::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kChangeBarcodeId, changeBarcode_);
    DDX_Control(dx, kSizeCaptionId, sizeCaption_);
    DDX_Control(dx, kLargerId, larger_);
    DDX_Control(dx, kSmallerId, smaller_);
    DDX_Control(dx, kRatioCaptionId, ratioCaption_);
    DDX_Control(dx, kRatio2Id, ratio2_);
    DDX_Control(dx, kRatio25Id, ratio25_);
    DDX_Control(dx, kRatio3Id, ratio3_);
    DDX_Control(dx, kDensityId, density_);
    DDX_Control(dx, kColourId, colour_);
}

// Creates the barcode, selects it, fills it through a record and only then has it placed, because
// the fitting needs the size that the data and symbology give it. Returns null when there is no
// label model, when the object cannot be created or when the label has no room for it. The new
// object is left selected.
VDrawObj* PanelBarcode::CreateNewBarcodeObject(const CString& data, const CString& symbology, int symbologyId,
                                               const CRect& rect, bool showHandles) {
    VInterface* model = GetEditorVInterface();
    if (!model) return nullptr;
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    // Panel switching and handle creation are changed only for the time of the creation. Both old
    // values are put back at the end, on the failing paths too, so a return added in between would
    // have to restore them as well.
    const bool switching = main ? main->EnableControlPanelSwitchingOnSelection(false) : false;
    const BOOL preventHandles = model->GetPreventHandleCreation();
    model->SetPreventHandleCreation(!showHandles);
    // An empty rectangle means that the caller names no place: a default one is used to create the
    // object, and no touch point is passed on below, so the placing looks for the largest free
    // room. Otherwise the centre of the rectangle is the touch point.
    const CRect r = rect.IsRectEmpty() ? PanelObject::NewObjectRect(1.0, 1.0) : rect;
    VDrawObj* object = model->CreateNewObject(CBarcodeData::kBarcodeObjectType, r, model->GetNextFreeObjectId(), 0);
    if (object) {
        // The record has no pointer to the object; it works on the selection, so this must come
        // before the first read.
        model->SetSelectByObject(object, 0);
        CBarcodeData record;
        record.ReadSelectedObject();
        record.Text(data);
        record.Symbology(symbology);
        record.SymbologyID(symbologyId);
        // Asked after the new symbology is set, so that the answer is for the new kind and not for
        // the one the object was created with.
        record.AutoSizeON(record.Is2DSymbology() ? 1 : 0);
        record.UpdateSelectedObject(0);
        const std::optional<CPoint> touch = rect.IsRectEmpty() ? std::nullopt : std::optional(rect.CenterPoint());
        // Where no room is found the object has already been deleted from the label, so the
        // pointer must not be used or returned any more.
        if (!ovdialogs::PlaceNewObject(*model, *object, touch)) object = nullptr;
    }
    if (main) main->EnableControlPanelSwitchingOnSelection(switching);
    model->SetPreventHandleCreation(preventHandles);
    return object;
}

// A factor above 1 enlarges and one below 1 reduces; the step may stop short of the factor where
// the free room ends.
void PanelBarcode::ResizeBarcodeHeight(float factor) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    ovdialogs::StepSelectedSize(*model, factor);
    // The step changed the object in the model behind the record's back. Without this read a later
    // write of the record could put old values back.
    record_.ReadSelectedObject();
    model->RefreshView(0, 2);
    // The label's length on the status bar follows the barcode's new size.
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->UpdateControls(false);
}

void PanelBarcode::DoBarcodePopup() {
    PopupBarcodeData popup(ovdialogs::EditorMainWnd());
    popup.DataString(record_.Text());
    popup.Symbology(record_.Symbology());
    // Leaving the popup in any way but OK returns before the record or the label is touched.
    if (popup.DoModal() != IDOK) return;
    VInterface* model = GetEditorVInterface();
    if (model) model->RefreshView(0, 2);
    record_.Text(popup.DataString());
    record_.Symbology(popup.Symbology());
    // The name and the number of the symbology are set together, as other code here decides by the
    // number alone, such as which options are shown.
    record_.SymbologyID(popup.SymbologyID());
    popup.SaveBarcodeDatasourceToSelectedObject();
    record_.AutoSizeON(record_.Is2DSymbology() ? 1 : 0);
    record_.UpdateSelectedObject(1);
    if (model) model->RefreshView(0, 2);
}

BOOL PanelBarcode::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    HelpHeader(kHelpHeader);
    HelpBody(kHelpBody);
    NavButtonVisibility(true, true, true);
    const struct {
        CEThreeStateButton& button;
        Images images;
    } buttons[] = {{changeBarcode_, {3301, 3302, 3303}}, {larger_, {5201, 5202, 5203}},
                   {smaller_, {5204, 5205, 5206}},       {ratio2_, {5001, 5002, 5003}},
                   {ratio25_, {5001, 5002, 5003}},       {ratio3_, {5001, 5002, 5003}},
                   {density_, {5007, 5008, 5009}},       {colour_, {5264, 5262, 5259}}};
    // Each button passes this panel as the user pointer, which is how the static handler finds its
    // way back to the members. The panel must therefore outlive its buttons' callbacks.
    for (const auto& b : buttons) {
        SetImages(b.button, b.images);
        b.button.ButtonDownHandler(&BtnHandler, this);
    }
    larger_.AutoRepeat(true);
    smaller_.AutoRepeat(true);
    for (OVThreeStateRadioButton* ratio : {&ratio2_, &ratio25_, &ratio3_}) ratio->GroupID(kRatioGroup);
    UpdateControls(false);
    return TRUE;
}

// Reads the selected object afresh each time and ignores its argument, so the controls follow the
// label and not what was last pressed.
void PanelBarcode::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    record_.ReadSelectedObject();
    const bool twoD = record_.Is2DSymbology();
    // The wide-to-narrow ratio is offered only for symbologies that are neither two-dimensional
    // nor Code 128 Auto; for the others the buttons are hidden and their checks left alone.
    const bool ratios = record_.SymbologyID() != kCode128Auto && !twoD;
    ratioCaption_.Visible(ratios);
    const struct {
        OVThreeStateRadioButton& button;
        double ratio;
    } ratioButtons[] = {{ratio2_, 2.0}, {ratio25_, 2.5}, {ratio3_, 3.0}};
    for (const auto& r : ratioButtons) {
        r.button.Visible(ratios);
        if (ratios) r.button.Checked(VInterface::AreEqual(record_.Ratio(), r.ratio, kRatioTolerance) != 0, false);
    }
    sizeCaption_.Visible(!twoD);
    larger_.Visible(!twoD);
    smaller_.Visible(!twoD);
    VInterface* model = GetEditorVInterface();
    // The arrows are hidden for two-dimensional symbols, so whether a step would change anything
    // is worked out only for the others.
    if (!twoD) {
        // A cut barcode stops at the cutter's least size, any barcode at the
        // printable area; and neither arrow is offered where a press would
        // change nothing: bars at their least height, no free room left.
        const OVSettings& settings = *OrviaSettings();
        smaller_.Enabled(ovdialogs::SizeArrowOffered(RBSupport::CutObjectIsLargerThanMinimumCutSize(),
                                                     float(settings.BarcodeReduceFactor)));
        larger_.Enabled(ovdialogs::SizeArrowOffered(RBSupport::ObjectIsSmallerThanMaximumSize(kSizeTolerance, false),
                                                    float(settings.BarcodeEnlargeFactor)));
    }
    // Without a label model, or on a printer without spot colours, there is no colour to choose
    // and the button is hidden.
    colour_.Visible(model && model->IsPrinterSpotColor(nullptr));
}

// Tells the buttons apart by address. The record is read before anything else, so that a change of
// one setting is written back together with the object's present values for the rest.
void PanelBarcode::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelBarcode*>(user);
    if (!panel) return;
    CBarcodeData& record = panel->record_;
    record.ReadSelectedObject();
    const OVSettings& settings = *OrviaSettings();
    if (button == &panel->ratio2_ || button == &panel->ratio25_ || button == &panel->ratio3_) {
        // The enclosing test has let only the three ratio buttons through, so the last case can
        // only be the 3.0 button.
        record.Ratio(button == &panel->ratio2_ ? 2.0f : button == &panel->ratio25_ ? 2.5f : 3.0f);
        WriteRecord(record);
    } else if (button == &panel->larger_) {
        // The size arrows do not write the record: the resize works on the model itself and reads
        // the record again afterwards.
        panel->ResizeBarcodeHeight(float(settings.BarcodeEnlargeFactor));
    } else if (button == &panel->smaller_) {
        panel->ResizeBarcodeHeight(float(settings.BarcodeReduceFactor));
    } else if (button == &panel->changeBarcode_) {
        panel->DoBarcodePopup();
    } else if (button == &panel->density_) {
        PopupBarcodeDensity popup(ovdialogs::EditorMainWnd());
        // The popup starts from the present density. If that same value comes back,
        // SetSelectedBarcodeDensity returns at once and nothing is moved.
        popup.Density(record.XDimension());
        VInterface* model = GetEditorVInterface();
        if (popup.DoModal() != 0 && model)
            ovdialogs::SetSelectedBarcodeDensity(ovdialogs::EditorMainWnd(), *model, record, popup.Density());
        // This write keeps either outcome: an accepted density has been read back into the record,
        // and after a refused one the record still holds the old values.
        WriteRecord(record);
    } else if (button == &panel->colour_) {
        // The picker colours the selected barcode itself; the record holds
        // no colour, so writing it back keeps the new one.
        PopupColorPicker(ovdialogs::EditorMainWnd(), PopupColorPicker::kNoColour).DoModal();
        WriteRecord(record);
    }
    panel->UpdateControls(false);
}

// --- PanelBarcodeAdv ---

PanelBarcodeAdv::PanelBarcodeAdv(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId) {}

void PanelBarcodeAdv::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kCaptionId, caption_);
    DDX_Control(dx, kNoTextId, noText_);
    DDX_Control(dx, kTextAboveId, textAbove_);
    DDX_Control(dx, kTextBelowId, textBelow_);
    DDX_Control(dx, kFontId, font_);
    DDX_Control(dx, kCheckCharId, checkChar_);
    DDX_Control(dx, kReadableCheckCharId, readableCheckChar_);
    DDX_Control(dx, kReadableStartStopId, readableStartStop_);
}

BOOL PanelBarcodeAdv::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    HelpHeader(kHelpHeader);
    HelpBody(kHelpBody);
    NavButtonVisibility(true, true, true);
    SetImages(font_, {3005, 3006, 3007});
    font_.ButtonDownHandler(&BtnHandler, this);
    const struct {
        OVThreeStateRadioButton& button;
        Images images;
    } positions[] = {{noText_, {3237, 3236, 3235}}, {textAbove_, {3243, 3242, 3241}}, {textBelow_, {3240, 3239, 3238}}};
    for (const auto& p : positions) {
        SetImages(p.button, p.images);
        // The group number is shared by the three text positions, of which one applies at a time.
        p.button.GroupID(kTextGroup);
        p.button.ButtonDownHandler(&BtnHandler, this);
    }
    for (OVCheckBox* box : {&checkChar_, &readableCheckChar_, &readableStartStop_}) box->ButtonDownHandler(&BtnHandler, this);
    UpdateControls(false);
    return TRUE;
}

void PanelBarcodeAdv::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    record_.ReadSelectedObject();
    checkChar_.Checked(record_.CheckCharON() != 0, false);
    readableCheckChar_.Checked(record_.HRCheckCharON() != 0, false);
    // Takes the state that was set two lines earlier, so the order matters: the readable check
    // character can be chosen only while the check character itself is on.
    readableCheckChar_.Enabled(checkChar_.Checked());
    readableStartStop_.Checked(record_.HRStartStopCharON() != 0, false);
    // UPC-A, EAN/JAN-13 and Code 128 Auto have no options; Interleaved
    // 2-of-5 has no start/stop characters to show.
    const int id = record_.SymbologyID();
    const bool none = id == 1 || id == 3 || id == kCode128Auto;
    checkChar_.Visible(!none);
    readableCheckChar_.Visible(!none);
    readableStartStop_.Visible(!none && id != 7);
    // The type is 0 for no text, 1 for text above and 2 for text below the bars. BtnHandler writes
    // the same numbers, so both places must change together.
    noText_.Checked(record_.HumanReadableType() == 0, false);
    textAbove_.Checked(record_.HumanReadableType() == 1, false);
    textBelow_.Checked(record_.HumanReadableType() == 2, false);
}

// Works on the record as the last UpdateControls read it, which happens when the panel opens and
// after each press. The check boxes are asked for their state, and that state is stored as the new
// setting.
void PanelBarcodeAdv::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelBarcodeAdv*>(user);
    if (!panel) return;
    CBarcodeData& record = panel->record_;
    if (button == &panel->checkChar_) {
        record.CheckCharON(panel->checkChar_.Checked() ? 1 : 0);
    } else if (button == &panel->readableCheckChar_) {
        record.HRCheckCharON(panel->readableCheckChar_.Checked() ? 1 : 0);
    } else if (button == &panel->readableStartStop_) {
        record.HRStartStopCharON(panel->readableStartStop_.Checked() ? 1 : 0);
    } else if (button == &panel->noText_ || button == &panel->textAbove_ || button == &panel->textBelow_) {
        record.HumanReadableType(button == &panel->noText_ ? 0 : button == &panel->textAbove_ ? 1 : 2);
    } else if (button == &panel->font_) {
        // The record (which holds no font) is written back as after the
        // other buttons.
        PopupFont(ovdialogs::EditorMainWnd(), false).DoModal();
    }
    WriteRecord(record);
    panel->UpdateControls(false);
}
