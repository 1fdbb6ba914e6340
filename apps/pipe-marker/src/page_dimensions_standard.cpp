// The standard dimensions page: one of the standard sizes of a flat label.
#include "app/carray.h"
#include "app/cdata_exchange.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovcontrols/ov_list_box.h"
#include "pipe_marker/dialog_dimensions.h"
#include "page_controls.h"
#include "pipe_marker/page_texts.h"
#include "renderbase/vinterface.h"

// Offers the fixed sizes of a flat label and hands back the tape width, marker length and text
// height of the chosen row. TablesOf picks one set of parallel tables by printer class and
// variant, and TakeRow reads all values from the same index. The texts on the page follow the unit
// in use, while results_ is filled from the inch lists in either case, so nothing has to be
// converted when the page ends. OnInitDialog takes the first row and SelectionHandler each later
// one.
IMPLEMENT_DYNAMIC(CDialogDimensionsStandard, VDialog)

namespace {

using pipemarker::ItemOrFirst;
using pipemarker::LoadedText;
using pipemarker::PrinterWidthClass;
using pipemarker::ReadNumber;
using pipemarker::TableItems;
using pipemarker::Variant;

// Comma lists read in parallel by row. The metric lists are for display only; the numbers for
// results_ come from `lengths`, `heights` and `widths`, so a changed size has to be changed in
// both units.
struct TableTexts {
    const char16_t *shownInch, *shownMetric, *lengths, *heights, *lengthsMetric, *heightsMetric, *widths;
};
// The European program lists the widths; the length it shows when metric
// is in centimetres.
constexpr TableTexts kEuroWide = {u"4,6", u"101.6,152.4", u"23.87,31.74", u"0.4,0.6", u"60.64, 80.64", u"",
                                  u"4,6"};
// Row 1 is a tape 1.125 inches wide and a marker 11.02 inches long, shown as 28 centimetres when
// metric.
constexpr TableTexts kEuroStandard = {u"0.5, 1.125, 2.25, 4",
                                      u"12.5, 29, 57, 100",
                                      u"5.91, 11.02, 17.72, 23.62",
                                      u".3125, 0.75, 1.7, 3.5, 3.5",
                                      u"15, 28, 45, 60",
                                      u"",
                                      u".5, 1.125, 2.25, 4"};
// The duct-label program lists each width with the pipe diameters it serves.
constexpr TableTexts kDuctWide = {u"4 in (8.0 - 10.0 in), 6 in (>10 in)",
                                  u"101.6 mm (204 - 254 mm), 152.4 mm ( > 254 mm)",
                                  u"24, 32",
                                  u"3.5, 4.5",
                                  u"609.6, 812.8",
                                  u"88.90, 114.30",
                                  u"4.0, 6.0"};
// The last two rows share the width 4 but differ in length, 24 and 32, for different pipe
// diameters. The row therefore identifies a size, and the width alone does not.
constexpr TableTexts kDuctStandard = {
    u".5 in (<0.75 in), 1.125 in (0.75 - 2.0 in), 2.25 in (2.1 - 7.9 in), 4 in (8.0 - 10.0 in), 4 in (>10 in)",
    u"12.7 mm (<19 mm), 28.6 mm (20 - 51 mm), 57.2 mm (52 - 203 mm), 101.6 mm (204 - 254 mm), 101.6 mm ( > 254 mm)",
    u"5, 8, 12, 24, 32",
    u".3125,  .75, 1.70, 3.5, 3.5",
    u"127, 203.2, 304.8, 609.6, 812.8",
    // The millimetres shown are the inches the marker is built with, to the
    // hundredth as every other length here.
    u"7.94, 19.05, 43.18, 88.90, 88.90",
    u".5, 1.125, 2.25, 4, 4"};

// Without an editor model the answer is inches.
bool MetricScale() {
    VInterface* model = GetEditorVInterface();
    return model && model->IsMetricScale();
}

}  // namespace

CDialogDimensionsStandard::CDialogDimensionsStandard(CWnd* parent, int sizeIndex, Variant variant)
    : VDialog(kTemplateId, parent), variant_(variant) {
    // Stored unchecked; TakeRow brings it into range once the tables are loaded.
    results_.sizeIndex = sizeIndex;
    if (!Euro()) metric_ = MetricScale();
}

CDialogDimensionsStandard::~CDialogDimensionsStandard() = default;

