/*
 * Lays out a bar with a menu, a print and a home button, and keeps what can be pressed in step
 * with the editor. OnInitDialog dresses the buttons once, with places, font and colours from the
 * shared settings; UpdateControls may run as often as needed and touches just their enabled state.
 */
#include "oveditor/ov_menu_bar.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "button_faces.h"
#include "print_support.h"

IMPLEMENT_DYNAMIC(OVMenuBar, CEPanel)

namespace {

constexpr UINT kBackground = 5043;
using oveditor::SetFaces;

constexpr oveditor::ButtonFaces kMenuFaces{5062, 5063, 5061};
constexpr oveditor::ButtonFaces kPrintFaces{5052, 5047, 5048};
constexpr oveditor::ButtonFaces kHomeFaces{5049, 5050, 5051};
// Home's and Print's text stands beside their picture at the outer ends.
constexpr int kSideTextOffset = 80;

}  // namespace

OVMenuBar::OVMenuBar(CEDialog* parent) : CEPanel(kTemplateId, parent, 0) {}

OVMenuBar::~OVMenuBar() = default;

void OVMenuBar::DoDataExchange(CDataExchange* dx) {
    CEPanel::DoDataExchange(dx);
    DDX_Control(dx, kMenuButtonId, m_MenuButton);
    DDX_Control(dx, kPrintButtonId, m_PrintButton);
    DDX_Control(dx, kHomeButtonId, m_HomeButton);
}

// The buttons are tied to their windows during the base call, so their faces and places are set
// after it.
BOOL OVMenuBar::OnInitDialog() {
    CEPanel::OnInitDialog();
    OVSettings* settings = OrviaSettings();
    const ThemeParams& theme = settings->Theme;
    BackgroundImage(kBackground);
    Bounds(settings->MenuBarRect, false);

    SetFaces(m_MenuButton, kMenuFaces);
    m_MenuButton.Bounds(settings->MenuBarCaptionRect, false);
    m_MenuButton.Font(&settings->ButtonFont);
    m_MenuButton.ForeColor(theme.MainMenuButtonTextColor);
    m_MenuButton.DownTextColor(theme.MainMenuButtonDownTextColor);
    m_MenuButton.DisabledTextColor(theme.MainMenuButtonDisabledTextColor);

    SetFaces(m_PrintButton, kPrintFaces);
    m_PrintButton.Bounds(settings->MenuBarRightButtonsRect, false);
    m_PrintButton.TextAlignment(ALIGN_RIGHT, kSideTextOffset);
    m_PrintButton.ImageAlignment(ALIGN_RIGHT, 0);

    SetFaces(m_HomeButton, kHomeFaces);
    m_HomeButton.Bounds(settings->MenuBarLeftButtonsRect, false);
    m_HomeButton.TextAlignment(ALIGN_LEFT, kSideTextOffset);
    m_HomeButton.ImageAlignment(ALIGN_LEFT, 0);
    return TRUE;
}

void OVMenuBar::UpdateControls(bool) {
    OVEditorMainWnd* main = oveditor::print::MainWindow();
    if (!main) return;
    m_HomeButton.Enabled(main->EnableHomeButton());
    CEPrinter* printer = CEPrinter::GetPrinter();
    // Stays enabled while the current print job can be cancelled, even when the main window would
    // not allow a new print. The printer may be null, in which case the main window alone decides.
    m_PrintButton.Enabled(main->EnablePrintButton() || (printer && printer->EnableCancelCurrentPrintJob()));
    // The menu cannot be opened during a print preview.
    m_MenuButton.Enabled(!main->DoingPrintPreview());
}
