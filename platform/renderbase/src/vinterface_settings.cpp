// VInterface: text settings, data-source settings, barcode and shape
// attributes of the selection.
#include <algorithm>
#include <cmath>
#include <vector>

#include "barcodes/vbarcode_interface.h"
#include "renderbase/draw_barcode.h"
#include "hostlayer/ce_printer.h"
#include "renderbase/vinterface.h"

namespace {

// Reads and writes the properties of the selected objects for the editor's dialogs: text frames,
// serial and date sources, barcode settings, shapes and pens. Getters read the first or only
// selected object and report when there is none of the right kind. Setters compare or check before
// they call Changing(), so that refused input makes no undo step. New barcode data or settings are
// followed by FitBarcodeBox, because the box must match the symbol. The barcode defaults are kept
// apart from the label, and CheckBarStringLength tries data out on a symbol that is never added to
// it.
VDrawRichText* AsText(VDrawObj* object) { return dynamic_cast<VDrawRichText*>(object); }

// Ratio indices of the barcode defaults.
float RatioOfIndex(int index) { return index == 0 ? 2.0f : index == 1 ? 2.5f : 3.0f; }
// Compares with a small tolerance, as the ratio is a float. Every other ratio answers 2, so 2.2 is
// shown as index 2 and becomes 3.0 if it is written back through RatioOfIndex.
int IndexOfRatio(float ratio) {
    if (std::fabs(ratio - 2.0f) < 0.001f) return 0;
    if (std::fabs(ratio - 2.5f) < 0.001f) return 1;
    return 2;
}

// A serial start must be letters or digits (what a sequence counts in).
bool IsSequenceText(const CString& start) {
    // Needed because all_of is true for an empty range and would let an empty start through.
    if (start.IsEmpty()) return false;
    return std::all_of(start.Str().begin(), start.Str().end(), [](char16_t ch) {
        return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
    });
}

// Barcode data checks: the label model's error numbers, which the editors
// turn into their messages.
constexpr int kBarcodeErrorCharacters = 24;
constexpr int kBarcodeErrorRefused = 37;  // the barcode library cannot encode the data
constexpr int kBarcodeErrorTooLarge = 38;  // the symbol is larger than the label
// The resolution of the trial encoding in CheckBarStringLength. Only the error of that measurement
// is used; the size is judged separately at the printer's resolution.
constexpr double kCheckPixelsPerInch = 300;

// The data lengths of the editor's symbologies: the lengths listed, or
// least..most characters when none are; any other length answers `error`.
struct BarcodeLengthRule {
    int symbologyId;
    int error;
    // When this list has entries it alone decides, and the range below is not looked at.
    std::vector<int> lengths;
    // Both ends are allowed lengths.
    int least = 0, most = 0;
};
// UPC-A data of 12 characters is not among 11, 13 and 16 and so answers 29. A symbology without a
// row has no length check and is left to the trial encoding.
const BarcodeLengthRule kBarcodeLengthRules[] = {
    {1, 29, {11, 13, 16}},  // UPC-A: 11 digits, alone or with a 2- or 5-digit add-on
    {3, 30, {12, 14, 17}},  // EAN/JAN-13: 12 digits, alone or with an add-on
    {5, 73, {}, 1, 50},     // Code 39
    {7, 34, {}, 2, 50},     // Interleaved 2-of-5
    {8, 73, {}, 1, 50},     // Code 128
    {54, 76, {}, 1, 4296},  // QR Code
    {16, 77, {}, 3, 2000},  // PDF417
};

}  // namespace

// --- text settings ---

BOOL VInterface::GetTextFrameSettings(int& frameType, int& justification, int& third, int& fourth, int& fit,
                                      int& vertical) const {
    // Without a text as the first selected object, the references keep what the caller put in
    // them.
    VDrawRichText* t = AsText(document_.FirstSelected());
    if (!t) return FALSE;
    const auto& f = t->Text().frame;
    frameType = f[0], justification = f[1], third = f[2], fourth = f[3], fit = f[4], vertical = f[5];
    return TRUE;
}

