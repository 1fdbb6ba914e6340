// VInterface: label geometry and page, units, printer facts and colour.
#include <cmath>
#include <utility>

#include "hostlayer/ce_printer.h"
#include "renderbase/label_printing.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"
#include "text_sizes.h"

namespace {

// Rounds to the nearest unit, so a size that goes to inches and back does not lose a unit to
// truncation.
long ToLogical(double inches) { return std::lround(inches * renderbase::kUnitsPerInch); }
double ToInches(long logical) { return double(logical) / renderbase::kUnitsPerInch; }

// An inch is 25.4 mm, or 2540 hundredths of a millimetre, the unit in which metricSize is kept.
constexpr double kHundredthsOfMmPerInch = 2540.0;

// The label's width and length in inches: as set in millimetres while the
// logical size still agrees with it, so 50 x 25 mm reads back as typed.
std::pair<double, double> ExactSize(const renderbase::LabelRecord& r) {
    // With a thousand units to the inch, 50 mm is 5000 hundredths, or 1.9685 inches, stored as
    // 1969 units. Read back from those units it would be 50.01 mm, which is why the typed size is
    // kept beside the logical one.
    const CSize& mm = r.metricSize;
    const auto inches = [](long hundredths) { return hundredths / kHundredthsOfMmPerInch; };
    // Scaling or fitting a label changes size but leaves metricSize alone. Comparing the two here
    // detects that: once either side disagrees, the metric size is out of date and the logical one
    // is used for both.
    if (mm.cx > 0 && mm.cy > 0 && ToLogical(inches(mm.cx)) == r.size.cx && ToLogical(inches(mm.cy)) == r.size.cy)
        return {inches(mm.cx), inches(mm.cy)};
    return {ToInches(r.size.cx), ToInches(r.size.cy)};
}

}  // namespace

void VInterface::FitLabelToSupply(renderbase::Label& label) const {
    renderbase::LabelRecord& r = label.Record();
    // Converts dots to logical units, multiplying before dividing so that the fraction of an inch
    // survives: 1000 dots at 300 dpi give 3333 thousandths. The dpi must not be zero.
    long width = long(printer_.PrintableWidth()) * renderbase::kUnitsPerInch / printer_.dpi;
    // A printer that reports no printable width leaves the label's width as it is.
    r.size.cx = width > 0 ? width : r.size.cx;
    // Only a die-cut supply dictates the length; on a continuous one the label keeps its own.
    if (printer_.dieCut && printer_.supplyLength > 0) r.size.cy = printer_.supplyLength;
    r.pageSize = r.size;
    r.dieCut = printer_.dieCut;
    r.standardSize = true;
    r.labelColour = printer_.supplyColour;
    r.ribbonColour = printer_.ribbonColour;
}

// --- label geometry ---

template <class T>
void VInterface::SetLabelValue(renderbase::Label& label, T& field, const T& value) {
    // Returning early keeps a setting that is merely repeated from marking the document modified.
    // The field must belong to the label passed in, since the label decides whether the mark is
    // set.
    if (field == value) return;
    field = value;
    // Settings of the current label mark it modified (no undo step).
    if (&label == &document_.Current()) document_.SetModified(true);
}

BOOL VInterface::GetLabelSize(int, CSize& size, int, int, POSITION label, int) const {
    const renderbase::Label* l = LabelAt(label);
    if (!l) return FALSE;
    size = l->Record().size;
    return TRUE;
}

CSize VInterface::GetPrintedLabelSize() const { return renderbase::PrintedLabelSize(document_.Current()); }

BOOL VInterface::GetLabelData(float& length, float& width, float& pageWidth, DWORD& dataWord, int& continuous,
                              int& fixedLength, int, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    if (!l) return FALSE;
    const renderbase::LabelRecord& r = l->Record();
    // ExactSize returns the width first, whereas this method's own parameters start with the
    // length.
    const auto [exactWidth, exactLength] = ExactSize(r);
    length = float(exactLength);
    width = float(exactWidth);
    pageWidth = float(ToInches(r.pageSize.cx));
    // The flags are packed as 1 for portrait, 2 for standard size and 4 for die-cut, so a portrait
    // die-cut label of a size of its own gives 5.
    dataWord = (r.portrait ? 1u : 0u) | (r.standardSize ? 2u : 0u) | (r.dieCut ? 4u : 0u);
    continuous = !r.dieCut;
    fixedLength = !r.unlimitedLength;
    return TRUE;
}

