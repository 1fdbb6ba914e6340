/*
 * Two panels for the selected text: one sets justification, reverse, vertical, stretching and the
 * data source, the other printing or cutting and the weeding of a cut text. Touches arrive at a
 * static handler that gets the panel back from its user pointer, changes the model and then asks
 * the main window to update its controls. The first panel sends its changes straight to the model;
 * the second keeps a record_, refreshed by its UpdateControls, and writes it back whole. In both,
 * UpdateControls carries the model's state to the controls.
 */
#include "ovdialogs/panel_text_adv.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "objects/button_faces.h"
#include "objects/label_support.h"
#include "oveditor/c_data_source_data.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/popup_under_construction.h"
#include "ovdialogs/panel_hotshape.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_serial.h"
#include "ovdialogs/popup_set_data_source.h"
#include "ovdialogs/text_size_steps.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PanelTextAdv, OVNavPanel)
IMPLEMENT_DYNAMIC(PanelTextCutPrint, OVNavPanel)

namespace {

constexpr int kTextHelpHeader = 7019;
constexpr int kTextHelpBody = 7020;
constexpr int kCutPrintHelpHeader = 7299;
constexpr int kCutPrintHelpBody = 7300;
constexpr int kSelection = 2;  // the text-property calls' selector of the selected text
constexpr int kJustificationGroup = 1;
// May equal the justification group since the two sit on different panels. It must differ from the
// print/cut group, which shares a panel with it: a weeding choice and a cut choice stand checked
// together.
constexpr int kWeedingGroup = 1;
constexpr int kPrintCutGroup = 2;
constexpr int kExpandKey = 0x27;    // right arrow: one stretch step wider
constexpr int kCondenseKey = 0x25;  // left arrow: one step narrower

using ovdialogs::Images;
using ovdialogs::SetImages;

// The weeding values of a cut text.
constexpr int kNoWeeding = 0;
// The three weeding values also index the radio array in PanelTextCutPrint::UpdateControls, so
// they have to run 0, 1, 2 in the order of that array.
constexpr int kLineWeeding = 1;
constexpr int kObjectWeeding = 2;

// The size handles made again after a change of the text.
void RecreateHandles(VInterface& model) {
    model.SetCreateHiliteBorderHandle(1);
    model.SetCreateHiliteBorderHandleOnly(1);
    model.RecreateHandlesOfSelectedObjects();
}

}  // namespace

// --- the advanced text panel ---

PanelTextAdv::PanelTextAdv(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId) {}

void PanelTextAdv::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kJustificationCaptionId, justificationCaption_);
    DDX_Control(dx, kLeftId, left_);
    DDX_Control(dx, kCentreId, centre_);
    DDX_Control(dx, kRightId, right_);
    DDX_Control(dx, kVerticalId, vertical_);
    DDX_Control(dx, kReverseId, reverse_);
    DDX_Control(dx, kExpandId, expand_);
    DDX_Control(dx, kCondenseId, condense_);
    DDX_Control(dx, kDateTimeId, dateTime_);
    DDX_Control(dx, kSerialId, serial_);
    DDX_Control(dx, kDataSourceId, dataSource_);
}