// Applies to every text in the selection and skips other objects. The result tells whether there
// was at least one text.
BOOL VInterface::SetTextFrameSettings(int frameType, int justification, int third, int fourth, int fit, int vertical,
                                      int undoable) {
    std::vector<VDrawObj*> selection = document_.Selection();
    std::array<int, 6> frame{frameType, justification, third, fourth, fit, vertical};
    bool any = false;
    for (VDrawObj* object : selection) {
        VDrawRichText* t = AsText(object);
        if (!t) continue;
        // Called at the first text only, so several texts make one change and a selection without
        // texts makes none.
        if (!any) Changing(undoable != 0);
        any = true;
        // Turning a text between across and down turns its box about its
        // centre.
        if ((t->Text().frame[5] != 0) != (vertical != 0)) {
            const CRect r = t->GetRect();
            const CPoint centre = r.CenterPoint();
            // A box from 100,50 to 300,100 has its centre at 200,75 and becomes 175,-25 to
            // 225,175. The far edges are reckoned as near edge plus full side, since doubling the
            // halved side would lose a unit on odd sizes.
            t->SetRect(CRect(centre.x - r.Height() / 2, centre.y - r.Width() / 2, centre.x - r.Height() / 2 + r.Height(),
                             centre.y - r.Width() / 2 + r.Width()));
        }
        // All six values are written together, so a caller who wants to change one must pass the
        // others as they were read.
        t->Text().frame = frame;
    }
    return any;
}

int VInterface::GetSelectedTextAutoSize() const {
    VDrawRichText* t = AsText(document_.FirstSelected());
    return t && t->Record().autoSize ? 1 : 0;
}

// Goes through SetObjectAutoSize, which makes no change when the flag is already so.
void VInterface::SetSelectedTextAutoSize(int on) {
    VDrawRichText* t = AsText(document_.FirstSelected());
    if (t) SetObjectAutoSize(t, on);
}

// Lowers the point sizes one percent at a time until the widest layout fits the width, and not by
// a single computed factor. The letters themselves are not narrowed.
BOOL VInterface::CondenseTextWidthToFitRect(int, int, int size, int minPercent) {
    VDrawRichText* t = AsText(document_.FirstSelected());
    if (!t || t->Text().runs.empty()) return FALSE;
    // A size of zero or less means the width of the text's own box.
    const long width = size > 0 ? size : t->GetRect().Width();
    if (t->LinesWidth() <= width) return TRUE;
    // Every run keeps its share of the size; the lines are measured as they
    // are laid out, since letters differ in width.
    std::vector<int> full;
    // Each percentage is taken of these original sizes; working on the already reduced ones would
    // add up the rounding and shift the runs against each other.
    for (const renderbase::TextRun& run : t->Text().runs) full.push_back(run.pointSize);
    const int percentLeast = std::clamp(minPercent, 1, 100);
    Changing();
    // Runs of 20 and 10 become 18 and 9 at 90 percent, and 17 and 8 at 85, as fractions are
    // dropped. Going down from 99, the first percentage that fits is also the largest that does.
    for (int percent = 99; percent >= percentLeast; --percent) {
        for (std::size_t i = 0; i < full.size(); ++i)
            t->Text().runs[i].pointSize = std::max(1, full[i] * percent / 100);
        if (t->LinesWidth() <= width) return TRUE;
    }
    // The text is left at the sizes of the last percentage tried; the full sizes are not put back.
    return FALSE;
}

int VInterface::GetCutVectorFileName(CString& file, const CString& face, int) const {
    // The faces whose letters the cutter can follow, with their outline
    // files.
    static const struct {
        const char16_t* face;
        const char16_t* file;
    } kCutFaces[] = {{u"Arial", u"Arial.cvf"}, {u"Tahoma", u"Tahoma.cvf"}, {u"DejaVu Sans", u"DejaVuSans.cvf"}};
    for (const auto& cut : kCutFaces) {
        // Case does not matter, but the rest of the name must match in full, so a face such as
        // Arial Black is not taken for Arial.
        if (face.CompareNoCase(cut.face) != 0) continue;
        file = cut.file;
        return 1;
    }
    // Emptied so that an earlier name in the caller's variable is not mistaken for a match.
    file = CString();
    return 0;
}

// --- data sources ---

BOOL VInterface::GetDataSourceKind(int& kind) const {
    VDrawObj* first = document_.FirstSelected();
    if (!first) return FALSE;
    kind = first->Record().dataSource.kind;
    return TRUE;
}

