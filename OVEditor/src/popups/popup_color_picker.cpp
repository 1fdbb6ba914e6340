// The colour picker popup.
#include "oveditor/popup_color_picker.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "inkbase/vprint_interface.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "popup_support.h"
#include "print_support.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupColorPicker, OVDialog)

namespace {

// The colour type for which the popup offers blended colours and their layout; any other type gets
// the spot colours.
constexpr int kBlending = 2;
constexpr UINT kInstalledMark = 5270;
constexpr UINT kPaneledNotInstalled = 9532;
constexpr UINT kInvalidSelection = 9403;
constexpr UINT kSameAsMedia = 9406;
const CRect kTitleRect(19, 17, 582, 57);
const CRect kOkRect(410, 359, 485, 425);
const CRect kCancelRect(496, 359, 571, 425);

}  // namespace

// Everything that depends on the printer is settled here, before the window exists: the palette,
// the layout and the number of colours. An initial colour other than kNoColour is preselected and
// keeps InitSettings from asking the model.
PopupColorPicker::PopupColorPicker(CWnd* parent, COLORREF initial)
    : OVDialog(kTemplateId, parent), model_(GetEditorVInterface()), initial_(initial != kNoColour) {
    if (initial_) selected_ = initial;
    int ribbonColours = 0, type = 0;
    if (model_) model_->PrinterColorTypeInfo(ribbonColours, type);
    blends_ = type == kBlending;
    layout_ = blends_ ? Layout{{52, 63}, {75, 40}, 26, 20, 5, CRect(52, 372, 582, 432)}
                      : Layout{{52, 81}, {75, 50}, 60, 33, 4, CRect(52, 305, 582, 365)};
    const VPrintInterface* inks = model_ ? model_->GetVPrintInterface() : nullptr;
    // Without a model or its print interface the count is 0, so the popup opens without swatches.
    const int count = !inks ? 0 : blends_ ? inks->GetBlendedColorInfoCount() : inks->GetSpotColorInfoCount();
    colours_.resize(std::size_t(count));
    // Both vectors share one index. A colour that gets no button leaves its swatch slot null,
    // which is why later loops test the pointer.
    swatches_.resize(std::size_t(count));
    CEPrinter* printer = GetCEPrinterObject();
    chipDetected_ = printer && printer->IsRibbonMediachipDetected();
}

PopupColorPicker::~PopupColorPicker() = default;

void PopupColorPicker::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kNoticeId, notice_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupColorPicker::OnInitDialog() {
    OVDialog::OnInitDialog();
    title_.Bounds(kTitleRect);
    notice_.Bounds(layout_.notice);
    ok_.Bounds(kOkRect);
    cancel_.Bounds(kCancelRect);
    DrawColorPickerButtons();
    return TRUE;
}

// Tells whether a ribbon now in the printer has this colour. Just the low three bytes are
// compared, so 0x020000FF and 0x000000FF count as the same red. A ribbon whose data cannot be read
// is passed over.
bool PopupColorPicker::OnInstalledRibbon(COLORREF colour) const {
    if (!model_) return false;
    for (int k = 0; k < model_->GetPrinterCurrentRibbonColorCount(); ++k) {
        COLORREF ribbon = 0;
        CString name;
        if (model_->GetPrinterCurrentRibbonColorInfo(k, ribbon, name) && (ribbon & 0xFFFFFF) == (colour & 0xFFFFFF))
            return true;
    }
    return false;
}

