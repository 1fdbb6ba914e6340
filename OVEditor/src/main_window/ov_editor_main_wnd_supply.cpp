// The label and the installed supply: comparing them and following a change.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/rb_support.h"
#include "renderbase/printer_facts.h"
#include "renderbase/vinterface.h"

namespace {

// The checks a caller asks for, each with the label model's mismatch bit.
struct MismatchCheck {
    // The caller's bit, also used in the result of CompareLabelToSupply.
    UINT check;
    // The model's bit for the same mismatch, numbered independently of the caller's.
    unsigned modelBit;
};
// A check missing from this table is never reported, whatever the model says.
constexpr MismatchCheck kMismatchChecks[] = {
    {0x01, renderbase::kMismatchWidth},        {0x02, renderbase::kMismatchLength},
    {0x04, renderbase::kMismatchColour},       {0x08, renderbase::kMismatchCutObjects},
    {0x10, renderbase::kMismatchSupplyKind},
};
// What a quick label is checked for: its width and its colour.
constexpr UINT kQuickLabelChecks = 0x01 | 0x04;
// Drops the top byte of a COLORREF, which is no part of the colour, before comparing.
constexpr COLORREF kRgbMask = 0xFFFFFF;
constexpr COLORREF kWhite = 0xFFFFFF;
// A fit-to-content scale this close to 1 leaves the label as it is.
constexpr float kScaleTolerance = 0.002f;

constexpr UINT kInvalidSupplyTitle = 9215;
constexpr UINT kMismatchText = 9449;
constexpr UINT kMultipleMismatchesText = 9447;
constexpr UINT kSaveCurrentQuestion = 9454;
constexpr UINT kProceedQuestion = 9455;
constexpr UINT kUpdateQuickLabelText = 9310;
constexpr UINT kSameColourText = 9318;

CString StringOf(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// Subtracting 1 flips the lowest set bit and those below it: 0x04 & 0x03 is 0, so one bit is set,
// while 0x05 & 0x04 leaves 0x04, so there are more. Zero is ruled out separately.
bool OneBitSet(UINT bits) { return bits != 0 && (bits & (bits - 1)) == 0; }

// A label file opened beside the current label for a check, and let go.
class TempLabel {
public:
    // The position stays null without a model or when the file gives no label, and the destructor
    // then has nothing to delete.
    TempLabel(VInterface* model, const CString& file) : model_(model) {
        if (model_) position_ = model_->SetTempLabel(file, 4, nullptr, nullptr);
    }
    ~TempLabel() {
        if (model_ && position_) model_->DeleteTempLabel(position_);
    }
    // A copy would delete the same temporary label twice.
    TempLabel(const TempLabel&) = delete;
    TempLabel& operator=(const TempLabel&) = delete;
    POSITION Position() const { return position_; }

private:
    VInterface* model_ = nullptr;
    POSITION position_ = nullptr;
};

}  // namespace

// Returns those of the requested checks that failed, so 0 means a match, nothing asked or no
// model. Index 0 with a null position addresses the current label; index 1 goes with the position
// of a temporary one.
UINT OVEditorMainWnd::CompareLabelToSupply(UINT checks, int labelIndex, POSITION label) {
    VInterface* model = Renderbase() ? Renderbase()->GetVInterface() : nullptr;
    if (!model || checks == 0) return 0;
    float width = 0, height = 0;
    int fixedLength = 0, rotated = 0;
    unsigned long word = 0;
    RBControl::GetLabelSettings(width, height, fixedLength, rotated, word, labelIndex, label, 0, 1);
    // A rotated label's sides are exchanged before the comparison in dots: 4 by 2 is compared as 2
    // by 4.
    if (rotated) std::swap(width, height);
    const float dpi = float(model->GetPrinterDPI());
    const unsigned reported = model->ComparePrinterDataToLabel(int(width * dpi), int(height * dpi),
                                                               model->GetLabelMediaColor(labelIndex, label), 1,
                                                               labelIndex, label);
    UINT failed = 0;
    // With checks 0x05 and a model reporting width and length, only 0x01 is returned: length was
    // not asked for, and colour did not fail.
    for (const MismatchCheck& c : kMismatchChecks)
        if ((checks & c.check) && (reported & c.modelBit)) failed |= c.check;
    return failed;
}

// True means the caller may go on with the label. The two questions are worded in opposite senses:
// for a file, yes means proceed, but for the current label, yes means save and leave, so the
// answer is inverted on return.
bool OVEditorMainWnd::VerifyLabelMismatch(UINT checks, CWnd* parent, CString* file) {
    VInterface* model = Renderbase() ? Renderbase()->GetVInterface() : nullptr;
    if (!model) return true;
    const bool ofFile = file != nullptr;
    // Filled only for a file, and kept in this scope so that the temporary label lasts through the
    // comparison.
    std::optional<TempLabel> temp;
    if (ofFile) {
        temp.emplace(model, *file);
        if (!temp->Position()) return true;  // nothing to compare: the file's own reader reports it
    }
    const UINT mismatches = CompareLabelToSupply(checks, ofFile ? 1 : 0, ofFile ? temp->Position() : nullptr);
    if (mismatches == 0 || (!ofFile && !LabelHasData())) return true;

    const CString text = StringOf(OneBitSet(mismatches) ? kMismatchText : kMultipleMismatchesText) +
                         StringOf(ofFile ? kProceedQuestion : kSaveCurrentQuestion);
    OVErrorMsgDlg ask(parent, StringOf(kInvalidSupplyTitle), text, OVErrorMsgDlg::kYesNo, OVErrorMsgDlg::eIconWarning);
    const bool yes = ask.DoModal() == IDYES;
    if (ofFile) return yes;
    // For the current label, yes means: save it first and leave it.
    if (yes && !IsPrinting()) {
        DoSaveFile(dynamic_cast<OVDialog*>(parent));
        DoGotoScreenAfterSupplyChangeSave();
    }
    return !yes;
}

bool OVEditorMainWnd::VerifyQuickLabelMismatch(CWnd* parent, CString* file) {
    VInterface* model = Renderbase() ? Renderbase()->GetVInterface() : nullptr;
    if (!model || !file) return true;
    const TempLabel temp(model, *file);
    const POSITION label = temp.Position();
    if (!label) return true;
    const COLORREF ribbon = model->GetLabelRibbonColor(1, label) & kRgbMask;
    const COLORREF media = model->GetLabelMediaColor(1, label) & kRgbMask;
    // A quick label with black ribbon on white media passes before any comparison is made, its
    // width included.
    if ((media == kWhite && ribbon == 0) || CompareLabelToSupply(kQuickLabelChecks, 1, label) == 0) return true;
    OVErrorMsgDlg ask(parent, kInvalidSupplyTitle, kUpdateQuickLabelText, OVErrorMsgDlg::kYesNo,
                      OVErrorMsgDlg::eIconWarning);
    return ask.DoModal() == IDYES;
}

bool OVEditorMainWnd::UpdateLabelAfterSupplyChange() { return true; }

void OVEditorMainWnd::DoSameColorWarning() {
    VInterface* model = Renderbase() ? Renderbase()->GetVInterface() : nullptr;
    CString text;
    // The resource text is itself the format, so every translation must keep its place for the
    // colour name.
    text.Format(StringOf(kSameColourText), model ? model->GetPrinterLabelColorName().GetString() : u"");
    OVErrorMsgDlg warning(this, StringOf(kInvalidSupplyTitle), text, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconWarning);
    warning.DoModal();
}

// Refits the label to the supply and returns the scale used; 1 also stands for a missing model or
// sizes that give no scale. With fitToContent the objects' extent is measured and the supply sizes
// passed in may replace the printer's; without it the label's own size is scaled and those
// arguments are ignored.
float OVEditorMainWnd::HandleSupplyChange(bool fitToContent, float supplyWidth, int useSupplyWidth,
                                          float supplyLength, int useSupplyLength) {
    VInterface* model = Renderbase() ? Renderbase()->GetVInterface() : nullptr;
    if (!model) return 1.0f;
    model->CloseSelected(0);
    const bool portrait = model->IsPrinterPortrait() != FALSE;

    float contentWidth = 0, contentLength = 0;
    if (fitToContent) {
        const CRect bounds = RBSupport::GetAllObjectBounds();
        // Right and bottom are taken, not width and height, so the empty space left of and above
        // the objects counts: objects from 500 to 2500 need 2.5, not 2.0.
        contentWidth = bounds.right / 1000.0f;
        contentLength = bounds.bottom / 1000.0f;
    } else {
        int fixedLength = 0, rotated = 0;
        unsigned long word = 0;
        RBControl::GetLabelSettings(contentWidth, contentLength, fixedLength, rotated, word, 0, nullptr, 0, 0);
        if (rotated) std::swap(contentWidth, contentLength);
    }

    bool standardSize = model->IsLabelStandardSize(nullptr) != FALSE;
    // The flag is cleared in both the settings and the model once it has been taken into account
    // here.
    if (model->GetInstalledMediaNarrowThanLabel()) {
        standardSize = true;
        OrviaSettings()->MediaNarrowerThanLabel = false;
        model->SetInstalledMediaNarrowThanLabel(FALSE);
    }

    float printableWidth = 0, printableLength = 0;
    if (model->IsPrinterDieCut()) {
        long widthDots = 0, lengthDots = 0;
        model->GetPrinterPrintableArea(widthDots, lengthDots);
        const float dpi = float(model->GetPrinterDPI());
        // With a resolution of 0 the sizes stay 0, and the check further down returns 1.
        if (dpi > 0) printableWidth = widthDots / dpi, printableLength = lengthDots / dpi;
    } else {
        const CRect area = RBSupport::GetPrintableLabelArea(true);
        printableWidth = area.Width() / 1000.0f;
        printableLength = area.Height() / 1000.0f;
    }

    if (fitToContent) {
        if (useSupplyWidth) {
            float m1 = 0, m2 = 0, m3 = 0, m4 = 0;
            model->GetPrinterMargins(model->GetPrinterNameInternal(), supplyWidth, m1, m2, m3, m4, 1, 1);
            // The width across the supply is the printable length in portrait and the printable
            // width otherwise, less the two margins on that axis. With 4.0 and margins of 0.1
            // each, 3.8 remains.
            const float available = supplyWidth - (portrait ? m4 + m2 : m1 + m3);
            (portrait ? printableLength : printableWidth) = available;
        }
        if (useSupplyLength) (portrait ? printableWidth : printableLength) = supplyLength;
    }

    // A content or printable size of 0 gives no scale: the label stays.
    if (contentWidth <= 0 || contentLength <= 0 || printableWidth <= 0 || printableLength <= 0) return 1.0f;

    // Landscape with content 2 by 1 on an area 4 by 1 gives ratios 2 and 1, so the label is
    // rotated, the scale is 1 and the size is the printable length, 1.
    const float ratioX = printableWidth / contentWidth;
    const float ratioY = printableLength / contentLength;
    const bool rotate = portrait ? ratioX < ratioY : ratioX > ratioY;
    float scale = std::min(ratioX, ratioY);
    // Fitting to content only shrinks; a whole label may also grow.
    if (fitToContent && scale > 1.0f) scale = 1.0f;
    // This picks the printable side with the smaller ratio, the one that limits the scale, in all
    // four combinations of rotation and orientation.
    const float size = rotate != portrait ? printableLength : printableWidth;

    // A fit at 0.999 is treated as 1 and skips the resize; 0.99 is applied. Without fitToContent
    // the resize always runs, since rotation and size can change even at scale 1.
    if (fitToContent && std::fabs(scale - 1.0f) <= kScaleTolerance)
        scale = 1.0f;
    else
        model->UpdateLabelSize(size, size, rotate, standardSize, 0, nullptr, scale);
    if (!fitToContent) {
        OrviaSettings()->m_fHorzLabelOffset = 0.0f;
        OrviaSettings()->m_fVertLabelOffset = 0.0f;
    }
    // Runs even when the resize was skipped, because the supply itself may have changed.
    model->OnPrinterChange(1, 1);
    model->AdjustScrollSizes();
    LabelLayoutHasChanged();
    return scale;
}

void OVEditorMainWnd::UpdateSupplyIndicators() {
    // Refreshed first, so that the amounts are read from the model after the update.
    UpdatePrinterDataFromFirmwareToRegistry(true, true);
    VInterface* model = Renderbase() ? Renderbase()->GetVInterface() : nullptr;
    if (model && m_pStatusBar)
        m_pStatusBar->UpdateSupplyIndicators(model->GetPrinterRibbonStarting(), model->GetPrinterRibbonRemaining(),
                                             model->GetPrinterSupplyStarting(), model->GetPrinterSupplyRemaining());
    // Runs without a status bar too, so each refresh of the indicators can also bring up a
    // maintenance reminder.
    DoLifetimeChecks();
}