BOOL VInterface::SetDataSourceKind(int kind) {
    VDrawObj* first = document_.FirstSelected();
    // Kinds are accepted from kDataSourceConstant to kDataSourceDateTime, so a kind added outside
    // these two needs this test changed.
    if (!first || kind < kDataSourceConstant || kind > kDataSourceDateTime) return FALSE;
    // Only the kind is switched. The serial data and the date format stay stored, and are there
    // again when the user switches back.
    if (first->Record().dataSource.kind != kind) {
        Changing();
        first->Record().dataSource.kind = kind;
    }
    return TRUE;
}

BOOL VInterface::GetSerialData(CString& start, int& labels, int& changeBy, int& endType, CString& before,
                               CString& after) const {
    VDrawObj* first = document_.FirstSelected();
    if (!first) return FALSE;
    const renderbase::SerialData& s = first->Record().dataSource.serial;
    start = s.start, labels = s.labels, changeBy = s.changeBy, endType = s.endType, before = s.before,
    after = s.after;
    return TRUE;
}

// Stores the sequence and shows its first value in the object. The start must be letters or digits
// and there must be at least one label. The kind of data source is not set here; that is
// SetDataSourceKind's part.
BOOL VInterface::SetSerialData(const CString& start, int labels, int changeBy, int endType, const CString& before,
                               const CString& after, [[maybe_unused]] const CString& sample) {
    VDrawObj* first = document_.FirstSelected();
    if (!first || !IsSequenceText(start) || labels < 1) return FALSE;
    Changing();
    first->Record().dataSource.serial = renderbase::SerialData{start, labels, changeBy, endType, before, after};
    // Index 0 asks for the text of the first label, so the object shows what the sequence begins
    // with.
    ShowSourceText(*first, GetSequenceTextForLabel(0, start, labels, changeBy, endType, before, after));
    // Must follow ShowSourceText, because the box is measured from the data just put in.
    if (auto* barcode = dynamic_cast<VDrawBarCode*>(first)) FitBarcodeBox(*barcode);
    return TRUE;
}

BOOL VInterface::GetDateTimeFormat(CString& format, int& option) const {
    VDrawObj* first = document_.FirstSelected();
    if (!first) return FALSE;
    format = first->Record().dataSource.dateTimeFormat;
    option = first->Record().dataSource.dateTimeOption;
    return TRUE;
}

// An empty format is refused before anything is changed. Otherwise the order is as in
// SetSerialData: store, show the text, then refit a barcode.
BOOL VInterface::SetDateTimeFormat(const CString& format, int option) {
    VDrawObj* first = document_.FirstSelected();
    if (!first || format.IsEmpty()) return FALSE;
    Changing();
    first->Record().dataSource.dateTimeFormat = format;
    first->Record().dataSource.dateTimeOption = option;
    ShowSourceText(*first, GetDateTimeText(format));
    if (auto* barcode = dynamic_cast<VDrawBarCode*>(first)) FitBarcodeBox(*barcode);
    return TRUE;
}

// A barcode's box is then refitted by the caller: a serial number or a date
// is usually shorter than the data it replaces.
void VInterface::ShowSourceText(VDrawObj& object, const CString& text) {
    // An empty text leaves the object with what it showed before.
    if (text.IsEmpty()) return;
    if (auto* richText = dynamic_cast<VDrawRichText*>(&object)) richText->SetPlainText(text.Str());
    if (auto* barcode = dynamic_cast<VDrawBarCode*>(&object)) barcode->Barcode().data = text.Str();
}

// --- barcodes ---

BOOL VInterface::GetSelectedBarcodeSettings(CString& symbology, int& symbologyId, float& barHeight,
                                            int& xDimension, float& ratio, int& humanReadable, int& checkChar,
                                            int& hrCheckChar, int& hrStartStop, int& objectOption, int& autoSize,
                                            CString& text) const {
    std::vector<VDrawObj*> selection = document_.Selection();
    // Barcode settings are read from a single object only; with several selected there would be no
    // one answer to show.
    auto* barcode = selection.size() == 1 ? dynamic_cast<VDrawBarCode*>(selection.front()) : nullptr;
    if (!barcode) return FALSE;
    const renderbase::BarcodeRecord& b = barcode->Barcode();
    symbology = GetBarcodeSymbologyName(b.symbologyId);
    symbologyId = b.symbologyId, barHeight = b.barHeight, xDimension = b.xDimension, ratio = b.ratio;
    humanReadable = b.humanReadableType, checkChar = b.checkChar, hrCheckChar = b.hrCheckChar;
    hrStartStop = b.hrStartStop, objectOption = b.objectOption;
    autoSize = barcode->Record().autoSize ? 1 : 0;
    text = CString(b.data);
    return TRUE;
}

