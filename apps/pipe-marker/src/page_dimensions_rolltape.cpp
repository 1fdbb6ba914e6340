// The rollform and tape dimensions page: the pipe diameter and tape width.
#include <cmath>

#include "app/carray.h"
#include "app/cdata_exchange.h"
#include "app/messages.h"
#include "hostlayer/ce_printer.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/ov_list_box.h"
#include "pipe_marker/dialog_dimensions.h"
#include "page_controls.h"
#include "pipe_marker/page_texts.h"
#include "renderbase/vinterface.h"

// Takes a pipe diameter and a tape width and works out the marker's length and text height. A row
// of the size list is an index into parallel tables chosen by printer class, rollform flag and
// variant, and TakeRow copies that row into results_. Typing runs through OnDiameterChange, which
// updates the shown length; OnOK checks the diameter again and computes the final length. While
// the page is open that length is in the unit shown, and OnOK is what turns a metric one into
// inches.
BEGIN_MESSAGE_MAP(CDialogDimensionsRolltape, VDialog)
    ON_EN_CHANGE(CDialogDimensionsRolltape::kDiameterId, &CDialogDimensionsRolltape::OnDiameterChange)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CDialogDimensionsRolltape, VDialog)

namespace pipemarker {

// Two decimals without trailing zeros: 12.50 becomes "12.5" and 100.00 becomes "100". The zeros
// are trimmed before the point, so the point stops the trimming from reaching the whole number.
CString LengthText(double length) {
    CString text;
    text.Format(u"%.2f", length);
    if (text.Find(u'.') >= 0) {
        text.TrimRight(u'0');
        text.TrimRight(u'.');
    }
    // A tiny negative value such as -0.001 is formatted as "-0.00" and trimmed to "-0".
    return text == u"-0" ? CString(u"0") : text;
}

}  // namespace pipemarker

namespace {

using pipemarker::ItemOrFirst;
using pipemarker::LoadedText;
using pipemarker::PrinterWidthClass;
using pipemarker::ReadNumber;
using pipemarker::TableItems;
using pipemarker::Variant;

// The wrapped length is the pipe's circumference with an overlap.
constexpr double kOverlap = 1.15;
// Together with kOverlap this gives 1.15 * 3.14 = 3.611, the value of kLengthPerDiameter. The
// three have to change together, or the diameter limit no longer fits the computed length.
constexpr double kPi = 3.14;
// The printer's longest label wraps a pipe of this many times less.
constexpr double kLengthPerDiameter = 3.611;
constexpr double kMillimetresPerInch = 25.4;
// Serves as the zero test for the European diameter and for the final length of both variants.
constexpr double kSmallestDiameter = 0.0001;

// Both programs take a comma typed in the diameter as its decimal
// separator, as the character check lets it pass: "2,5" is two and a half.
double ReadDiameter(const CString& typed) { return ReadNumber(typed, true); }

// Comma lists read in parallel: entry i of each describes the same row. The widths are in inches
// whatever unit is shown.
struct TableTexts {
    const char16_t *shownMetric, *shownInch, *widths, *heights, *heightsMetric;
};
constexpr TableTexts kWide = {u"101.6,152.4,177.8,203.2,254", u"4,6,7,8,10", u"4,6,7,8,10", u"0.4,0.6,0.7,0.8,1.2",
                              u"10.16, 15.24,17.78,20.32, 30.48"};
constexpr TableTexts kEuroSymbol = {u"12.5, 29, 57, 100", u"0.5, 1.125, 2.25, 4", u"0.5, 1.125, 2.25, 4",
                                    u"0.2, 0.2, 0.2, 0.4", u""};
constexpr TableTexts kEuroRollform = {u"57, 100", u"2.25, 4", u"2.25, 4", u"0.2, 0.4", u""};
// "N/A" reads as 0: the narrowest tape carries no text.
constexpr TableTexts kDuctSymbol = {u"28.6, 57.2, 101.6", u"1.125, 2.25, 4", u"1.125, 2.25, 4", u"N/A, 0.2, 0.4",
                                    u"N/A, 5.08, 10.16"};
constexpr TableTexts kDuctRollform = {u"57.2, 101.6", u"2.25, 4", u"2.25, 4", u"0.2, 0.4", u"5.08, 10.16"};

}  // namespace