// Makes the swatches as child windows, so the popup's own window must exist first. InitSettings
// comes last because it ticks one of the buttons made here.
void PopupColorPicker::DrawColorPickerButtons() {
    CRect place(layout_.first, layout_.swatch);
    const int ribbonColours = model_ ? model_->GetPrinterCurrentRibbonColorCount() : 0;
    const VPrintInterface* inks = model_ ? model_->GetVPrintInterface() : nullptr;
    int made = 0;
    for (int i = 0; i < int(colours_.size()); ++i) {
        // Taken by reference, so the name and colour read below stay in colours_.
        COLOR_INFO& info = colours_[std::size_t(i)];
        CString unused;
        if (inks) {
            if (blends_)
                inks->GetBlendedColorInfo(i, info.name, unused, info.colour);
            else
                inks->GetSpotColorInfo(i, info.name, unused, info.colour);
        }
        auto swatch = std::make_unique<OVColorButton>();
        swatch->ButtonColor(info.colour);
        const bool installed = chipDetected_ && !blends_ && OnInstalledRibbon(info.colour);
        // Trimmed first, so that a padded "?" is still recognised in the test below.
        info.name.Trim();
        // A colour named "?" gets a button just when its ribbon is found in the printer; other
        // names get one regardless.
        if (info.name != u"?" || installed) {
            swatch->CreateResizable(place, this, UINT(kFirstSwatchId + i), true);
            if (installed) {
                swatch->ImageNormal(kInstalledMark);
                swatch->ImageDown(kInstalledMark);
            }
            swatch->ButtonDownHandler(BtnHandler, this);
            // The button carries its own colour, which BtnHandler and SaveSettings read back
            // without needing its index.
            swatch->UserValue(int(info.colour));
            swatch->Checked(false, false);
            swatches_[std::size_t(i)] = std::move(swatch);
            // Rows count only the swatches made, so a colour left out
            // leaves no gap and no row grows past the popup's width.
            if (++made % layout_.perRow == 0)
                place = CRect(CPoint(layout_.first.x, place.bottom + layout_.rowGap), layout_.swatch);
            else
                place.OffsetRect(place.Width() + layout_.columnGap, 0);
        }
    }
    InitSettings(ribbonColours);
}

// Settles the selected colour, ticks the swatch that has it and decides whether the notice shows
// at the start.
void PopupColorPicker::InitSettings(int) {
    if (!initial_ && model_) {
        if (labelFrame_) {
            selected_ = model_->GetLabelBorderData().colour;
        } else {
            // The top byte of a COLORREF is no part of red, green or blue, so it is cleared before
            // the value is compared with the swatches.
            selected_ = model_->GetVInterfaceObjectProperties()->GetObjectColor(2, nullptr) & 0xFFFFFF;
        }
    }
    // The caller's colour counts once; a further call would take the model's.
    initial_ = false;
    if (blends_) notice_.Text(popups::LoadedString(kPaneledNotInstalled));
    for (auto& swatch : swatches_)
        if (swatch && COLORREF(swatch->UserValue()) == selected_) swatch->Checked(true, false);
    bool visible = blends_ && model_ && model_->IsMonoRibbonInstalled();
    // A detected ribbon of the selected colour overrules the mono ribbon test above.
    if (chipDetected_ && OnInstalledRibbon(selected_)) visible = false;
    notice_.Visible(visible);
}

// Updates the notice for the swatch just pressed; the choice itself is not stored until
// SaveSettings. The user pointer is the popup given when the button was made.
void PopupColorPicker::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupColorPicker*>(user);
    if (!popup || !button) return;
    const COLORREF chosen = COLORREF(static_cast<OVColorButton*>(button)->UserValue());
    // Without a detected chip nothing counts as installed, so the notice shows for whichever
    // swatch is pressed. With one, a blended colour passes as long as no mono ribbon is in, and
    // otherwise the colour must be on a ribbon.
    const bool installed =
        popup->chipDetected_ && ((popup->blends_ && popup->model_ && !popup->model_->IsMonoRibbonInstalled()) ||
                                 popup->OnInstalledRibbon(chosen));
    popup->notice_.Visible(!installed);
}

void PopupColorPicker::OnOK() {
    // A failed exchange leaves the popup open and the colour unchanged.
    if (!UpdateData(TRUE)) return;
    SaveSettings();
    EndDialog(IDOK);
}

void PopupColorPicker::SaveSettings() {
    // With no swatch ticked, selected_ keeps the colour it had at opening.
    for (auto& swatch : swatches_)
        if (swatch && swatch->Checked()) selected_ = COLORREF(swatch->UserValue());
    // A colour equal to the label material brings up a message, but the choice is still applied
    // below.
    if (model_ && (selected_ & 0xFFFFFF) == (model_->GetPrinterLabelColor() & 0xFFFFFF)) {
        CString text;
        text.Format(popups::LoadedString(kSameAsMedia), model_->GetPrinterLabelColorName().GetString());
        oveditor::print::Message(this, popups::LoadedString(kInvalidSelection), text, oveditor::print::kButtonsOk,
                                 oveditor::print::kIconNote);
    }
    // For a label frame the model's drawing colour is left alone; the main window is told the
    // colour in both cases.
    if (!labelFrame_ && model_) model_->SetCurrentDrawingColor(selected_, 0, 1);
    if (OVEditorMainWnd* main = oveditor::print::MainWindow()) main->CurrentObjectColor(selected_);
}
