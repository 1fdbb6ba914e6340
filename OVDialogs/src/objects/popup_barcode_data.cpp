#include "ovdialogs/popup_barcode_data.h"

#include "app/cdata_exchange.h"
#include "app/window_styles.h"
#include "button_faces.h"
#include "label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/popup_date_time.h"
#include "ovdialogs/popup_more_objects.h"
#include "ovdialogs/popup_serial.h"
#include "ovdialogs/popup_set_data_source.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupBarcodeData, OVDialog)

BEGIN_MESSAGE_MAP(PopupBarcodeData, OVDialog)
    ON_EN_CHANGE(PopupBarcodeData::kDataId, &PopupBarcodeData::OnChangeDataString)
END_MESSAGE_MAP()

namespace {

constexpr UINT kInvalidDataTitle = 9218;
constexpr UINT kInvalidCharacters = 9369;
// The length message of a label-model error that has none of its own.
constexpr int kDefaultLengthMessage = 9529;

}  // namespace

PopupBarcodeData::PopupBarcodeData(CWnd* parent) : OVDialog(kTemplateId, parent), symbologies_(kSymbologyListId) {
    working_.ReadSelectedObject();
    saved_.ReadSelectedObject();
}

PopupBarcodeData::~PopupBarcodeData() = default;

CString PopupBarcodeData::DataString() { return working_.TextForLabel(0); }

void PopupBarcodeData::DataString(const CString& text) {
    dataString_ = text;
    working_.m_sText = text;
}

void PopupBarcodeData::DataSourceChosen(CDataSourceData::DataSource_t kind) {
    working_.DataSourceType(kind);
    sourceChosen_ = true;
}

bool PopupBarcodeData::Is2DBarcode() const {
    const int id = SymbologyID();
    return id == 54 || id == 16;
}

void PopupBarcodeData::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kDataCaptionId, dataCaption_);
    DDX_Control(dx, kSymbologyCaptionId, symbologyCaption_);
    DDX_Control(dx, kDataId, data_);
    DDX_Control(dx, kSymbologyListId, symbologies_);
    DDX_Control(dx, kSetDataSourceId, setDataSource_);
    DDX_Control(dx, kEditDateTimeId, editDateTime_);
    DDX_Control(dx, kEditSerialId, editSerial_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);

    // Filling the field is not typing: its change handler keeps out of it.
    quietField_ = !dx->m_bSaveAndValidate;
    DDX_Text(dx, kDataId, dataString_);
    quietField_ = false;
    if (dx->m_bSaveAndValidate && !(CheckForValidCharacters(dataString_, true) && CheckBarcodeString(dataString_))) {
        SelectData();
        dx->Fail();
    }
}

BOOL PopupBarcodeData::OnInitDialog() {
    OVDialog::OnInitDialog();
    ovdialogs::SetImages(setDataSource_, {5038, 5039, 5040});
    setDataSource_.BottomJustified(false);
    ovdialogs::SetImages(editDateTime_, {3057, 3058, 3059});
    ovdialogs::SetImages(editSerial_, {3075, 3076, 3077});
    // The edit buttons' captions are bottom-justified, as on the text
    // panel: whole inside the button in the button's type, beside the
    // picture where under it they would have to shrink.
    editDateTime_.BottomJustified(true);
    editSerial_.BottomJustified(true);
    for (OVThreeStateButton* button : {&setDataSource_, &editDateTime_, &editSerial_})
        button->ButtonDownHandler(&BtnHandler, this);

    VInterface* model = GetEditorVInterface();
    editingBarcode_ = model && model->GetSelectedObjectType() == CBarcodeData::kBarcodeObjectType;
    barcode_.ReadSelectedObject();

    // Where the template puts the button and the field: a linear barcode's
    // layout, which UpdateControls returns to.
    setDataSource_.GetWindowRect(&buttonRect_);
    ScreenToClient(&buttonRect_);
    data_.GetWindowRect(&fieldRect_);
    ScreenToClient(&fieldRect_);

    symbologies_.Symbology(barcode_.Symbology());
    UpdateControls(false);

    if (!sourceChosen_ && editingBarcode_) working_.ReadSelectedObject();
    if (sourceChosen_) {
        const CDataSourceData::DataSource_t kind = working_.DataSourceType();
        bool accepted = true;
        if (kind == CDataSourceData::kDateTime) {
            RBSupport::CloseObject(1, 1);
            accepted = DoEditDateTime(false);
        } else if (kind == CDataSourceData::kSerialSequence) {
            RBSupport::CloseObject(1, 1);
            accepted = DoEditSerial(false);
        }
        if (!accepted) {
            EndThisDialog(IDCANCEL);
            return FALSE;
        }
    }
    symbologies_.SelectionHandler(&SelHandler, this);
    UpdateControls(false);
    return FALSE;  // the focus is placed
}