CDialogDimensionsRolltape::CDialogDimensionsRolltape(CWnd* parent, int sizeIndex, bool rollform,
                                                     const CString& pipeDiameterText, Variant variant)
    : VDialog(kTemplateId, parent), rollform_(rollform), variant_(variant), diameterText_(pipeDiameterText) {
    // Only stored here; its range can be checked once OnInitDialog has the tables.
    results_.sizeIndex = sizeIndex;
}

CDialogDimensionsRolltape::~CDialogDimensionsRolltape() = default;

CDialogDimensionsRolltape::Tables CDialogDimensionsRolltape::TablesOf(int widthClass, bool rollform,
                                                                      Variant variant) {
    const bool euro = variant == Variant::kEuro;
    // A wide printer uses one set of tables, whatever the variant or the rollform flag.
    const TableTexts& t = widthClass == pipemarker::kWidePrinterClass ? kWide
                          : euro ? (rollform ? kEuroRollform : kEuroSymbol)
                                 : (rollform ? kDuctRollform : kDuctSymbol);
    // The European variant drops the metric heights, even those of kWide, so TakeRow falls back to
    // the inch heights there.
    return {TableItems(t.shownMetric), TableItems(t.shownInch), TableItems(t.widths), TableItems(t.heights),
            euro ? std::vector<CString>() : TableItems(t.heightsMetric)};
}

// Both steps round down. A longest label of 40 gives 40 / 3.611 = 11 inches, and 11 * 25.4 = 279
// millimetres. `shown` is the one in the unit in use; the callers refuse a diameter equal to it as
// well.
CDialogDimensionsRolltape::Limit CDialogDimensionsRolltape::DiameterLimit(bool metric) {
    const int inches = int(CEPrinter::GetMaxLabelLength() / kLengthPerDiameter);
    const int millimetres = int(inches * kMillimetresPerInch);
    return {metric ? millimetres : inches, inches, millimetres};
}

void CDialogDimensionsRolltape::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kDiameterLabelId, diameterLabel_);
    DDX_Control(dx, kDiameterId, diameterEdit_);
    DDX_Control(dx, kDiameterUnitId, diameterUnit_);
    DDX_Control(dx, kWidthLabelId, widthLabel_);
    DDX_Control(dx, kWidthUnitId, widthUnit_);
    DDX_Control(dx, kLengthLabelId, lengthLabel_);
    DDX_Control(dx, kLengthId, lengthValue_);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, IDOK, next_);
    DDX_Control(dx, IDCANCEL, cancel_);
    if (Euro()) {
        DDX_Control(dx, kEuroLengthUnitId, euroLengthUnit_);
    } else {
        DDX_Control(dx, kDuctLengthUnitId, ductLengthUnit_);
        DDX_Control(dx, kDuctHeightLabelId, heightLabel_);
        DDX_Control(dx, kDuctHeightId, heightValue_);
        DDX_Text(dx, kDuctHeightId, heightText_);
    }
    DDX_Text(dx, kDiameterId, diameterText_);
    DDX_Text(dx, kLengthId, lengthText_);
}

