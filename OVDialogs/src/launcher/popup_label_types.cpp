// More Label Types: every available label type on pages of twelve, the
// service programs and the launcher's customisation.
#include "app/cdata_exchange.h"
#include "hostlayer/ce_file.h"
#include "objects/label_support.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_scroll_bar.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/popup_under_construction.h"
#include "ovdialogs/label_types.h"
#include "ovdialogs/popup_customize.h"

IMPLEMENT_DYNAMIC(PopupLabelTypes, OVDialog)

namespace {

constexpr UINT kWideNormal = 5007, kWideDown = 5008, kWideDisabled = 5009;
constexpr UINT kCustomizeNormal = 5256, kCustomizeDown = 5257, kCustomizeDisabled = 5255;
constexpr int kLauncherTextOffset = 62;

void SetFaces(OVThreeStateButton& button, UINT normal, UINT down, UINT disabled) {
    button.ImageNormal(normal);
    button.ImageDown(down);
    button.ImageDisabled(disabled);
}

// Moves a control sideways and keeps its size.
void Shift(CEControl& control, int dx) {
    CRect bounds = control.Bounds();
    bounds.OffsetRect(dx, 0);
    control.Bounds(bounds, false);
}

}  // namespace

PopupLabelTypes::PopupLabelTypes(CWnd* parent) : OVDialog(kTemplateId, parent) {}

PopupLabelTypes::~PopupLabelTypes() = default;

void PopupLabelTypes::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    // The grid ids come from a table, so they need not be consecutive in the template.
    for (int i = 0; i < NUM_APP_BUTTONS; ++i) DDX_Control(dx, kGridIds[i], grid_[i]);
    DDX_Control(dx, kFactoryTestId, factoryTest_);
    DDX_Control(dx, kDiagnosticsId, diagnostics_);
    DDX_Control(dx, kCustomizeId, customize_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupLabelTypes::OnInitDialog() {
    OVDialog::OnInitDialog();
    // The scroll bar comes first because SetupAllButtons asks it for the first index of the page.
    CreateScrollbar();
    SetupAllButtons();
    const OVSettings& settings = *OrviaSettings();
    const struct {
        OVCommandButton& button;
        const CString& program;
    } services[] = {{factoryTest_, settings.FactoryTestProgram}, {diagnostics_, settings.ManufacturingTestProgram}};
    for (const auto& service : services) {
        SetFaces(service.button, kWideNormal, kWideDown, kWideDisabled);
        service.button.ButtonDownHandler(&BtnHandler, this);
        service.button.BottomJustified(false);
        // A service button appears only on a device where its program file exists.
        service.button.Visible(OVMainWnd::FileExists(service.program));
    }
    ok_.ButtonDownHandler(&BtnHandler, this);
    ok_.Visible(false);  // the template cannot hide a control
    SetFaces(customize_, kCustomizeNormal, kCustomizeDown, kCustomizeDisabled);
    customize_.ButtonDownHandler(&BtnHandler, this);
    return TRUE;
}

// Scrolls by whole pages of command indexes. With 30 types the maximum is 29 and the pages start
// at 0, 12 and 24; the last page fills six buttons and hides the others.
void PopupLabelTypes::CreateScrollbar() {
    scrollBar_ = std::make_unique<OVVerticalScrollbar>(OVVerticalScrollbar::kTemplateId, this, kScrollbarPlaceholderId);
    scrollBar_->Create(OVVerticalScrollbar::kTemplateId, this);
    scrollBar_->Visible(true);
    scrollBar_->ScrollHandler(&ScrollHandler, this);
    scrollBar_->IndicateThumbByPages(true);
    scrollBar_->Minimum(0);
    scrollBar_->Maximum(m_AvailableCommands.GetCount() - 1);
    scrollBar_->SmallChange(NUM_APP_BUTTONS);
    scrollBar_->LargeChange(NUM_APP_BUTTONS);
    scrollBar_->PageSize(NUM_APP_BUTTONS);
    scrollBar_->AutoRepeat(false);
    scrollBar_->Value(0, false);

    const bool paged = m_AvailableCommands.GetCount() > NUM_APP_BUTTONS;
    scrollBar_->Visible(paged);
    // With a single page the dialog keeps its template size and the bar stays hidden.
    if (!paged) return;
    CRect window;
    GetWindowRect(&window);
    // The window grows by two margins while the bar and the cancel button move by one, leaving the
    // other margin to their right.
    MoveWindow(window.left, window.top, window.Width() + 2 * MARGIN_FOR_SCROLLBAR, window.Height(), FALSE);
    Shift(*scrollBar_, MARGIN_FOR_SCROLLBAR);
    Shift(cancel_, MARGIN_FOR_SCROLLBAR);
}

// Maps grid button i to command first + i. On the page starting at 12, the first button gets
// command 12.
void PopupLabelTypes::SetupAllButtons() {
    const int first = scrollBar_ ? scrollBar_->TopOfPageIndex(scrollBar_->Value()) : 0;
    for (int i = 0; i < NUM_APP_BUTTONS; ++i) SetupAppButton(grid_[i], first + i);
}

// Runs again for every button on each page change, so it must set everything that depends on the
// command. The size has to be set before the text is fitted, as the fitting measures the button's
// width.
void PopupLabelTypes::SetupAppButton(OVCommandButton& button, int index) {
    const OVSettings& settings = *OrviaSettings();
    button.ButtonDownHandler(&BtnHandler, this);
    m_AvailableCommands.SetCommandButton(index, button, true);
    button.Size(settings.LauncherButtonSize.cx, settings.LauncherButtonSize.cy);
    button.TextAlignment(CEControl::ALIGN_BOTTOM, kLauncherTextOffset);
    FitCommandButtonText(button);
}

void PopupLabelTypes::ScrollHandler(OVVerticalScrollbar* bar, void* user) {
    auto* popup = static_cast<PopupLabelTypes*>(user);
    // Compared with the popup's own bar, so a call from another bar changes nothing.
    if (popup && bar == popup->scrollBar_.get()) popup->DoScrollChange();
}

void PopupLabelTypes::DoScrollChange() {
    CEFile::CheckHeap();
    SetupAllButtons();
}

// The named buttons are tested by address before the cast. The service buttons are command buttons
// too, and would otherwise be handled as label types.
void PopupLabelTypes::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupLabelTypes*>(user);
    if (!popup) return;
    const OVSettings& settings = *OrviaSettings();
    if (button == &popup->cancel_) {
        popup->EndDialog(IDCANCEL);
    } else if (button == &popup->factoryTest_) {
        // The popup stays open after a service program is launched.
        OVMainWnd::LaunchApp(settings.FactoryTestProgram, CString(), true);
    } else if (button == &popup->diagnostics_) {
        OVMainWnd::LaunchApp(settings.ManufacturingTestProgram, CString(), true);
    } else if (button == &popup->customize_) {
        // Confirming the customisation closes this popup as well; cancelling it returns here.
        if (PopupCustomize(popup).DoModal() == IDOK) popup->EndDialog(IDCANCEL);
    } else if (auto* command = dynamic_cast<OVCommandButton*>(button)) {
        // A type whose command is NO_COMMAND gets the under-construction message and the popup
        // stays open.
        if (command->Command().Command() == CProgramCommand::NO_COMMAND) {
            PopupUnderConstruction(popup).DoModal();
            return;
        }
        // The command is posted before the popup ends, while the button that holds it still
        // exists.
        command->PostCommandToApp();
        popup->EndDialog(IDCANCEL);
    } else {
        PopupUnderConstruction(popup).DoModal();
    }
}