BOOL VInterface::SetLabelData(float length, float width, float pageWidth, DWORD, int fixedLength, int, int,
                              POSITION label) {
    renderbase::Label* l = LabelAt(label);
    // The margins come in inches as left, top, right and bottom. Along the label these are top and
    // bottom on a portrait printer, left and right on a landscape one.
    float m[4] = {};
    GetPrinterMargins(GetPrinterNameInternal(), length, m[0], m[1], m[2], m[3]);
    // The length comes with the printer's two margins along it, as the
    // label options show it.
    const float alongMargins = IsPrinterPortrait() ? m[1] + m[3] : m[0] + m[2];
    // With margins of 0.1 inch at both ends, a length of 3.2 is stored as 3.0. The check below
    // comes after this, so a length that is all margin is refused, and it is refused before an
    // undo step is recorded.
    length -= alongMargins;
    if (!l || length <= 0 || width <= 0) return FALSE;
    if (l == &document_.Current()) Changing();
    renderbase::LabelRecord& r = l->Record();
    // A fixed length ends an unlimited one, but a zero here does not make the label unlimited;
    // SetPageSizeUnlimited does that.
    if (fixedLength) r.unlimitedLength = false;
    r.size = CSize(ToLogical(width), ToLogical(length));
    // The metric size is kept only while the document is in millimetres. Otherwise it is emptied,
    // and ExactSize goes by the logical size.
    r.metricSize = IsMetricScale() ? CSize(std::lround(width * kHundredthsOfMmPerInch),
                                           std::lround(length * kHundredthsOfMmPerInch))
                                   : CSize();
    // A page width of zero or less means the page is as wide as the label. The page's length
    // follows the label's in either case.
    r.pageSize = CSize(pageWidth > 0 ? ToLogical(pageWidth) : r.size.cx, r.size.cy);
    return TRUE;
}

// In the printer's orientation, as the editor reads it: across the supply
// first on a portrait printer, along it first on a landscape one. The
// editor works out the supply's width from the first or the second by the
// printer's orientation; a landscape printer, as a new label's supply
// orientation may make it, must not give the page's length for its width.
BOOL VInterface::GetLabelPageSize(int, long& first, long& second, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    if (!l) return FALSE;
    const CSize& page = l->Record().pageSize;
    first = printerPortrait_ ? page.cx : page.cy;
    second = printerPortrait_ ? page.cy : page.cx;
    return TRUE;
}

BOOL VInterface::IsLabelPrinterPortrait(int, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    // The answer is the label's own portrait flag, which is separate from the printer's
    // orientation in printerPortrait_.
    return l && l->Record().portrait;
}

void VInterface::SetLabelOrientation(BOOL portrait, int, POSITION label) {
    renderbase::Label* l = LabelAt(label);
    // Setting the orientation a label already has leaves no undo step. The size is not turned
    // here; just the flag changes.
    if (!l || l->Record().portrait == (portrait != 0)) return;
    if (l == &document_.Current()) Changing();
    l->Record().portrait = portrait != 0;
}

BOOL VInterface::IsLabelPageSizeLimited(int, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    return l && !l->Record().unlimitedLength;
}

void VInterface::SetPageSizeUnlimited(int unlimited, POSITION label) {
    // Goes through SetLabelValue, so the document is marked modified but the change cannot be
    // undone as a step of its own.
    if (renderbase::Label* l = LabelAt(label)) SetLabelValue(*l, l->Record().unlimitedLength, unlimited != 0);
}

void VInterface::SetLabelStandardSize(POSITION label, int standard) {
    if (renderbase::Label* l = LabelAt(label)) SetLabelValue(*l, l->Record().standardSize, standard != 0);
}

BOOL VInterface::IsLabelStandardSize(POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    return l && l->Record().standardSize;
}

void VInterface::SetLabelToPageSize() {
    Changing();
    renderbase::LabelRecord& r = document_.Current().Record();
    // Just the width comes from the supply; the label keeps its length, and the page is made equal
    // to the label.
    r.size.cx = long(printer_.PrintableWidth()) * renderbase::kUnitsPerInch / printer_.dpi;
    r.pageSize = r.size;
}

