/*
 * Lets a person add a serial or date/time text or barcode. For texts the popup runs RunSerialPopup
 * or RunDateTimePopup, which ask for the values, find or make the object they go to, set its data
 * source and put the old one back if the model refuses. An object made on the way is then placed
 * again, now with its real data. The barcode buttons go to the barcode popup instead, with the
 * source chosen beforehand. The shared operations act on the model's current selection, so their
 * steps depend on the right object staying selected.
 */
#include "ovdialogs/popup_more_objects.h"

#include "app/cdata_exchange.h"
#include "objects/button_faces.h"
#include "objects/label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/barcode_data.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_date_time.h"
#include "ovdialogs/popup_serial.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupMoreObjects, OVDialog)

namespace {

constexpr int kCaptionOffset = 51;

using ovdialogs::Images;
using ovdialogs::SetImages;
using ovdialogs::TakeCurrentObjectColour;

// Exactly one object is selected and it is not the placeholder.
bool OneObjectSelected(const VInterface& model) {
    return model.GetSelectionCount() == 1 && model.GetSelectedObjectType() != kPlaceholderObjectType;
}

// A new text or barcode of `kind` with the text in `rect`, selected; null
// where the label has no room for it (the person was told).
VDrawObj* CreateObject(const CString& text, int kind, const CRect& rect) {
    // A kind other than text is taken as a barcode.
    if (kind == kTextObjectType) return PanelText::CreateNewTextObject(text, rect, true);
    // With no barcode selected the record holds the barcode defaults.
    CBarcodeData record;
    record.ReadSelectedObject();
    return PanelBarcode::CreateNewBarcodeObject(text, record.Symbology(), record.SymbologyID(), rect, true);
}

// The object the data source goes to: the selection (with `create`, one
// that is no text or barcode is replaced by a new object in its place), else
// with `create` a new object; none where a new one found no room.
enum class Target { kNone, kSelection, kMade };
Target MakeTarget(VInterface& model, const CString& text, int kind, bool create) {
    // Without create a single selection is taken whatever its type. With create, a selected line
    // gives way to a new object (kMade). Two selected objects count like none: a new object with
    // create, otherwise no target.
    if (model.GetSelectionCount() == 1) {
        const int type = model.GetSelectedObjectType();
        if (!create || type == kTextObjectType || type == kBarcodeObjectType) return Target::kSelection;
        return ConvertSelectedObjectTo(text, kind) ? Target::kMade : Target::kNone;
    }
    if (!create) return Target::kNone;
    return CreateObject(text, kind, CRect()) ? Target::kMade : Target::kNone;
}

// A new serial or date text or barcode, its data source given: its values
// change length from label to label, so it takes its place as a new object
// again with its longest value, about where it stands.
void PlaceMadeObject(VInterface& model) {
    VDrawObj* made = model.GetSelectionCount() == 1 ? model.GetSelectedObjects() : nullptr;
    if (made) ovdialogs::PlaceNewObject(model, *made, made->GetBoundingRectWithPen().CenterPoint());
}

void ShowPanelOfSelection(const VInterface& model) {
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    if (!main) return;
    main->SwitchToPanel(model.GetSelectedObjectType() == kTextObjectType ? PanelText::kTemplateId
                                                                          : PanelBarcode::kTemplateId);
}

}  // namespace

// --- the shared operations ---

int RunSerialPopup(int kind, PopupSerial& popup, bool create, bool switchPanel) {
    VInterface* model = GetEditorVInterface();
    if (!model) return kDataSourceCancelled;
    int sourceKind = kDataSourceConstant;
    // The popup is filled in only from a selection that is already serial; otherwise it opens with
    // whatever the caller put in it.
    if (OneObjectSelected(*model) && model->GetDataSourceKind(sourceKind) && sourceKind == kDataSourceSerial) {
        CString start, before, after;
        int labels = 0, changeBy = 0, endType = 0;
        model->GetSerialData(start, labels, changeBy, endType, before, after);
        popup.StartValue(start);
        popup.TextBefore(before);
        popup.TextAfter(after);
        popup.NumLabels(labels);
        popup.ChangeBy(changeBy);
        popup.EndType(endType);
    }
    // Nothing in the model has been changed up to here, so cancel needs no undoing.
    if (popup.DoModal() != IDOK) return kDataSourceCancelled;

    // A new object first shows the starting value: "No. ", "001" and "/A" give "No. 001/A".
    const CString text = popup.TextBefore() + popup.StartValue() + popup.TextAfter();
    int result = kDataSourceApplied;
    const Target target = MakeTarget(*model, text, kind, create);
    if (target != Target::kNone) {
        // Saved after MakeTarget, so that these are the values of the object about to be changed,
        // which may be a new one.
        int keptKind = kDataSourceConstant;
        model->GetDataSourceKind(keptKind);
        CString start, before, after;
        int labels = 0, changeBy = 0, endType = 0;
        model->GetSerialData(start, labels, changeBy, endType, before, after);
        model->SetDataSourceKind(kDataSourceSerial);
        if (!model->SetSerialData(popup.StartValue(), popup.NumLabels(), popup.ChangeBy(), popup.EndType(),
                                  popup.TextBefore(), popup.TextAfter(), popup.SeqSample())) {
            result = kDataSourceRefused;
            // Goes back in the reverse order: the old data while the kind is still serial, then
            // the old kind. The sample text is built again from the old parts.
            model->SetSerialData(start, labels, changeBy, endType, before, after, before + start + after);
            model->SetDataSourceKind(keptKind);
        }
    }
    // An object that was there before keeps its place; one just made is fitted again once its
    // source was accepted.
    if (target == Target::kMade && result == kDataSourceApplied) PlaceMadeObject(*model);
    // Done here for serial sources; RunDateTimePopup leaves the colour to its caller, as
    // BtnHandler shows.
    TakeCurrentObjectColour(*model);
    if (switchPanel) ShowPanelOfSelection(*model);
    return result;
}

