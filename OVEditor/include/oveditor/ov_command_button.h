#pragma once
// OVCommandButton: a launcher button that carries a program command and
// hands it to the program when the user presses it.
//
//   button.CreateResizable(rect, this, id, true);
//   button.Command(command);                      // a copy is kept
//   button.ButtonDownHandler(&OnLaunch, this);    // calls PostCommandToApp
#include "ovcontrols/ov_button.h"
#include "oveditor/program_command.h"

class OVCommandButton : public OVThreeStateButton {
    DECLARE_DYNAMIC(OVCommandButton)
public:
    OVCommandButton();
    ~OVCommandButton() override;

    CProgramCommand& Command() { return m_Command; }
    void Command(CProgramCommand command);
    // The main window's PostEditorCommand with the carried command.
    void PostCommandToApp();
    // A button left pressed goes back to its up look.
    void SetToUpState();

protected:
    // The common look of the buttons would replace the launcher look when
    // the window is made; the launcher look goes on again after it.
    void PreSubclassWindow() override;

private:
    void ApplyLauncherLook();

    CProgramCommand m_Command;
};
