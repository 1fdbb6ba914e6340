// VInterface: data-sequence queries, the print list, composing print jobs
// and the print preview.
#include <algorithm>

#include "app/cdc.h"
#include "app/cwin_app.h"
#include "app/cwnd.h"
#include "app/locale.h"
#include "hostlayer/ce_printer.h"
#include "inkbase/vprint_interface.h"
#include "renderbase/data_sources.h"
#include "renderbase/draw_label.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"

using namespace renderbase;

// --- data sequences ---

BOOL VInterface::IsDataSequenceAlphaNumeric(const CString& text) const { return IsSequenceAlphaNumeric(text.Str()); }
BOOL VInterface::IsDataSequenceAlpha(const CString& text) const { return IsSequenceAlpha(text.Str()); }
BOOL VInterface::IsDataSequenceUpper(const CString& text) const { return IsSequenceUpper(text.Str()); }
BOOL VInterface::IsDataSequenceLower(const CString& text) const { return IsSequenceLower(text.Str()); }
BOOL VInterface::IsDataSequenceDigit(const CString& text) const { return IsSequenceDigit(text.Str()); }

CString VInterface::GetDataSequenceEndValue(const CString& start, int count, int step) const {
    return CString(SequenceEndValue(start.Str(), count, step));
}

CString VInterface::ChangeDataSequenceBy(const CString& value, int step) const {
    return CString(ChangeSequenceBy(value.Str(), step));
}