void VInterface::UpdateLabelSize(float, float, int rotate, int standard, int, POSITION label, float scale) {
    renderbase::Label* l = LabelAt(label);
    if (!l) return;
    // The undo step is recorded before the standard flag, the sides or the objects change, so one
    // undo covers the whole update.
    if (l == &document_.Current()) Changing();
    renderbase::LabelRecord& r = l->Record();
    r.standardSize = standard != 0;
    // Width and length change places only when the rotate flag and the printer's portrait flag
    // differ; when they agree the sides stay as they are.
    if ((rotate != 0) != printerPortrait_) std::swap(r.size.cx, r.size.cy);
    // A label of a size of its own is shrunk onto a supply too small for it
    // but never grown to fill a larger one.
    if (!r.standardSize && scale > 1.0f) return;
    // A scale that is not positive would collapse the label, and one within a millionth of 1
    // changes nothing worth rounding for. The standard flag and any swapped sides remain set.
    if (scale <= 0 || std::fabs(scale - 1.0f) < 1e-6f) return;
    // Works in double and rounds to the nearest unit, halves away from zero: at a scale of 0.5,
    // 4001 becomes 2001.
    auto scaled = [&](long v) { return std::lround(v * double(scale)); };
    r.size = CSize(scaled(r.size.cx), scaled(r.size.cy));
    r.pageSize = CSize(scaled(r.pageSize.cx), scaled(r.pageSize.cy));
    // The objects shrink with the label, a text's letters with its box:
    // a text that kept its size would run past the label's new edge.
    for (const auto& object : l->Objects()) {
        // All four edges are scaled from the label's origin, so the gaps between objects shrink in
        // proportion along with the objects.
        CRect rect = object->GetRect();
        object->SetRect(CRect(scaled(rect.left), scaled(rect.top), scaled(rect.right), scaled(rect.bottom)));
        if (auto* text = dynamic_cast<VDrawRichText*>(object.get())) renderbase::ScaleTextSizes(*text, scale);
    }
}

BOOL VInterface::IsLabelDieCut() const { return document_.Current().Record().dieCut; }

LabelBorder VInterface::GetLabelBorderData(POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    return l ? l->Record().border : LabelBorder{};
}

void VInterface::SetLabelBorderData(const LabelBorder& border, POSITION label) {
    renderbase::Label* l = LabelAt(label);
    // An unchanged border returns before Changing, so confirming it without an edit adds no undo
    // step.
    if (!l || l->Record().border == border) return;
    if (l == &document_.Current()) Changing();
    l->Record().border = border;
}

void VInterface::GetLabelOffset(int, long& x, long& y, int, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    // Both values are written even for an unknown label, which gives an offset of 0, 0.
    x = l ? l->Record().offset.x : 0;
    y = l ? l->Record().offset.y : 0;
}

void VInterface::SetLabelOffsets(POSITION label, long x, long y) {
    if (renderbase::Label* l = LabelAt(label)) SetLabelValue(*l, l->Record().offset, CPoint(x, y));
}

int VInterface::GetLabelNumberOfRows(int, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    // A 0 stands for an unknown label, as SetLabelRowsAndColumns lets no count below 1 through.
    return l ? l->Record().rows : 0;
}

int VInterface::GetLabelNumberOfColumns(int, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    return l ? l->Record().columns : 0;
}

void VInterface::SetLabelRowsAndColumns(int rows, int columns, POSITION label) {
    renderbase::Label* l = LabelAt(label);
    // Both counts are checked before either is stored, so an invalid pair does not leave the label
    // half changed.
    if (!l || rows < 1 || columns < 1) return;
    SetLabelValue(*l, l->Record().rows, rows);
    SetLabelValue(*l, l->Record().columns, columns);
}

// --- units ---

BOOL VInterface::IsMetricScale() const { return documentSettings_.GetUofM() == 1; }

// The text units of the text defaults (their last value).
enum TextUnit { kTextPoints = 0, kTextInches = 1, kTextMillimetres = 2 };
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

// Gives the points in one text unit: 72 for inches, about 2.83 for millimetres and 1 for points. A
// text of 0.5 inch is thus 36 points, and one of 10 mm about 28.3.
double VInterface::GetFontScaleFactor() const {
    switch (textSizeSettings_[6]) {
    case kTextInches: return kPointsPerInch;
    case kTextMillimetres: return kPointsPerInch / kMillimetresPerInch;
    default: return 1.0;
    }
}

CString VInterface::GetTextUnitOfMeasure() const {
    // These cases must match those of GetFontScaleFactor, or a size would be shown with the wrong
    // unit. An unknown value counts as points in both.
    switch (textSizeSettings_[6]) {
    case kTextInches: return ModelText(1, u"in");
    case kTextMillimetres: return ModelText(4, u"mm");
    default: return ModelText(71, u"pt");
    }
}