// Does not end with UpdateControls as PanelTextCutPrint does, so the starting checks set below
// stand until the first call of it.
BOOL PanelTextAdv::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    HelpHeader(kTextHelpHeader);
    HelpBody(kTextHelpBody);
    UpdateHelpPanel();
    NavButtonVisibility(true, true, true);
    const struct {
        OVThreeStateRadioButton& radio;
        Images images;
        int value;
    } radios[] = {{left_, {3066, 3067, 3068}, kAlignLeft},
                  {centre_, {3063, 3064, 3065}, kAlignCentre},
                  {right_, {3069, 3070, 3071}, kAlignRight}};
    for (const auto& r : radios) {
        SetImages(r.radio, r.images);
        r.radio.Checked(r.value == kAlignLeft, false);
        r.radio.GroupID(kJustificationGroup);
        // The button carries its alignment: SetTextFontAttribute reads it back on a touch, and
        // CheckUserValue picks the radio from the text's alignment in UpdateControls.
        r.radio.UserValue(r.value);
        r.radio.ButtonDownHandler(&BtnHandler, this);
    }
    const struct {
        CEThreeStateButton& button;
        Images images;
        bool bottomJustified;
    } buttons[] = {{vertical_, {3078, 3079, 3053}, true},   {reverse_, {3072, 3073, 3074}, true},
                   {expand_, {3060, 3061, 3062}, true},     {condense_, {3054, 3055, 3056}, true},
                   {dateTime_, {3057, 3058, 3059}, true},   {serial_, {3075, 3076, 3077}, true},
                   {dataSource_, {5038, 5039, 5040}, false}};
    for (const auto& b : buttons) {
        SetImages(b.button, b.images);
        b.button.BottomJustified(b.bottomJustified);
        b.button.ButtonDownHandler(&BtnHandler, this);
    }
    // These four keep an on/off state; the stretch and data-source buttons are plain actions and
    // have none to clear.
    for (OVThreeStateCheckboxButton* box : {&vertical_, &reverse_, &dateTime_, &serial_}) box->Checked(false, false);
    expand_.AutoRepeat(true);
    condense_.AutoRepeat(true);
    return TRUE;
}

void PanelTextAdv::UpdateControls(bool) {
    // If a call below leads back here, the nested call returns at once. The guard is cleared only
    // on the last line, so a return added in between would shut off all later updates.
    if (m_bUpdateGuard) return;
    m_bUpdateGuard = true;
    OVNavPanel::UpdateControls(false);
    VInterface* model = GetEditorVInterface();
    ShapeAttributes record;
    if (model) model->GetShapeAttributes(record, 0, 0);
    const bool one = model && model->GetSelectionCount() == 1;
    for (OVThreeStateRadioButton* radio : {&left_, &centre_, &right_}) radio->Enabled(one);
    reverse_.Enabled(record.print != 0);
    if (one) {
        VInterfaceTextProperties* texts = model->GetVInterfaceTextProperties();
        left_.CheckUserValue(texts->GetTextAlignmentHorizontal(kSelection, nullptr));
        reverse_.Checked(texts->GetTextReversed(kSelection, nullptr) != 0, false);
        RBSupport::CloseObject(true, true);
        int frame = 0, justification = 0, third = 0, fourth = 0, fit = 0, vertical = 0;
        // Fills six values at once; only the vertical one is shown here.
        model->GetTextFrameSettings(frame, justification, third, fourth, fit, vertical);
        vertical_.Checked(vertical != 0, false);
        // Stretching needs a size strictly above the largest fixed-width one: with that at 8, size
        // 8 turns both buttons off and 9 allows them if the object itself can stretch.
        const bool stretchable = texts->GetTextFontSize(kSelection, nullptr, 1) > kLargestFixedWidthSize &&
                                 RBSupport::CanStretchObject();
        expand_.Enabled(stretchable);
        condense_.Enabled(stretchable);
    } else {
        for (OVThreeStateRadioButton* radio : {&left_, &centre_, &right_}) radio->Checked(false, false);
    }
    m_bUpdateGuard = false;
}

void PanelTextAdv::SetTextFontAttribute(CEThreeStateButton* button) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    VInterfaceTextProperties* texts = model->GetVInterfaceTextProperties();
    RBSupport::CloseObject(true, true);
    if (button == &left_ || button == &centre_ || button == &right_) {
        const int value = button->UserValue();
        texts->SetTextAlignmentHorizontal(kSelection, nullptr, value);
        // New texts take the same justification.
        model->SetDefaultJustification(value);
    } else if (button == &reverse_) {
        // The box has already changed state when the handler runs, so its check is the wanted
        // value.
        texts->SetTextReversed(kSelection, nullptr, reverse_.Checked() ? 1 : 0);
    } else if (button == &vertical_) {
        // The text turns within its box; its top-left corner stays put.
        VInterfaceObjectProperties* objects = model->GetVInterfaceObjectProperties();
        // The corner is measured before and after the change and the difference is moved back:
        // from (100, 50) to (130, 40) gives a move of (-30, 10), which returns it to (100, 50).
        const CRect before = objects->GetObjectSize(kSelection, nullptr);
        int frame = 0, justification = 0, third = 0, fourth = 0, fit = 0, vertical = 0;
        // The call below writes all six settings, so the other five are read first and passed back
        // unchanged.
        model->GetTextFrameSettings(frame, justification, third, fourth, fit, vertical);
        model->SetTextFrameSettings(frame, justification, third, fourth, fit, vertical_.Checked() ? 1 : 0, 1);
        const CRect after = objects->GetObjectSize(kSelection, nullptr);
        model->MoveSelectedObject(CSize(before.left - after.left, before.top - after.top), 1);
        model->InvalidateSelectedObject();
    }
    // Runs after whichever branch was taken, since the old handles would be those of the text
    // before the change.
    RecreateHandles(*model);
}

