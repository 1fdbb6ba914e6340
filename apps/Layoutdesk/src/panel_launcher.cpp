/*
 * Sets up a panel of launcher buttons, each carrying a program command. DoDataExchange binds the
 * button members to their dialog controls; OnInitDialog then fills the help panel, lets
 * SetupLauncherButtons take the launchers' commands from the shared label-type table, and
 * configures the More Label Types button by hand. Presses from both kinds arrive at the static
 * BtnHandler, which posts the command held by the pressed button.
 */
#include "layoutdesk/panel_launcher.h"

#include "app/cdata_exchange.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/popup_under_construction.h"
#include "ovdialogs/label_types.h"

IMPLEMENT_DYNAMIC(PanelLauncher, OVPanelControls)

namespace {

constexpr UINT kHelpHeader = 129, kHelpBody = 130;
// More Label Types' faces, in the program's bitmap library.
constexpr UINT kMoreNormal = 3182, kMoreDown = 3183, kMoreDisabled = 3181;
constexpr int kLauncherTextOffset = 62;
// More Label Types' picture stands where the label types' faces have
// theirs: in the part above the caption.
constexpr int kMorePictureOffset = 2;

}  // namespace

PanelLauncher::PanelLauncher(CEDialog* container) : OVPanelControls(kTemplateId, container, 0) {}

void PanelLauncher::DoDataExchange(CDataExchange* dx) {
    OVPanelControls::DoDataExchange(dx);
    DDX_Control(dx, kCaptionId, caption_);
    // Control ids must run consecutively from kFirstLauncherId; the same index later picks the
    // button's command in SetupLauncherButtons.
    for (int i = 0; i < kLauncherButtons; ++i) DDX_Control(dx, kFirstLauncherId + i, launchers_[i]);
    DDX_Control(dx, kMoreLabelTypesId, moreLabelTypes_);
}

BOOL PanelLauncher::OnInitDialog() {
    OVPanelControls::OnInitDialog();
    HelpHeader(kHelpHeader);
    UpdateHelpPanel();
    HelpBody(kHelpBody);
    UpdateHelpPanel();
    SetupLauncherButtons();

    moreLabelTypes_.ImageNormal(kMoreNormal);
    moreLabelTypes_.ImageDown(kMoreDown);
    moreLabelTypes_.ImageDisabled(kMoreDisabled);
    CProgramCommand more;
    more.Command(CProgramCommand::RUN_MORE_LABELS_SELECTOR);
    moreLabelTypes_.Command(more);
    moreLabelTypes_.ButtonDownHandler(&BtnHandler, this);
    moreLabelTypes_.BottomJustified(false);
    moreLabelTypes_.ImageAlignment(CEControl::ALIGN_TOP, kMorePictureOffset);
    moreLabelTypes_.TextAlignment(CEControl::ALIGN_BOTTOM, kLauncherTextOffset);
    if (CWnd* container = GetParent()) container->Invalidate();
    return TRUE;
}

// Each button gets its command, size and alignment first, and its text is fitted last, when those
// are in place.
void PanelLauncher::SetupLauncherButtons() {
    const OVSettings& settings = *OrviaSettings();
    for (int i = 0; i < kLauncherButtons; ++i) {
        OVCommandButton& button = launchers_[i];
        button.ButtonDownHandler(&BtnHandler, this);
        PopupLabelTypes::LauncherCommands()->SetCommandButton(i, button, true);
        button.Size(settings.LauncherButtonSize.cx, settings.LauncherButtonSize.cy);
        button.TextAlignment(CEControl::ALIGN_BOTTOM, kLauncherTextOffset);
        FitCommandButtonText(button);
    }
}

// A null user makes the press do nothing; otherwise its value is not read. A button that is not an
// OVCommandButton has no command to post, so the under-construction popup appears instead.
void PanelLauncher::BtnHandler(CEThreeStateButton* button, void* user) {
    if (!user) return;
    if (auto* command = dynamic_cast<OVCommandButton*>(button)) {
        command->PostCommandToApp();
        command->SetToUpState();
    } else {
        PopupUnderConstruction(nullptr).DoModal();
    }
}