// Builds the new settings in a copy and puts them into the barcode in one go. Fields that have no
// parameter here keep their values, since the copy starts from the present record.
BOOL VInterface::SetSelectedBarcodeSettings(const CString& symbology, int xDimension, int humanReadable,
                                            float barHeight, float ratio, int checkChar, int hrCheckChar,
                                            int hrStartStop, int objectOption, const CString& text, int) {
    std::vector<VDrawObj*> selection = document_.Selection();
    auto* barcode = selection.size() == 1 ? dynamic_cast<VDrawBarCode*>(selection.front()) : nullptr;
    if (!barcode) return FALSE;
    renderbase::BarcodeRecord b = barcode->Barcode();
    // A name that gives id 0 is passed over and the barcode keeps its symbology, while the other
    // settings still apply.
    if (const int id = GetBarcodeSymbologyId(symbology)) b.symbologyId = id;
    b.xDimension = xDimension, b.humanReadableType = humanReadable, b.barHeight = barHeight, b.ratio = ratio;
    b.checkChar = checkChar, b.hrCheckChar = hrCheckChar, b.hrStartStop = hrStartStop;
    b.objectOption = objectOption, b.data = text.Str();
    // Confirming a dialog without altering anything ends here, with no undo step and no refitting.
    if (b == barcode->Barcode()) return TRUE;
    Changing();
    barcode->Barcode() = b;
    FitBarcodeBox(*barcode);
    return TRUE;
}

void VInterface::GetBarcodePreferences(int& xDimensionIndex, int& ratioIndex, int& symbologyId, int& humanReadable,
                                       int& optionFlag, int& hrCheckChar, int& hrStartStop, int& checkChar,
                                       float& barHeight) const {
    const renderbase::BarcodeRecord& d = barcodeDefaults_;
    // The reverse of the sum in SetBarcodePreferences: a module of 10 is index 0 and one of 30 is
    // index 2. A width between the steps is rounded down, so 25 gives index 1, which would be
    // written back as 20.
    xDimensionIndex = (d.xDimension - 10) / 10, ratioIndex = IndexOfRatio(d.ratio), symbologyId = d.symbologyId;
    humanReadable = d.humanReadableType, optionFlag = barcodeOptionFlag_, hrCheckChar = d.hrCheckChar;
    hrStartStop = d.hrStartStop, checkChar = d.checkChar, barHeight = d.barHeight;
}

// Sets what CreateNewObject gives to new barcodes. Existing barcodes and the label are untouched,
// so Changing() is not called; the result tells the caller whether something differs from before.
bool VInterface::SetBarcodePreferences(int xDimensionIndex, int ratioIndex, int symbologyId, float barHeight,
                                       int humanReadable, int optionFlag, int hrCheckChar, int hrStartStop,
                                       int checkChar) {
    renderbase::BarcodeRecord d = barcodeDefaults_;
    d.xDimension = (xDimensionIndex + 1) * 10, d.ratio = RatioOfIndex(ratioIndex), d.symbologyId = symbologyId;
    d.barHeight = barHeight, d.humanReadableType = humanReadable, d.hrCheckChar = hrCheckChar;
    d.hrStartStop = hrStartStop, d.checkChar = checkChar;
    // The option flag is not part of the barcode record and has to be compared by itself. This
    // must be done before the defaults are overwritten.
    const bool changed = !(d == barcodeDefaults_) || optionFlag != barcodeOptionFlag_;
    barcodeDefaults_ = d;
    barcodeOptionFlag_ = optionFlag;
    return changed;
}

BOOL VInterface::AreAllowableChars(const CString& text, int symbologyId, int) const {
    barcodes::VBarcodeInterface library;
    // Only the answer 1 counts as valid; every other value is treated as a refusal.
    return library.AreTheseCharactersValid(text, symbologyId, 0) == 1;
}