CDialogDimensionsStandard::Tables CDialogDimensionsStandard::TablesOf(int widthClass, Variant variant) {
    const bool wide = widthClass == pipemarker::kWidePrinterClass;
    const TableTexts& t = variant == Variant::kEuro ? (wide ? kEuroWide : kEuroStandard)
                                                    : (wide ? kDuctWide : kDuctStandard);
    // The lists are matched to the members of Tables by position, so their order here matters.
    Tables tables{TableItems(t.shownInch),     TableItems(t.shownMetric),   TableItems(t.lengths),
                  TableItems(t.heights),       TableItems(t.lengthsMetric), TableItems(t.heightsMetric),
                  TableItems(t.widths)};
    // Only the duct-label items carry their unit in the text. Replace changes each "mm" in an
    // item, so "12.7 mm (<19 mm)" has both replaced.
    if (variant == Variant::kDuct) {
        const CString millimetres = LoadedText(kMillimetreText);
        // An empty loaded text would wipe the unit out of the items, so "mm" stays in that case.
        if (!millimetres.IsEmpty())
            for (CString& item : tables.shownMetric) item.Replace(u"mm", millimetres);
    }
    return tables;
}

void CDialogDimensionsStandard::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kWidthLabelId, widthLabel_);
    DDX_Control(dx, kLengthLabelId, lengthLabel_);
    DDX_Control(dx, kLengthId, lengthValue_);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, IDOK, next_);
    DDX_Control(dx, IDCANCEL, cancel_);
    if (Euro()) {
        DDX_Control(dx, kEuroWidthUnitId, widthUnit_);
        DDX_Control(dx, kEuroLengthUnitId, euroLengthUnit_);
    } else {
        DDX_Control(dx, kDuctLengthUnitId, ductLengthUnit_);
        DDX_Control(dx, kDuctHeightLabelId, heightLabel_);
        DDX_Control(dx, kDuctHeightId, heightValue_);
        DDX_Control(dx, kDuctHeightUnitId, ductHeightUnit_);
        // Only the duct-label variant shows a height; in the European one heightText_ is bound to
        // nothing.
        DDX_Text(dx, kDuctHeightId, heightText_);
    }
    DDX_Text(dx, kLengthId, lengthText_);
}

BOOL CDialogDimensionsStandard::OnInitDialog() {
    VDialog::OnInitDialog();
    back_.ButtonDownHandler(&CDialogDimensionsStandard::ButtonHandler, this);
    list_ = pipemarker::CreateItemList(*this, Euro() ? kEuroListId : kDuctListId, &CDialogDimensionsStandard::SelectionHandler,
                                       this);
    // The duct-label variant took its unit in the constructor. Either way metric_ has to be set
    // before the list is filled and a row is taken.
    if (Euro()) metric_ = MetricScale();
    tables_ = TablesOf(PrinterWidthClass(), variant_);
    if (Euro()) euroLengthUnit_.Text(metric_ ? CString(u"cm") : LoadedText(203));
    pipemarker::ShowItems(*list_, metric_ ? tables_.shownMetric : tables_.shownInch);
    list_->SelectedIndex(results_.sizeIndex, false);
    // Fills the texts and results_ for the starting row, so that OK works without a pick;
    // UpdateData then shows the texts.
    TakeRow(results_.sizeIndex);
    UpdateData(FALSE);
    return TRUE;
}

void CDialogDimensionsStandard::TakeRow(int row) {
    // A row outside the tables takes the first size.
    results_.sizeIndex = row >= 0 && std::size_t(row) < tables_.lengths.size() ? row : 0;
    // From here on the row is the corrected one, so all values below come from the size that
    // sizeIndex names.
    row = results_.sizeIndex;
    lengthText_ = ItemOrFirst(metric_ ? tables_.lengthsMetric : tables_.lengths, row);
    // The European tables have no metric heights, which does not show, as that variant has no
    // control for this text.
    heightText_ = ItemOrFirst(metric_ ? tables_.heightsMetric : tables_.heights, row);
    results_.tapeWidthText = ItemOrFirst(tables_.widths, row);
    results_.tapeWidth = ReadNumber(results_.tapeWidthText, false);
    // Read from the inch lists even when metric. Row 2 of kDuctStandard shows 304.8 and 43.18,
    // while results_ gets 12 and 1.70.
    results_.markerLength = ReadNumber(ItemOrFirst(tables_.lengths, row), false);
    results_.textHeight = ReadNumber(ItemOrFirst(tables_.heights, row), false);
}

void CDialogDimensionsStandard::SelectionHandler(OVListBox* list, void* page) {
    auto* self = static_cast<CDialogDimensionsStandard*>(page);
    self->UpdateData(TRUE);
    // The index is passed on unchecked, because TakeRow turns a missing or out-of-range pick into
    // the first row.
    self->TakeRow(list->SelectedIndex());
    self->UpdateData(FALSE);
}

void CDialogDimensionsStandard::ButtonHandler(CEThreeStateButton* button, void* page) {
    auto* self = static_cast<CDialogDimensionsStandard*>(page);
    // No exchange is needed before leaving: results_ already holds the last row taken.
    if (button == &self->back_) self->EndDialog(kBackId);
}