BOOL CDialogDimensionsRolltape::OnInitDialog() {
    VDialog::OnInitDialog();
    back_.ButtonDownHandler(&CDialogDimensionsRolltape::ButtonHandler, this);
    list_ = pipemarker::CreateItemList(*this, Euro() ? kEuroListId : kDuctListId, &CDialogDimensionsRolltape::SelectionHandler,
                                       this);
    VInterface* model = GetEditorVInterface();
    // Without an editor model the page works in inches.
    metric_ = model && model->IsMetricScale();
    if (Euro()) euroLengthUnit_.Text(metric_ ? CString(u"cm") : LoadedText(kInchText));
    tables_ = TablesOf(PrinterWidthClass(), rollform_, variant_);
    pipemarker::ShowItems(*list_, metric_ ? tables_.shownMetric : tables_.shownInch);
    // An index kept from a longer table may not exist in this one, so it falls back to the first
    // row.
    if (results_.sizeIndex < 0 || std::size_t(results_.sizeIndex) >= tables_.widths.size()) results_.sizeIndex = 0;
    list_->SelectedIndex(results_.sizeIndex, false);
    results_.markerLength = ShownLength(ReadDiameter(diameterText_));
    TakeRow(results_.sizeIndex);
    lengthText_ = pipemarker::LengthText(results_.markerLength);
    heightText_ = pipemarker::LengthText(results_.textHeight);
    // UpdateData writes the diameter edit, which reports a change; the flag keeps OnDiameterChange
    // from treating it as typing.
    changing_ = true;
    UpdateData(FALSE);
    changing_ = false;
    diameterEdit_.SetFocus();
    diameterEdit_.SetSel(0, -1);
    diameterEdit_.SendMessage(EM_SCROLLCARET, 0, 0);
    // FALSE keeps the focus on the diameter, whose text is selected so that typing replaces it.
    return FALSE;
}

// A diameter of 100 mm gives 361.1 mm, shown as 36.11 cm in the European variant and as 361.1 in
// the duct-label one.
double CDialogDimensionsRolltape::ShownLength(double diameter) const {
    const double length = diameter * kOverlap * kPi;
    // European lengths show in centimetres from a diameter in millimetres.
    return Euro() && metric_ ? length / 10 : length;
}

// Leaves markerLength alone, as the length depends on the diameter only. Row 1 of kDuctSymbol
// gives the width 2.25 in either unit, and the height 5.08 when metric or 0.2 when not.
void CDialogDimensionsRolltape::TakeRow(int row) {
    results_.tapeWidthText = ItemOrFirst(tables_.widths, row);
    results_.tapeWidth = ReadNumber(results_.tapeWidthText, false);
    const bool metricHeights = metric_ && !tables_.heightsMetric.empty();
    results_.textHeight = ReadNumber(ItemOrFirst(metricHeights ? tables_.heightsMetric : tables_.heights, row),
                                                 false);
}

void CDialogDimensionsRolltape::Show() {
    // The diameter field keeps its text and caret: only the values follow.
    lengthText_ = pipemarker::LengthText(results_.markerLength);
    heightText_ = pipemarker::LengthText(results_.textHeight);
    lengthValue_.SetWindowText(lengthText_);
    // Only the duct-label variant binds a height control; elsewhere it has no window.
    if (heightValue_.GetSafeHwnd()) heightValue_.SetWindowText(heightText_);
}

void CDialogDimensionsRolltape::ShowMessage(UINT id) {
    if (VResInterface* res = VResInterface::Current())
        res->DoGenericDialog(CString(), LoadedText(id), 0, this);
}

// The loaded text has to take two integers, inches first and then millimetres, whichever unit the
// page shows.
void CDialogDimensionsRolltape::ShowLimitMessage(const Limit& limit) {
    CString text;
    text.Format(LoadedText(Euro() ? kEuroLimitText : kDuctLimitText), limit.inches, limit.millimetres);
    if (VResInterface* res = VResInterface::Current()) res->DoGenericDialog(CString(), text, 0, this);
    diameterEdit_.SetSel(0, -1);
}

void CDialogDimensionsRolltape::SelectBeforeCaret() {
    // The next key replaces the character that was refused.
    int start = 0, end = 0;
    diameterEdit_.GetSel(start, end);
    // With the caret at the very start there is no character before it, so the selection stays
    // empty at 0.
    diameterEdit_.SetSel(std::max(0, end - 1), end);
}