int RunDateTimePopup(int kind, PopupDateTime& popup, bool create, bool switchPanel) {
    VInterface* model = GetEditorVInterface();
    if (!model) return kDataSourceCancelled;
    if (OneObjectSelected(*model)) {
        CString format;
        int option = 0;
        // An empty format is not handed on, so the popup keeps the one it was made with.
        if (model->GetDateTimeFormat(format, option) && !format.IsEmpty()) popup.Format(format);
    }
    if (popup.DoModal() != IDOK) return kDataSourceCancelled;

    int result = kDataSourceApplied;
    // The preview serves as the text of a newly made object; an existing one is only given the
    // format below.
    const Target target = MakeTarget(*model, popup.PreviewText(), kind, create);
    if (target != Target::kNone) {
        int keptKind = kDataSourceConstant;
        model->GetDataSourceKind(keptKind);
        CString keptFormat;
        int keptOption = 0;
        model->GetDateTimeFormat(keptFormat, keptOption);
        model->SetDataSourceKind(kDataSourceDateTime);
        if (!model->SetDateTimeFormat(popup.Format(), 1)) {
            result = kDataSourceRefused;
            // Same undo as for serial data: format first, kind last.
            model->SetDateTimeFormat(keptFormat, keptOption);
            model->SetDataSourceKind(keptKind);
        }
    }
    if (target == Target::kMade && result == kDataSourceApplied) PlaceMadeObject(*model);
    if (switchPanel) ShowPanelOfSelection(*model);
    return result;
}

VDrawObj* ConvertSelectedObjectTo(const CString& text, int kind) {
    VInterface* model = GetEditorVInterface();
    if (!model) return nullptr;
    VDrawObj* first = model->GetSelectedObjects();
    const int type = model->GetSelectedObjectType();
    // Text and barcodes can take a data source as they are, so they are refused here and not
    // replaced.
    if (!first || type == kTextObjectType || type == kBarcodeObjectType) return nullptr;
    // Measured before the deletion, since first points to an object that is then gone. The new
    // object gets this rect as its place.
    const CRect rect = RBSupport::GetObjectBoundingRectWithPen(first);
    // Held until the return, across both the deletion and the creation, so the moment with nothing
    // selected is covered too.
    ovdialogs::PanelSwitchingOff off;
    RBSupport::CloseObject(1, 1);
    model->DeleteSelection();
    return CreateObject(text, kind, rect);
}

// --- the popup ---

PopupMoreObjects::PopupMoreObjects(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupMoreObjects::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kTextGroupId, textGroup_);
    DDX_Control(dx, kBarcodeGroupId, barcodeGroup_);
    DDX_Control(dx, kSerialTextId, serialText_);
    DDX_Control(dx, kDateTimeTextId, dateTimeText_);
    DDX_Control(dx, kSerialBarcodeId, serialBarcode_);
    DDX_Control(dx, kDateTimeBarcodeId, dateTimeBarcode_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupMoreObjects::OnInitDialog() {
    OVDialog::OnInitDialog();
    const struct {
        OVThreeStateButton& button;
        Images images;
    } buttons[] = {{serialText_, {3075, 3076, 3077}},
                   {dateTimeText_, {3057, 3058, 3059}},
                   {serialBarcode_, {3075, 3076, 3077}},
                   {dateTimeBarcode_, {3057, 3058, 3059}}};
    for (const auto& b : buttons) {
        SetImages(b.button, b.images);
        b.button.TextAlignment(ALIGN_BOTTOM, kCaptionOffset);
        b.button.ButtonDownHandler(&BtnHandler, this);
    }
    return TRUE;
}

void PopupMoreObjects::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupMoreObjects*>(user);
    if (!popup) return;
    if (button == &popup->serialText_) {
        PopupSerial serial(true, popup);
        RunSerialPopup(kTextObjectType, serial, true, true);
    } else if (button == &popup->dateTimeText_) {
        PopupDateTime dateTime(popup);
        RunDateTimePopup(kTextObjectType, dateTime, true, true);
        if (VInterface* model = GetEditorVInterface()) TakeCurrentObjectColour(*model);
    } else {
        PopupBarcodeData barcode(popup);
        // This branch takes both barcode buttons; the one touched decides which source the barcode
        // popup starts with.
        barcode.DataSourceChosen(button == &popup->serialBarcode_ ? CDataSourceData::kSerialSequence
                                                                   : CDataSourceData::kDateTime);
        if (barcode.DoModal() == IDOK) barcode.CreateNewBarcode(PanelObject::GetNextObjectRectStatic());
    }
    // Closes after any of the four, also when the inner popup was cancelled. The result is
    // IDCANCEL even if an object was made, so a caller cannot learn that from it.
    popup->EndDialog(IDCANCEL);
}
