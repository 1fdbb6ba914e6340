/*
 * A button that carries a program command and hands it to the main window when asked. Its font and
 * colours come from the current settings and theme.
 */
#include "oveditor/ov_command_button.h"

#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "print_support.h"

IMPLEMENT_DYNAMIC(OVCommandButton, OVThreeStateButton)

OVCommandButton::OVCommandButton() { ApplyLauncherLook(); }

OVCommandButton::~OVCommandButton() = default;

// Applies the look again once the base class has prepared the window being attached.
void OVCommandButton::PreSubclassWindow() {
    OVThreeStateButton::PreSubclassWindow();
    ApplyLauncherLook();
}

void OVCommandButton::ApplyLauncherLook() {
    OVSettings* settings = OrviaSettings();
    TextAlignment(ALIGN_TOP, 1);
    Font(&settings->ButtonFont);
    ForeColor(settings->Theme.AppButtonTextColor);
    DownTextColor(settings->Theme.AppButtonDownTextColor);
}

void OVCommandButton::Command(CProgramCommand command) { m_Command.CopyElements(command); }

void OVCommandButton::PostCommandToApp() {
    // Without a main window the command is dropped.
    if (OVEditorMainWnd* main = oveditor::print::MainWindow()) main->PostEditorCommand(m_Command);
}

void OVCommandButton::SetToUpState() {
    CPoint point(1, 1);
    DoButtonUp(point);
}