namespace {

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

int VInterface::GetDataSequenceNumItems(int start, int end, int step) const {
    return ClampToInt(SequenceNumItems(start, end, step));
}

int VInterface::GetDataSequenceNumItems(const CString& start, const CString& end, int step) const {
    return ClampToInt(SequenceNumItems(start.Str(), end.Str(), step));
}

CString VInterface::GetSequenceTextForLabel(int label, const CString& start, int labels, int changeBy, int endType,
                                            const CString& before, const CString& after) const {
    const SerialSource source{.start = start.Str(), .labels = labels, .changeBy = changeBy, .endType = endType,
                              .before = before.Str(), .after = after.Str()};
    return CString(SequenceTextForLabel(source, label));
}

namespace {

// The job's time, with the names of days and months in the user
// interface's language through the translate-date callback.
DataSourceTexts TextsNow(void (*translate)(CString&)) {
    DataSourceTexts texts;
    GetLocalTime(&texts.time);
    if (translate)
        texts.translate = [translate](std::u16string& text) {
            CString translated(text);
            translate(translated);
            text = translated.Str();
        };
    return texts;
}

}  // namespace

CString VInterface::GetDateTimeText(const CString& format) const {
    const DataSourceTexts texts = TextsNow(callbacks_.translateDate);
    return CString(DateTimeText(format.Str(), texts.time, texts.translate));
}

// --- the print list ---

void VInterface::InitPrintData() { printItems_.clear(); }

void VInterface::AddPrintData(const CString& name, int copies, int first, int last, int mode) {
    printItems_.push_back(
        {.name = name, .copies = std::max(copies, 1), .first = first, .last = std::max(first, last), .mode = mode});
}

int VInterface::CountLabelPromptAtPrintItems(int, POSITION label) const {
    const Label* target = label ? LabelAt(label) : &document_.Current();
    if (!target) return 0;
    return static_cast<int>(std::count_if(target->Objects().begin(), target->Objects().end(),
                                          [](const auto& object) { return object->Record().undefined; }));
}

int VInterface::RetrieveLabelMaxNumItems(int, POSITION label) const {
    const Label* target = label ? LabelAt(label) : &document_.Current();
    return target ? MaxSerialItems(*target) : 1;
}

BOOL VInterface::DoesLabelHaveCutObjects(int, POSITION label) const {
    const Label* target = label ? LabelAt(label) : &document_.Current();
    if (!target) return FALSE;
    return std::any_of(target->Objects().begin(), target->Objects().end(),
                       [](const auto& object) { return object->Record().cut; });
}

BOOL VInterface::DoesLabelHavePrintObjects(int, POSITION label) const {
    const Label* target = label ? LabelAt(label) : &document_.Current();
    if (!target) return FALSE;
    return std::any_of(target->Objects().begin(), target->Objects().end(),
                       [](const auto& object) { return object->Record().print; });
}

void VInterface::EnableMainWindow(bool enable) {
    CWinThread* thread = AfxGetThread();
    CWnd* main = thread ? thread->GetMainWnd() : nullptr;
    if (main && main->m_hWnd) main->EnableWindow(enable ? TRUE : FALSE);
}

// --- composing ---

RasterGeometry VInterface::PrintGeometry() const {
    const int offsetDots = 8 * std::clamp(static_cast<int>(document_.Current().Record().offset.x) * printer_.dpi /
                                              kUnitsPerInch / 8,
                                          0, 255);
    return {.dpi = printer_.dpi,
            .printableDots = std::max(printer_.rasterWidth - offsetDots, 0),
            .mirrored = printOptions_[5] != 0,
            .boundary = printingSettings_.GetPrintLabelBoundary() != 0};
}

std::optional<Label> VInterface::PrintItemLabel(const PrintItem& item) const {
    if (item.name == CString(kCurrentLabel)) return document_.Current();
    FileResult result;
    return ReadLabelFile(item.name, result);
}

namespace {

// The print interface's slots as the job's callbacks.
ComposingCallbacks CallbacksOf(VPrintInterface* slots) {
    ComposingCallbacks callbacks;
    callbacks.pump = &PumpWaitingMessages;
    if (!slots) return callbacks;
    if (slots->m_pStartComposingDialog) callbacks.start = [f = slots->m_pStartComposingDialog] { return f(nullptr); };
    if (slots->m_pUpDateComposingDialog) callbacks.update = slots->m_pUpDateComposingDialog;
    if (slots->m_pGetComposingAbortStatus) callbacks.composingAbort = slots->m_pGetComposingAbortStatus;
    if (slots->m_pGetFirmwareAbortStatus) callbacks.firmwareAbort = slots->m_pGetFirmwareAbortStatus;
    if (slots->m_pDestroyComposingDialog) callbacks.destroy = slots->m_pDestroyComposingDialog;
    return callbacks;
}

}  // namespace

BOOL VInterface::StartPrint(int destination, int preview, int rows, int columns) {
    const bool forPreview = destination == kPrintForPreview || preview != 0;
    RasterGeometry geometry = PrintGeometry();
    geometry.rows = std::max(rows, 1);
    geometry.columns = std::max(columns, 1);
    const DataSourceTexts texts = TextsNow(callbacks_.translateDate);
    labelMultiFile_ = false;  // for one job only

    // The labels of the whole list, each item read once; a label file that
    // cannot be read fails the job before anything is sent.
    std::vector<Label> labels;
    struct Page {
        std::size_t label;
        int number;  // from 1
        int last;    // the last number of its print list item
    };
    std::vector<Page> order;
    for (const PrintItem& item : printItems_) {
        std::optional<Label> label = PrintItemLabel(item);
        if (!label) {
            lastPrint_ = {.outcome = PrintOutcome::kFailed, .error = "the label file cannot be read"};
            return FALSE;
        }
        labels.push_back(std::move(*label));
        for (int number = item.first; number <= item.last; ++number)
            for (int copy = 0; copy < item.copies; ++copy) order.push_back({labels.size() - 1, number, item.last});
    }
    if (!forPreview && destination == kPrintToPrinter && !ConfirmPrint(labels)) {
        lastPrint_ = {.outcome = PrintOutcome::kCancelled};
        return FALSE;
    }
    const auto compose = [&](int index) {
        const Page& page = order[static_cast<std::size_t>(index)];
        return PrintRaster(LabelForNumber(labels[page.label], page.number - 1, texts), geometry);
    };

    if (forPreview) {
        previewPages_.clear();
        for (std::size_t i = 0; i < order.size(); ++i)
            previewPages_.push_back({.raster = compose(static_cast<int>(i)), .dpi = geometry.dpi,
                                     .landscape = !labels[order[i].label].Record().portrait});
        lastPrint_ = {.outcome = PrintOutcome::kPrinted, .labelsSent = static_cast<int>(order.size())};
        // A preview shown in the hidden view's place zooms and scrolls over
        // its pages, not over the label's outline, which may be longer.
        previewInView_ = view_ && !view_->IsWindowVisible();
        if (view_) view_->FollowLabelSize();
        return TRUE;
    }
    if (destination != kPrintToPrinter) {
        lastPrint_ = {.outcome = PrintOutcome::kFailed, .error = "no such print destination"};
        return FALSE;
    }
    PrinterPrintPort port;
    const int offsetBytes = (printer_.rasterWidth - geometry.printableDots) / 8;
    QpxWriter writer(port, {.cutOption = printOptions_[2],
                            .leftOffsetBytes = static_cast<std::uint8_t>(offsetBytes),
                            .rasterWidth = printer_.rasterWidth});
    // The progress names each label by its number, so that a job stopped
    // part way can be resumed from the label it stopped at.
    ComposingCallbacks callbacks = CallbacksOf(printInterface_);
    if (callbacks.update)
        callbacks.update = [update = callbacks.update, &order](int percent, int position, int, CDialog* dialog) {
            const Page& page = order[static_cast<std::size_t>(position - 1)];
            update(percent, page.number, page.last, dialog);
        };
    lastPrint_ = RunPrintJob(static_cast<int>(order.size()), compose, writer, callbacks);
    // The labels of a job that ended, whole or stopped, are printed: they
    // count towards the printhead's, the wiper's and the cutter's use.
    if (lastPrint_.outcome != PrintOutcome::kFailed)
        if (CEPrinter* printer = GetCEPrinterObject())
            printer->AddLifetimeUsage(static_cast<unsigned long>(writer.RowsSent()),
                                      static_cast<unsigned long>(writer.CutsMade()));
    return lastPrint_.outcome == PrintOutcome::kFailed ? FALSE : TRUE;
}

// --- questions before printing ---

namespace {

// Numbers of the model's texts and questions.
constexpr unsigned kTextColourNeeded = 74;
constexpr unsigned kTextInstallRibbon = 72;
constexpr unsigned kTextInvalidData = 18;
constexpr unsigned kTextBarcodeTooLarge = 38;
constexpr unsigned kTextWarning = 39;
// The editor has no text of its own for it: the model's is shown.
constexpr unsigned kTextPictureMissing = 140;
constexpr int kCutObjectsTooSmall = 1;
constexpr int kButtonsOK = 0;
constexpr int kButtonsOKCancel = 1;
constexpr int kButtonsYesNo = 4;
constexpr int kAnswerOK = 1;
constexpr int kAnswerYes = 6;

// A text below the cutter's least size (in points: the printer gives
// thousandths, a point being 1.02 of them), or another object narrower or
// lower than its least size (thousandths of an inch).
bool TooSmallToCut(const VDrawObj& object) {
    if (const auto* text = dynamic_cast<const VDrawRichText*>(&object)) {
        const int least = CEPrinter::GetMinCutTextSize() * 102 / 1000;
        return std::any_of(text->Text().runs.begin(), text->Text().runs.end(),
                           [least](const TextRun& run) { return run.pointSize < least; });
    }
    const long least = CEPrinter::GetMinCutShapeSize();
    const CRect r = object.GetRect();
    return r.Width() < least || r.Height() < least;
}

// The name of the nearest plain colour, for the ribbon question.
const char16_t* ColourName(COLORREF colour) {
    static const struct {
        COLORREF colour;
        const char16_t* name;
    } names[] = {{RGB(0, 0, 0), u"Black"},       {RGB(255, 255, 255), u"White"}, {RGB(255, 0, 0), u"Red"},
                 {RGB(0, 128, 0), u"Green"},     {RGB(0, 0, 255), u"Blue"},      {RGB(255, 255, 0), u"Yellow"},
                 {RGB(255, 128, 0), u"Orange"},  {RGB(128, 64, 0), u"Brown"},    {RGB(128, 0, 128), u"Purple"},
                 {RGB(128, 128, 128), u"Gray"},  {RGB(192, 192, 192), u"Silver"}, {RGB(212, 175, 55), u"Gold"}};
    const auto distance = [colour](COLORREF other) {
        const int r = GetRValue(colour) - GetRValue(other), g = GetGValue(colour) - GetGValue(other),
                  b = GetBValue(colour) - GetBValue(other);
        return r * r + g * g + b * b;
    };
    return std::min_element(std::begin(names), std::end(names),
                            [&](const auto& a, const auto& b) { return distance(a.colour) < distance(b.colour); })
        ->name;
}

// Whether the symbol, where it stands, lies whole on the label: across it,
// and along it when the label's length is fixed.
bool SymbolLiesOnLabel(const VDrawBarCode& barcode, const Label& label) {
    const CRect shown = barcode.ShownRect();
    const CSize seen = renderbase::SeenLabelSize(label);
    const bool portrait = label.Record().portrait;
    const bool acrossFits = portrait ? shown.left >= 0 && shown.right <= seen.cx : shown.top >= 0 && shown.bottom <= seen.cy;
    const bool alongFits = portrait ? shown.top >= 0 && shown.bottom <= seen.cy : shown.left >= 0 && shown.right <= seen.cx;
    return acrossFits && (label.Record().unlimitedLength || alongFits);
}

}  // namespace

bool VInterface::PictureMissing(const VDrawPicture& picture) const {
    // A file the editor counts as an empty picture (a placeholder's) is
    // meant to show nothing.
    CString file = picture.Picture().file;
    if (callbacks_.isPictureEmpty && callbacks_.isPictureEmpty(file) != 0) return false;
    return picture.PictureUnreadable();
}

CString VInterface::ModelText(unsigned id, const char16_t* fallback) const {
    CString text(fallback);
    if (callbacks_.resourceString) {
        CString given;
        if (callbacks_.resourceString(&given, id, callbacks_.callbackUser) != 0) text = given;
    }
    return text;
}

bool VInterface::ConfirmPrint(const std::vector<Label>& labels) {
    std::vector<const VDrawObj*> printed;
    bool barcodeTooLarge = false;
    // The names of the pictures that would print as blanks, each once.
    std::vector<CString> missing;
    for (const Label& label : labels)
        for (const auto& object : label.Objects()) {
            if (!object->Record().print) continue;
            printed.push_back(object.get());
            const auto* barcode = dynamic_cast<const VDrawBarCode*>(object.get());
            if (barcode && !(SymbolFitsLabel(*barcode, label) && SymbolLiesOnLabel(*barcode, label)))
                barcodeTooLarge = true;
            const auto* picture = dynamic_cast<const VDrawPicture*>(object.get());
            if (picture && PictureMissing(*picture) &&
                std::find(missing.begin(), missing.end(), picture->PictureName()) == missing.end())
                missing.push_back(picture->PictureName());
        }

    // A symbol larger than its label, or standing past its edge, prints cut
    // and cannot be read, however it came so (a higher density, a narrower
    // label, a label file made elsewhere): the label is not printed and the
    // person is told why.
    if (barcodeTooLarge) {
        if (callbacks_.genericDialog)
            callbacks_.genericDialog(
                ModelText(kTextInvalidData, u"Invalid Data"),
                ModelText(kTextBarcodeTooLarge, u"Bar code is larger than the maximum document length."), kButtonsOK,
                callbacks_.callbackUser);
        return false;
    }

    // A picture whose file is gone (deleted, or the label made on another
    // printer) would leave a blank: the person hears which and may stop.
    if (!missing.empty() && callbacks_.genericDialog) {
        CString names;
        for (const CString& name : missing) {
            if (!names.IsEmpty()) names += u"\r\n";
            names += name;
        }
        CString text;
        text.Format(ModelText(kTextPictureMissing, u"Picture file not found:\r\n%s\r\n\r\nPrint without it?"), names);
        if (callbacks_.genericDialog(ModelText(kTextWarning, u"Warning"), text, kButtonsYesNo, callbacks_.callbackUser) !=
            kAnswerYes)
            return false;
    }

    const bool tooSmall = std::any_of(printed.begin(), printed.end(), [](const VDrawObj* object) {
        return object->Record().cut && TooSmallToCut(*object);
    });
    if (tooSmall && callbacks_.objectPrintError &&
        callbacks_.objectPrintError(kCutObjectsTooSmall, callbacks_.callbackUser) == 0)
        return false;

    // A label drawn in one colour (white prints nothing) that the coloured
    // one-colour ribbon does not have. A black ribbon, and labels of several
    // colours, print by lightness: a coloured band on coloured tape is meant.
    if (printer_.fullColour || !printer_.spotColour || !callbacks_.monoWrongColour || printed.empty()) return true;
    std::vector<COLORREF> colours;
    for (const VDrawObj* object : printed) {
        const COLORREF colour = object->Record().colour & 0xFFFFFF;
        if (colour != RGB(255, 255, 255) && std::find(colours.begin(), colours.end(), colour) == colours.end())
            colours.push_back(colour);
    }
    if (colours.size() != 1 || callbacks_.monoWrongColour(colours.front(), callbacks_.callbackUser) == 0) return true;
    if (!callbacks_.genericDialog) return true;
    CString text;
    text.Format(ModelText(kTextInstallRibbon, u"Install ribbon color: %s\r\n\r\nOr, press OK to print with current color: %s."),
                ColourName(colours.front()), ColourName(printer_.ribbonColour));
    return callbacks_.genericDialog(ModelText(kTextColourNeeded, u"Color Needed"), text, kButtonsOKCancel,
                                    callbacks_.callbackUser) == kAnswerOK;
}

// --- preview ---

void VInterface::UpdateSizesForPreview() { previewPages_.clear(); }

const MonoRaster* VInterface::GetPrintPreviewRaster(int page) const {
    if (page < 1 || page > static_cast<int>(previewPages_.size())) return nullptr;
    return &previewPages_[static_cast<std::size_t>(page - 1)].raster;
}