void CDialogDimensionsRolltape::OnDiameterChange() {
    // Writing the members back into the field reports a change too, later.
    CString typed;
    diameterEdit_.GetWindowText(typed);
    // The flag stops changes made while this method or OnInitDialog is at work; the comparison
    // stops reports that arrive later with the text already taken.
    if (changing_ || typed == diameterText_) return;
    changing_ = true;
    UpdateData(TRUE);
    const Limit limit = DiameterLimit(metric_);
    const double diameter = ReadDiameter(diameterText_);
    // A refused diameter has no length: the one before it would be shown
    // beside a diameter it does not belong to.
    if (diameterText_.IsEmpty()) {
        results_.markerLength = 0;
    } else if (diameter >= limit.shown) {
        // The message box comes up before Show runs, but changing_ is still set, so changes
        // reported meanwhile are ignored.
        results_.markerLength = 0;
        ShowLimitMessage(limit);
    } else
        results_.markerLength = ShownLength(diameter);
    if (pipemarker::FirstInvalidNumberChar(diameterText_) >= 0) {
        ShowMessage(Euro() ? kEuroNotANumberText : kDuctNotANumberText);
        SelectBeforeCaret();
    }
    diameterEdit_.SetFocus();
    // Can be cleared before Show, which writes the length and height but not the diameter.
    changing_ = false;
    Show();
}

// Repeats the checks made during typing, because those only warn. The page ends only if every
// check passes; otherwise the focus returns to the diameter and the page stays open.
void CDialogDimensionsRolltape::OnOK() {
    UpdateData(TRUE);
    const UINT notANumber = Euro() ? kEuroNotANumberText : kDuctNotANumberText;
    const Limit limit = DiameterLimit(metric_);
    const double diameter = ReadDiameter(diameterText_);
    bool valid = false;
    if (diameterText_.IsEmpty() || (!Euro() && (diameterText_ == u"." || diameterText_ == u","))) {
        ShowMessage(notANumber);
    } else if (pipemarker::FirstInvalidNumberChar(diameterText_) >= 0 ||
               diameterText_.FindOneOf(u"0123456789") < 0) {
        ShowMessage(notANumber);
    } else if (Euro() && std::fabs(diameter) < kSmallestDiameter) {
        // A European diameter of practically zero is refused here; a duct-label one goes on to the
        // length test below.
        ShowMessage(notANumber);
    } else if (diameter >= limit.shown) {
        // The duct-label program calls a diameter beyond reach not a number.
        if (Euro())
            ShowLimitMessage(limit);
        else
            ShowMessage(notANumber);
    } else {
        // Uses the plain formula and not ShownLength, whose centimetres would spoil the conversion
        // below. 100 mm gives 361.1 mm, which becomes about 14.22 inches.
        results_.markerLength = diameter * kOverlap * kPi;
        // A duct-label diameter of 0 gets this far, gives a length of 0 and is refused.
        valid = results_.markerLength > kSmallestDiameter;
        if (!valid) ShowMessage(notANumber);
    }
    if (!valid) {
        diameterEdit_.SetFocus();
        Show();
        return;
    }
    if (metric_) {
        results_.markerLength /= kMillimetresPerInch;
        // The height is read again from the inch table and not converted: row 1 of kDuctSymbol
        // goes from 5.08 to 0.2.
        results_.textHeight = ReadNumber(ItemOrFirst(tables_.heights, results_.sizeIndex), false);
    }
    EndDialog(IDOK);
}

void CDialogDimensionsRolltape::SelectionHandler(OVListBox* list, void* page) {
    auto* self = static_cast<CDialogDimensionsRolltape*>(page);
    const int row = list->SelectedIndex();
    // No pick, or a row beyond the tables, counts as the first size.
    self->results_.sizeIndex = row >= 0 && std::size_t(row) < self->tables_.widths.size() ? row : 0;
    self->TakeRow(self->results_.sizeIndex);
    self->Show();
}

void CDialogDimensionsRolltape::ButtonHandler(CEThreeStateButton* button, void* page) {
    auto* self = static_cast<CDialogDimensionsRolltape*>(page);
    // Back does not pass through OnOK, so the diameter is not checked and a metric length stays in
    // the unit shown.
    if (button == &self->back_) self->EndDialog(kBackId);
}