void PopupBarcodeData::UpdateControls(bool) {
    const bool constant = ObjectIsEditable();
    ok_.Enabled(!working_.TextForLabel(0).IsEmpty());
    data_.Visible(constant);

    if (constant && Is2DBarcode()) {
        // Two-dimensional data takes several lines: the field grows to the
        // list's height and the button goes down level with OK's picture.
        CRect ok, list;
        ok_.GetWindowRect(&ok);
        ScreenToClient(&ok);
        symbologies_.ListBox()->GetWindowRect(&list);
        ScreenToClient(&list);
        const int bottom = ok.top + ok_.GetCurrentImageRect().bottom;
        setDataSource_.MoveWindow(
            CRect(buttonRect_.left, bottom - buttonRect_.Height(), buttonRect_.right, bottom));
        data_.MoveWindow(CRect(fieldRect_.left, list.top, fieldRect_.right, list.bottom));
        data_.ModifyStyle(0, ES_WANTRETURN);
    } else {
        setDataSource_.MoveWindow(buttonRect_);
        if (constant) {
            data_.MoveWindow(fieldRect_);
            data_.ModifyStyle(ES_WANTRETURN, 0);
        }
    }

    dataCaption_.Visible(constant);
    editDateTime_.Visible(working_.DataSourceType() == CDataSourceData::kDateTime);
    editSerial_.Visible(working_.DataSourceType() == CDataSourceData::kSerialSequence);
    if (constant) SelectData();
}

void PopupBarcodeData::SetFocusToDataIfApplicable() {
    if (ObjectIsEditable()) SelectData();
}

void PopupBarcodeData::SelectData() {
    // The whole data selected from its end back to its start: typing
    // replaces it, and the caret at the start keeps the data's start in view
    // when the data is longer than the field shows. The focus first, as
    // taking it selects the whole text the other way round.
    data_.SetFocus();
    data_.SetSel(data_.GetWindowTextLength(), 0);
}

CString PopupBarcodeData::FieldText() const {
    CString text;
    data_.GetWindowText(text);
    return text;
}

void PopupBarcodeData::SetFieldText(const CString& text) {
    quietField_ = true;
    data_.SetWindowText(text);
    quietField_ = false;
}

// --- typing and checking ---

void PopupBarcodeData::OnChangeDataString() {
    if (quietField_) return;
    dataString_ = FieldText();
    if (dataString_.IsEmpty()) return;  // OK and the working text stay as they were
    VInterface* model = GetEditorVInterface();
    const CString last = dataString_.Right(1);
    if (model && !model->AreAllowableChars(last, Symbology(), 0)) {
        // Only the character just typed is judged; the whole text is on OK.
        dataString_ = dataString_.Left(dataString_.GetLength() - 1);
        SetFieldText(dataString_);
        const int end = dataString_.GetLength();
        if (end > 0) data_.SetSel(end, end);
    }
    working_.m_sText = dataString_;
    ok_.Enabled(true);
}

void PopupBarcodeData::ShowError(UINT textId) {
    OVErrorMsgDlg(this, kInvalidDataTitle, textId, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconWarning).DoModal();
}

bool PopupBarcodeData::CheckForValidCharacters(const CString& text, bool fromField) {
    if (fromField) working_.m_sText = FieldText();
    VInterface* model = GetEditorVInterface();
    if (!model || model->AreAllowableChars(text, Symbology(), 0)) return true;
    ShowError(kInvalidCharacters);
    SetFocusToDataIfApplicable();
    return false;
}

bool PopupBarcodeData::CheckBarcodeString(const CString& text) {
    VInterface* model = GetEditorVInterface();
    const int error = model ? model->CheckBarStringLength(text, SymbologyID()) : 0;
    if (error == 0) return true;
    int message = kDefaultLengthMessage;
    OVCallbacks::GetBarcodeErrorIDForRenderbaseError(error, message);
    ShowError(UINT(message));
    return false;
}

void PopupBarcodeData::OnOK() {
    if (!CheckForValidCharacters(working_.TextForLabel(0), true)) return;
    working_.m_sText = FieldText();
    OVDialog::OnOK();
}

void PopupBarcodeData::OnCancel() {
    if (editingBarcode_) {
        // What serial and date/time choices did to the barcode is undone.
        barcode_.UpdateSelectedObject(1);
        if (VInterface* model = GetEditorVInterface()) model->RefreshView(0, 0);
    }
    saved_.UpdateSelectedObject();
    OVDialog::OnCancel();
}

