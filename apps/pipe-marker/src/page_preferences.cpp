// The pipe-marker preferences: the colour norm of new markers.
#include "pipe_marker/dialog_preferences.h"

#include <algorithm>

#include "app/carray.h"
#include "app/cdata_exchange.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/ov_list_box.h"
#include "pipe_marker/color_norms.h"
#include "page_controls.h"
#include "pipe_marker/page_texts.h"
#include "renderbase/vinterface.h"

// Shows the printing and colour-norm preferences and writes them to the label model on OK. The
// constructor copies the settings into members, DoDataExchange moves the flags between members and
// check boxes, and SelectionHandler keeps the chosen row with its text. Nothing is written to the
// model before OnOK. In the Euro variant the stored norm is a number from kNormTable, turned into
// a list row and back; otherwise the row itself is stored.
IMPLEMENT_DYNAMIC(CDialogDuctlabelPreferences, VDialog)

namespace {

using pipemarker::Variant;

void ExchangeCheck(CDataExchange* dx, OVCheckBox& box, int& value) {
    // A box without a window is skipped in both directions, so its value stays as it was.
    if (!box.GetSafeHwnd()) return;
    if (dx->m_bSaveAndValidate)
        value = box.Checked() ? 1 : 0;
    else
        box.Checked(value != 0, false);
}

}  // namespace

CDialogDuctlabelPreferences::CDialogDuctlabelPreferences(CWnd* parent, Variant variant,
                                                         std::function<void()> afterChange)
    : VDialog(variant == Variant::kEuro ? kEuroTemplateId : kDuctTemplateId, parent),
      variant_(variant),
      afterChange_(std::move(afterChange)),
      model_(GetEditorVInterface()) {
    // Without a label model the members keep their initial values, and OnOK later stores nothing.
    if (!model_) return;
    const PrintingSettings& printing = *model_->GetPrintingSettings();
    supplySaver_ = printing.GetSupplySaver();
    overprint_ = printing.GetOverprint();
    printLabelBoundary_ = printing.GetPrintLabelBoundary();
    const DuctlabelSettings& settings = *model_->GetDuctlabelSettings();
    if (Euro()) {
        // Any non-zero setting becomes 1, the same value ExchangeCheck gives for a ticked box.
        autoLength_ = settings.GetNonStanadardEuroLength() != 0 ? 1 : 0;
        normRow_ = EuroRowOf(settings.GetEuroColorNormInt());
    } else {
        normRow_ = settings.GetColorNormInt();
    }
}

CDialogDuctlabelPreferences::~CDialogDuctlabelPreferences() = default;

// The row is the number's position in kNormTable, so the third number gives row 2. A number that
// is not in the table gives kDefaultEuroRow.
int CDialogDuctlabelPreferences::EuroRowOf(int normNumber) {
    const auto found = std::find(std::begin(pipemarker::kNormTable), std::end(pipemarker::kNormTable), normNumber);
    return found == std::end(pipemarker::kNormTable) ? kDefaultEuroRow
                                                     : int(found - std::begin(pipemarker::kNormTable));
}

// Undoes EuroRowOf for numbers in the table. A negative row, or one past the end, gives the
// table's first number, so OnOK stores a number from the table in every case.
int CDialogDuctlabelPreferences::EuroNumberOf(int row) {
    const int rows = int(std::size(pipemarker::kNormTable));
    return row >= 0 && row < rows ? pipemarker::kNormTable[row] : pipemarker::kNormTable[0];
}

void CDialogDuctlabelPreferences::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, Euro() ? kEuroNormHeaderId : kDuctNormHeaderId, normHeader_);
    DDX_Control(dx, kSecondHeaderId, secondHeader_);
    DDX_Control(dx, Euro() ? kEuroSupplySaverId : kDuctSupplySaverId, supplySaverBox_);
    DDX_Control(dx, Euro() ? kEuroOverprintId : kDuctOverprintId, overprintBox_);
    DDX_Control(dx, Euro() ? kEuroBoundaryId : kDuctBoundaryId, boundaryBox_);
    if (Euro()) DDX_Control(dx, kAutoLengthId, autoLengthBox_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    ExchangeCheck(dx, supplySaverBox_, supplySaver_);
    ExchangeCheck(dx, overprintBox_, overprint_);
    ExchangeCheck(dx, boundaryBox_, printLabelBoundary_);
    if (Euro()) ExchangeCheck(dx, autoLengthBox_, autoLength_);
}

BOOL CDialogDuctlabelPreferences::OnInitDialog() {
    VDialog::OnInitDialog();
    list_ = pipemarker::CreateItemList(*this, kListId, &CDialogDuctlabelPreferences::SelectionHandler, this);
    pipemarker::ShowItems(*list_, pipemarker::LoadedList(pipemarker::kNormNamesString));
    list_->SelectedIndex(normRow_, false);
    // Read back from the list so that OnOK has a name matching normRow_ even if the user never
    // selects a row.
    normText_ = list_->SelectedString();
    // Overprint is never offered: whatever was on is switched off.
    overprint_ = 0;
    // Hidden boxes still take part in the data exchange: the boundary and supply-saver flags pass
    // through them unchanged, while overprint_ is now 0 and is stored as 0.
    for (OVCheckBox* box : {&overprintBox_, &boundaryBox_, &supplySaverBox_}) box->Visible(false);
    if (!Euro()) secondHeader_.Visible(false);
    UpdateData(FALSE);
    return TRUE;
}

void CDialogDuctlabelPreferences::SelectionHandler(OVListBox* list, void* page) {
    auto* self = static_cast<CDialogDuctlabelPreferences*>(page);
    // Losing the selection is ignored, so the last chosen row and its text stay in force.
    if (list->SelectedIndex() == OVListBox::NotSelected) return;
    self->normRow_ = list->SelectedIndex();
    self->normText_ = list->SelectedString();
}

void CDialogDuctlabelPreferences::OnOK() {
    // Comes first because MFC's OnOK is what runs UpdateData(TRUE); the flags written below have
    // to hold the state of the boxes by then.
    VDialog::OnOK();
    if (!model_) return;
    PrintingSettings& printing = *model_->GetPrintingSettings();
    printing.SetOverprint(overprint_);
    printing.SetSupplySaver(supplySaver_);
    printing.SetPrintLabelBoundary(printLabelBoundary_);
    // Kept where the editor's printing set-up keeps them, so that the next
    // start of any of the printer's programs finds them; the editor's other
    // preferences in the file stay as they are.
    model_->SavePrintingPreferences(OrviaSettings()->StoreFolder);
    DuctlabelSettings& settings = *model_->GetDuctlabelSettings();
    if (Euro()) {
        settings.SetNonStanadardEuroLength(autoLength_);
        // Number and name describe the same row and are stored together; changing one alone would
        // leave the settings contradicting each other.
        settings.SetEuroColorNormInt(EuroNumberOf(normRow_));
        settings.SetEuroColorNormStr(normText_);
    } else {
        settings.SetColorNormInt(normRow_);
        settings.SetColorNormStr(normText_);
    }
    // Called last, so that it finds the model with all the new settings. An empty function is
    // allowed.
    if (afterChange_) afterChange_();
}