BOOL VInterface::AreAllowableChars(const CString& text, const CString& symbology, int a) const {
    return AreAllowableChars(text, GetBarcodeSymbologyId(symbology), a);
}

// Returns 0 for usable data, or the number of the first check that fails: characters, then length,
// then a trial encoding, then the size on the label. The order decides which message the user sees
// when several apply.
int VInterface::CheckBarStringLength(const CString& text, int symbologyId) const {
    if (!AreAllowableChars(text, symbologyId)) return kBarcodeErrorCharacters;
    const int length = text.GetLength();
    for (const BarcodeLengthRule& rule : kBarcodeLengthRules) {
        if (rule.symbologyId != symbologyId) continue;
        // The list is searched for the exact length, or, if it is empty, the range is tested with
        // both ends included.
        const bool fits = rule.lengths.empty() ? length >= rule.least && length <= rule.most
                                               : std::ranges::find(rule.lengths, length) != rule.lengths.end();
        if (!fits) return rule.error;
    }
    // Apart from the symbology and the data this look keeps its default settings, as the question
    // is only whether the data can be encoded.
    renderbase::draw::BarcodeLook look;
    look.symbology = symbologyId;
    look.data = text.Str();
    if (renderbase::draw::MeasureBarcode(look, kCheckPixelsPerInch).error != 0) return kBarcodeErrorRefused;
    // The symbol as the selected barcode (the barcode defaults without one)
    // would print it must fit the label: one larger would print cut and
    // unreadable.
    auto* selected = dynamic_cast<VDrawBarCode*>(document_.FirstSelected());
    renderbase::BarcodeRecord settings = selected ? selected->Barcode() : barcodeDefaults_;
    settings.symbologyId = symbologyId;
    settings.data = text.Str();
    // The probe stands alone and is never added to the document. Taking over the selected object's
    // record gives it the same rotation, which decides which way round it must fit.
    const VDrawBarCode probe(selected ? selected->Record() : renderbase::ObjectRecord{}, settings);
    return SymbolFitsLabel(probe, document_.Current()) ? 0 : kBarcodeErrorTooLarge;
}

// --- shapes ---

BOOL VInterface::GetShapeAttributes(ShapeAttributes& a, int, int) const {
    VDrawObj* object = document_.FirstSelected();
    if (!object) return FALSE;
    const renderbase::ObjectRecord& r = object->Record();
    double unit = IsMetricScale() ? 25.4 : 1.0;
    auto* shape = dynamic_cast<VDrawShape*>(object);
    // The whole structure is assigned first and the fields below then fill in what the object
    // record holds; the other way round, the assignment would wipe them out. For an object that is
    // no shape, the defaults replace whatever the caller had in it.
    a = shape ? shape->Shape() : ShapeAttributes{};
    // For a text this field carries its weeding setting, and SetShapeAttributes writes it back
    // there.
    if (VDrawRichText* text = AsText(object)) a.keep24 = text->Text().weeding;
    // Positions are given in inches, or in millimetres with the metric scale: a distance of
    // kUnitsPerInch reads as 1.0 or 25.4. The rectangle is the stored one, before rotation.
    a.left = float(r.rect.left * unit / renderbase::kUnitsPerInch);
    a.top = float(r.rect.top * unit / renderbase::kUnitsPerInch);
    a.width = float(r.rect.Width() * unit / renderbase::kUnitsPerInch);
    a.height = float(r.rect.Height() * unit / renderbase::kUnitsPerInch);
    a.shapeType = r.type;
    a.rotation = r.rotation;
    a.print = r.print ? 1 : 0;
    a.objectId = r.id;
    a.selectOption = r.selectOption;
    a.undefined = r.undefined ? 1 : 0;
    a.cutAllowed = printer_.xyCutter ? 1 : 0;
    a.cut = r.cut ? 1 : 0;
    a.colour = int(r.colour);
    a.minimumSize = CEPrinter::GetMinCutShapeSize();
    return TRUE;
}