void PopupBarcodeData::CreateNewBarcode(const CRect& rect) {
    if (!PanelBarcode::CreateNewBarcodeObject(DataString(), Symbology(), SymbologyID(), rect, true)) return;
    if (VInterface* model = GetEditorVInterface()) ovdialogs::TakeCurrentObjectColour(*model);
    SaveBarcodeDatasourceToSelectedObject();
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->SwitchToPanel(PanelBarcode::kTemplateId);
}

// --- symbology and data source ---

void PopupBarcodeData::SelHandler(OVSymbologiesList* list, void* user) {
    auto* popup = static_cast<PopupBarcodeData*>(user);
    if (popup && list == &popup->symbologies_) popup->SetNewSymbology();
}

void PopupBarcodeData::SetNewSymbology() {
    // The data may not suit the new symbology: say so, but keep the choice.
    CheckForValidCharacters(working_.TextForLabel(0), true);
    UpdateControls(true);
    SetFocusToDataIfApplicable();
}

void PopupBarcodeData::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupBarcodeData*>(user);
    if (!popup) return;
    VInterface* model = GetEditorVInterface();
    int currentKind = -1;
    if (model && model->GetSelectedObjectType() == CBarcodeData::kBarcodeObjectType) model->GetDataSourceKind(currentKind);
    if (button == &popup->setDataSource_) {
        popup->DoSetDataSource();
    } else if (button == &popup->editDateTime_) {
        popup->DoEditDateTime(currentKind != CDataSourceData::kDateTime);
    } else if (button == &popup->editSerial_) {
        popup->DoEditSerial(currentKind != CDataSourceData::kSerialSequence);
    }
    popup->UpdateControls(false);
}

void PopupBarcodeData::DoSetDataSource() {
    PopupSetDataSource popup(CBarcodeData::kBarcodeObjectType, working_, false, this);
    if (popup.DoModal() != IDOK) return;
    CDataSourceData chosen = popup.DataSource();
    if (chosen.DataSourceType() == CDataSourceData::kConstantText) {
        // The data-source popup reads the barcode as it stands on the label:
        // a constant choice keeps what this popup shows instead, so that
        // data typed here, or for a new barcode, is not lost.
        chosen = working_;
        chosen.DataSourceType(CDataSourceData::kConstantText);
    }
    const CString text = chosen.TextForLabel(0);
    if (CheckBarcodeString(text) && CheckForValidCharacters(text, false)) {
        working_ = chosen;
        working_.UpdateSelectedObject();
    } else if (chosen.DataSourceType() == CDataSourceData::kConstantText) {
        working_ = chosen;
    } else {
        return;
    }
    dataString_ = working_.TextForLabel(0);
    SetFieldText(dataString_);
}

bool PopupBarcodeData::DoEditDateTime(bool isNew) {
    PopupDateTime popup(this);
    if (!isNew)
        working_.ReadSelectedObject();
    else if (working_.DataSourceType() == CDataSourceData::kDateTime)
        popup.Format(working_.m_sDateTimeFormat);
    const int result = RunDateTimePopup(CBarcodeData::kBarcodeObjectType, popup, false, false);
    if (result == kDataSourceApplied) {
        SaveDateTimeValues(popup.Format());
        return true;
    }
    if (!isNew) working_.ReadSelectedObject();
    return false;
}

void PopupBarcodeData::SaveDateTimeValues(const CString& format) {
    working_.DataSourceType(CDataSourceData::kDateTime);
    working_.m_sDateTimeFormat = format;
    dataString_ = working_.TextForLabel(0);
    UpdateData(FALSE);
}

bool PopupBarcodeData::DoEditSerial(bool isNew) {
    PopupSerial popup(false, this);
    if (!isNew)
        working_.ReadSelectedObject();
    else if (working_.DataSourceType() == CDataSourceData::kSerialSequence)
        popup.LoadFrom(working_);
    const int result = RunSerialPopup(CBarcodeData::kBarcodeObjectType, popup, false, false);
    if (result == kDataSourceApplied) {
        SaveSerialValues(popup);
        return true;
    }
    if (result == kDataSourceRefused && !isNew) working_.ReadSelectedObject();
    return false;
}

void PopupBarcodeData::SaveSerialValues(const PopupSerial& serial) {
    serial.SaveTo(working_);
    dataString_ = working_.TextForLabel(0);
    working_.m_sText = dataString_;
    UpdateData(FALSE);
}