// Lengths follow the document's unit, not the text unit, so a label measured in millimetres can
// still show its text sizes in points.
CString VInterface::GetLinearUnitName() const { return IsMetricScale() ? ModelText(4, u"mm") : ModelText(1, u"in"); }

long VInterface::InchToLog(double inches) const { return ToLogical(inches); }

double VInterface::LogXToInch(long logical) const { return ToInches(logical); }

double VInterface::LogYToInch(long logical) const { return ToInches(logical); }

void VInterface::LogToDevice(POINT* points, int count) const {
    // With a view the points become view pixels; without one they become printer dots, so 500
    // thousandths at 300 dpi give 150. The points are converted in place, and a null array or a
    // count of 0 is passed over.
    if (view_) {
        for (int i = 0; points && i < count; ++i) {
            const CPoint device = view_->MeasuredGeometry().ToView(CPoint(points[i].x, points[i].y));
            points[i] = {device.x, device.y};
        }
        return;
    }
    for (int i = 0; points && i < count; ++i) {
        points[i].x = LONG(std::lround(double(points[i].x) * printer_.dpi / renderbase::kUnitsPerInch));
        points[i].y = LONG(std::lround(double(points[i].y) * printer_.dpi / renderbase::kUnitsPerInch));
    }
}

// --- printer data ---

void VInterface::GetPrinterPrintableArea(long& widthDots, long& lengthDots) const {
    widthDots = printer_.PrintableWidth();
    lengthDots = printer_.PrintableLength();
}

CString VInterface::GetSerialNumber() const {
    CEPrinter* printer = GetCEPrinterObject();
    // Without a printer object the serial number is empty.
    return printer ? printer->GetPrinterID() : CString();
}

void VInterface::GetPrinterUnprintableArea(long& left, long& top, long& right, long& bottom) const {
    // The margins are in dots, in the order left, top, right, bottom. GetPrinterMargins and
    // SetLabelData rely on the same order.
    left = printer_.margins[0];
    top = printer_.margins[1];
    right = printer_.margins[2];
    bottom = printer_.margins[3];
}

void VInterface::GetPrinterPageSize(float* width, float* length) const {
    if (width) *width = float(double(printer_.rasterWidth) / printer_.dpi);
    // The supply length is in logical units and has to be converted, while maxLabelLength is
    // handed on as it is. It serves where the supply reports no length of its own. Either pointer
    // may be null when the caller needs one value.
    if (length) *length = float(printer_.supplyLength > 0 ? ToInches(printer_.supplyLength) : printer_.maxLabelLength);
}

BOOL VInterface::GetPrinterMargins(const CString&, float, float& m1, float& m2, float& m3, float& m4, int, int) const {
    // Dots become inches through a double, since whole-number division would turn a margin of 30
    // dots at 300 dpi into 0 instead of 0.1. The four values are set whether or not a printer is
    // present; the return value tells that.
    m1 = float(double(printer_.margins[0]) / printer_.dpi);
    m2 = float(double(printer_.margins[1]) / printer_.dpi);
    m3 = float(double(printer_.margins[2]) / printer_.dpi);
    m4 = float(double(printer_.margins[3]) / printer_.dpi);
    return printer_.present;
}

BOOL VInterface::UpdatePrinterStatus(int reread) {
    renderbase::PrinterFacts now = renderbase::ReadPrinterFacts(GetCEPrinterObject());
    // Compared before the new facts are taken, as afterwards there would be no difference left to
    // report. With reread 0 the old facts stay, so later calls go on reporting the change.
    const bool changed = !(now == printer_);
    if (reread) TakePrinterFacts(now);
    return changed;
}

void VInterface::OnPrinterChange(int what, int) {
    // The facts must be fresh before the label is fitted, because UpdateLabelToPrinter works from
    // printer_. A label of a size of its own is not touched on this path.
    UpdatePrinterStatus(1);
    if (document_.Current().Record().standardSize) UpdateLabelToPrinter();
    // The editor's controls show the printer's state.
    if (callbacks_.updateControls) callbacks_.updateControls(false, callbacks_.callbackUser);
}