// Shapes take over their box, flags and drawing style. For other objects only the print and cut
// flags count, and the weeding of a text. The position and size passed for those are ignored.
BOOL VInterface::SetShapeAttributes(const ShapeAttributes& a, int, int) {
    VDrawObj* object = document_.FirstSelected();
    auto* shape = dynamic_cast<VDrawShape*>(object);
    // Sizes and line width are checked only for shapes, since the other objects do not use them.
    if (!object || (shape && (a.width <= 0 || a.height <= 0 || a.lineWidth < 0))) return FALSE;
    ShapeAttributes current;
    // Reads the present values in the same units, so that attributes written back as they were
    // read count as no change. Rounding to logical units is thus not applied to them again.
    GetShapeAttributes(current);
    if (current == a) return TRUE;
    renderbase::ObjectRecord& r = object->Record();
    VDrawRichText* text = AsText(object);
    if (!shape) {
        // Only the flags (and a text's weeding) belong to the record here.
        const bool same = r.print == (a.print != 0) && r.cut == (a.cut != 0) && (!text || text->Text().weeding == a.keep24);
        if (same) return TRUE;
        Changing();
        r.print = a.print != 0;
        r.cut = a.cut != 0;
        if (text) text->Text().weeding = a.keep24;
        return TRUE;
    }
    Changing();
    double unit = IsMetricScale() ? 25.4 : 1.0;
    auto logical = [&](float v) { return long(std::lround(v / unit * renderbase::kUnitsPerInch)); };
    long left = logical(a.left), top = logical(a.top);
    // The far edges are the rounded near edge plus the rounded side. Rounding the far edges
    // themselves could alter the size by a unit when the shape is only moved.
    CRect rect(left, top, left + logical(a.width), top + logical(a.height));
    LimitToMaxSize(rect);
    shape->SetRect(rect);
    r.print = a.print != 0;
    r.cut = a.cut != 0;
    // Only the shape's own style is kept here. Box, flags, id and colour belong to the object
    // record, and GetShapeAttributes fills them in from there, so copies in the shape would only
    // go stale.
    ShapeAttributes own;
    own.fillStyle = a.fillStyle, own.lineStyle = a.lineStyle, own.lineWidth = a.lineWidth;
    own.keep10 = a.keep10, own.keep11 = a.keep11, own.keep13 = a.keep13, own.keep17 = a.keep17;
    own.keep18 = a.keep18, own.keep22 = a.keep22, own.keep24 = a.keep24, own.keep25 = a.keep25;
    shape->Shape() = own;
    return TRUE;
}

// A shape's line is its pen; any other object's pen is its frame.
int VInterface::GetSelectedPenWidth() const {
    VDrawObj* object = document_.FirstSelected();
    // -1 stands for no selection and cannot be mistaken for a width, as SetPenWidth refuses
    // negative ones.
    if (!object) return -1;
    auto* shape = dynamic_cast<VDrawShape*>(object);
    return shape ? shape->Shape().lineWidth : object->Record().frameWidth;
}

void VInterface::SetPenWidth(int width) {
    if (width < 0) return;
    // The default is set even when nothing is selected; shapes created later start with this
    // width.
    objectSettings_.SetDefaultPenWidth(width);
    bool changed = false;
    for (VDrawObj* object : document_.Selection()) {
        auto* shape = dynamic_cast<VDrawShape*>(object);
        // A reference to whichever field serves as this object's pen, so that the comparison and
        // the assignment below work for shapes and frames alike.
        int& pen = shape ? shape->Shape().lineWidth : object->Record().frameWidth;
        if (pen == width) continue;
        // Called before the first pen that really differs and not again, so the selection changes
        // as one step, and not at all if every pen already has this width.
        if (!changed) Changing();
        changed = true;
        pen = width;
    }
}

// For a shape the border type is its fill style, for other objects the type of their frame. -1
// means that nothing is selected.
int VInterface::GetDrawObjectBorderType() const {
    VDrawObj* object = document_.FirstSelected();
    if (!object) return -1;
    auto* shape = dynamic_cast<VDrawShape*>(object);
    return shape ? shape->Shape().fillStyle : object->Record().frameType;
}

// Works like SetPenWidth, with one change for the whole selection, but sets no default for new
// objects.
void VInterface::SetDrawObjectBorderType(int type) {
    bool changed = false;
    for (VDrawObj* object : document_.Selection()) {
        auto* shape = dynamic_cast<VDrawShape*>(object);
        int& border = shape ? shape->Shape().fillStyle : object->Record().frameType;
        if (border == type) continue;
        if (!changed) Changing();
        changed = true;
        border = type;
    }
}