// Stretches by sending an arrow key to the editor instead of setting a width, so one call is one
// step. Stretching is allowed just for the span of that key: it is switched off afterwards
// whatever it was before.
void PanelTextAdv::DoTextExpandCondense(bool expand) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    model->SetCanStretchSelectedObjects(1);
    RBSupport::SendKeyStroke(expand ? kExpandKey : kCondenseKey);
    model->SetCanStretchSelectedObjects(0);
    model->RecreateHandlesOfSelectedObjects();
}

// Sets both boxes from the object's actual source. If nothing could be read both are cleared, and
// the type is not looked at.
void PanelTextAdv::ShowDataSource() {
    CDataSourceData record;
    const bool read = record.ReadSelectedObject();
    serial_.Checked(read && record.DataSourceType() == CDataSourceData::kSerialSequence, false);
    dateTime_.Checked(read && record.DataSourceType() == CDataSourceData::kDateTime, false);
}

void PanelTextAdv::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelTextAdv*>(user);
    if (!panel) return;
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    if (button == &panel->left_ || button == &panel->centre_ || button == &panel->right_ ||
        button == &panel->reverse_ || button == &panel->vertical_) {
        panel->SetTextFontAttribute(button);
    } else if (button == &panel->condense_ || button == &panel->expand_) {
        panel->DoTextExpandCondense(button == &panel->expand_);
    } else if (button == &panel->serial_) {
        // The popup keeps its values for the next serial made and leaves
        // the text as it is.
        PopupSerial serial(true, main);
        serial.DoModal();
        // The touch has already flipped the box although the popup leaves the text alone, so the
        // box is set again from the object. The window is tested first because it may have been
        // closed while the popup was open.
        if (panel->GetSafeHwnd()) panel->ShowDataSource();
    } else if (button == &panel->dataSource_) {
        CDataSourceData record;
        record.ReadSelectedObject();
        PopupSetDataSource popup(PanelText::kTextType, record, true, panel);
        // Only OK writes: on cancel the chosen source is dropped and the object keeps its own.
        if (popup.DoModal() == IDOK) {
            CDataSourceData chosen = popup.DataSource();
            chosen.UpdateSelectedObject();
        }
    } else {
        // The Date/Time box.
        PopupUnderConstruction(main).DoModal();
        if (panel->GetSafeHwnd()) panel->ShowDataSource();
    }
    if (main) main->UpdateControls(false);
}

// --- the text print/cut panel ---

PanelTextCutPrint::PanelTextCutPrint(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId) {}

void PanelTextCutPrint::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kWeedingCaptionId, weedingCaption_);
    DDX_Control(dx, kHeaderId, header_);
    DDX_Control(dx, kCutId, cut_);
    DDX_Control(dx, kPrintId, print_);
    DDX_Control(dx, kNoWeedingId, noWeeding_);
    DDX_Control(dx, kLineWeedingId, lineWeeding_);
    DDX_Control(dx, kObjectWeedingId, objectWeeding_);
}