void VInterface::UpdateLabelToPrinter() {
    renderbase::Label& label = document_.Current();
    // This is a copy, not a reference: FitLabelToSupply overwrites the record, and the former size
    // is needed below.
    renderbase::LabelRecord before = label.Record();
    FitLabelToSupply(label);
    renderbase::LabelRecord& r = label.Record();
    r.size.cy = printer_.dieCut && printer_.supplyLength > 0 ? printer_.supplyLength : before.size.cy;
    r.pageSize = r.size;
    // A label given a width of its own (narrower than the supply) keeps it,
    // and its page, while the supply holds it; only one wider is fitted.
    if (!before.standardSize && before.size.cx > 0 && before.size.cx <= r.size.cx) {
        r.size.cx = before.size.cx;
        r.pageSize.cx = before.pageSize.cx;
        // FitLabelToSupply has set this flag, so it is taken back for a label that keeps its own
        // width.
        r.standardSize = false;
    }
    // Comparing the whole record keeps a printer change that alters nothing from marking the
    // document modified.
    if (!(before == r)) document_.SetModified(true);
}

unsigned VInterface::ComparePrinterDataToLabel(int widthDots, int lengthDots, COLORREF labelColour, int, int,
                                               POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    // An unknown label is reported as 0, the answer for no difference.
    if (!l) return 0;
    return renderbase::ComparePrinterDataToLabel(printer_, widthDots, lengthDots, labelColour, *l);
}

void VInterface::GetXYCutCalibration(int pair[2]) const {
    pair[0] = xyCutCalibration_[0];
    pair[1] = xyCutCalibration_[1];
}

void VInterface::SetXYCutCalibration(const int pair[2]) {
    xyCutCalibration_[0] = pair[0];
    xyCutCalibration_[1] = pair[1];
}

// --- colour ---

BOOL VInterface::IsPrinterSpotColor(CString* name) const {
    if (name) *name = printer_.spotColourName;
    return printer_.spotColour;
}

void VInterface::SetCurrentDrawingColor(COLORREF colour, int, int apply) {
    // The colour is kept for later drawing in any case; the objects change only with apply set and
    // something selected.
    drawingColour_ = colour;
    if (!apply || document_.Selection().empty()) return;
    // One call ahead of the loop makes the recolouring of the whole selection a single undo step.
    Changing();
    for (VDrawObj* object : document_.Selection()) object->Record().colour = colour;
}

void VInterface::SetCurrentLabelColor(COLORREF colour) {
    if (document_.Current().Record().labelColour == colour) return;
    // The label colour is set without an undo step, but the document is marked modified and
    // redrawn.
    Changing(false);
    document_.Current().Record().labelColour = colour;
}

void VInterface::GetRibbonAndPrinterColors(COLORREF& ribbon, COLORREF& printer) const {
    ribbon = printer_.ribbonColour;
    printer = printer_.ribbonColour;
}

void VInterface::SetLabelRibbonColorForAllObjects(int, POSITION label, COLORREF colour, int undoable) {
    renderbase::Label* l = LabelAt(label);
    if (!l) return;
    // Only the current label is marked and redrawn; for another label the undoable flag has no
    // effect.
    if (l == &document_.Current()) Changing(undoable != 0);
    l->Record().ribbonColour = colour;
    for (const auto& object : l->Objects()) object->Record().colour = colour;
}

BOOL VInterface::GetSpotAndProcessColorMismatch() const {
    if (printer_.fullColour) return FALSE;
    // One object in another colour is enough. The mask compares the red, green and blue bytes and
    // ignores the top byte of a COLORREF, which does not hold colour.
    for (const auto& object : document_.Current().Objects())
        if ((object->Record().colour & 0xFFFFFF) != (printer_.ribbonColour & 0xFFFFFF)) return TRUE;
    return FALSE;
}

BOOL VInterface::GetXYObjectMismatch() const {
    // A printer with a cutter can carry out cut objects, so there is nothing to search for.
    if (printer_.xyCutter) return FALSE;
    for (const auto& object : document_.Current().Objects())
        if (object->Record().cut) return TRUE;
    return FALSE;
}

void VInterface::UpdateAllCutObjectsToPrintObjects(int, POSITION label) {
    renderbase::Label* l = LabelAt(label);
    if (!l) return;
    for (const auto& object : l->Objects()) {
        // Objects that are not cut keep their print flag as it is, and a label without cut objects
        // leaves the document's modified mark alone.
        if (!object->Record().cut) continue;
        object->Record().cut = false;
        object->Record().print = true;
        document_.SetModified(true);
    }
}

BOOL VInterface::GetPrinterCurrentRibbonColorInfo(int index, COLORREF& colour, CString& name) const {
    // There is a single ribbon, at index 0. For other indexes the colour and name are left as the
    // caller passed them, so a caller can count up until FALSE comes back.
    if (index != 0) return FALSE;
    colour = printer_.ribbonColour;
    name = printer_.spotColourName;
    return TRUE;
}