BOOL PanelTextCutPrint::OnInitDialog() {
    HelpHeader(kCutPrintHelpHeader);
    HelpBody(kCutPrintHelpBody);
    UpdateHelpPanel();
    OVNavPanel::OnInitDialog();
    NavButtonVisibility(true, true, true);
    header_.SetFont(&OrviaSettings()->HeaderFont);
    // A touch on the checked one still counts: it raises a small text to
    // the least cut size.
    for (OVRadioButton* radio : {&print_, &cut_}) {
        radio->GroupID(kPrintCutGroup);
        radio->AlwaysHandleOnClick(true);
        radio->ButtonDownHandler(&BtnHandler, this);
    }
    const struct {
        OVThreeStateRadioButton& radio;
        Images images;
    } weeding[] = {{noWeeding_, {3286, 3287, 3288}},
                   {lineWeeding_, {3289, 3290, 3291}},
                   {objectWeeding_, {3292, 3293, 3294}}};
    for (const auto& w : weeding) {
        SetImages(w.radio, w.images);
        w.radio.BottomJustified(true);
        w.radio.GroupID(kWeedingGroup);
        w.radio.ButtonDownHandler(&BtnHandler, this);
    }
    UpdateControls(true);
    return TRUE;
}

void PanelTextCutPrint::EnableWeedOptions(bool enable) {
    for (CEControl* control : {static_cast<CEControl*>(&noWeeding_), static_cast<CEControl*>(&lineWeeding_),
                               static_cast<CEControl*>(&objectWeeding_), static_cast<CEControl*>(&weedingCaption_)})
        control->Enabled(enable);
}

void PanelTextCutPrint::DisableXYCutOptions() {
    header_.Enabled(false);
    cut_.Enabled(false);
    EnableWeedOptions(false);
    print_.Enabled(false);
    print_.ImageDisabled(kNoCutImage);
}

// The checks go from the selection to the font and the printer, and the last word wins:
// DisableXYCutOptions at the end overrides whatever was turned on before it.
void PanelTextCutPrint::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    model->GetShapeAttributes(record_, 0, 0);
    if (model->GetSelectionCount() != 0) {
        print_.Checked(record_.print != 0, false);
        cut_.Checked(record_.cut != 0, false);
        cut_.Enabled(RBSupport::TextIsLargerThanMinimumCutSize());
        if (model->GetSelectedObjectType() == PanelText::kTextType) {
            // Weeding applies to cut text only, so the options go off for text that is not cut;
            // other object types leave them untouched.
            EnableWeedOptions(record_.cut != 0);
            if (record_.cut != 0) {
                OVThreeStateRadioButton* radios[] = {&noWeeding_, &lineWeeding_, &objectWeeding_};
                // The value is the index: a keep24 of 1 checks lineWeeding_ and clears the other
                // two. A value outside 0 to 2 clears all three.
                for (int value = kNoWeeding; value <= kObjectWeeding; ++value)
                    radios[value]->Checked(record_.keep24 == value, false);
            }
        }
    }
    const CString face = model->GetVInterfaceTextProperties()->GetTextFontName(kSelection, nullptr);
    CString cutFile;
    // Cutting needs a vector file for the font. An empty font name counts as having none, and the
    // lookup is then not made.
    const bool cutOutline = !face.IsEmpty() && model->GetCutVectorFileName(cutFile, face, 0) != 0;
    if (!cutOutline || model->GetCutCapability() == 0) DisableXYCutOptions();
}

void PanelTextCutPrint::DoChanges() { ovdialogs::WriteShapeAttributes(record_); }

void PanelTextCutPrint::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelTextCutPrint*>(user);
    if (!panel) return;
    if (button == &panel->print_ || button == &panel->cut_) {
        // Both flags are taken from the radios, so switching to cut clears print in the same
        // write.
        panel->record_.cut = panel->cut_.Checked() ? 1 : 0;
        panel->record_.print = panel->print_.Checked() ? 1 : 0;
        VInterface* model = GetEditorVInterface();
        if (model && !RBSupport::TextIsLargerThanMinimumCutSize()) {
            // The size goes up before the record is written below, so the attributes are stored on
            // text that already has its least cut size.
            model->GetVInterfaceTextProperties()->SetTextFontSize(
                kSelection, nullptr, ovdialogs::MinCutTextSize(CEPrinter::GetMinCutTextSize()), 0, 0.0, true);
        }
    } else if (button == &panel->noWeeding_) {
        panel->record_.keep24 = kNoWeeding;
    } else if (button == &panel->lineWeeding_) {
        panel->record_.keep24 = kLineWeeding;
    } else if (button == &panel->objectWeeding_) {
        panel->record_.keep24 = kObjectWeeding;
    }
    panel->DoChanges();
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->UpdateControls(false);
}
