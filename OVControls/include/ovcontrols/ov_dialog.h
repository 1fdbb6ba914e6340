#pragma once
// OVDialog: the base of every popup of the user-interface libraries. It
// adds to CEPopup the theme's popup colours, the help header and body that
// the main window shows while the dialog is open, and the fader: while the
// popup is open, the dialog beneath it is disabled and dimmed.
//
//   class PopupDensity : public OVDialog {
//   public:
//       PopupDensity(CWnd* parent) : OVDialog(kTemplateId, parent) {
//           HelpHeader(9256);
//           HelpBody(9257);
//       }
//   };
#include "ovcontrols/fader.h"
#include "widgetset/ce_dialog.h"

class OVDialog : public CEPopup {
    DECLARE_DYNAMIC(OVDialog)
public:
    // The parent is the window active when the dialog is made (none for the
    // program's main window); the argument is not used.
    OVDialog(UINT dialogId, CWnd* parent);
    ~OVDialog() override;

    BOOL OnInitDialog() override;
    // Gives the main window its help back when the dialog ends.
    INT_PTR DoModal() override;

    using CEControl::Enabled;
    // With the fader: dimmed from the first disable to the last matching
    // enable.
    void Enabled(bool enable) override;

    // Whether the dialog disables and dims the dialog beneath it; taken from
    // the settings when the dialog is made.
    bool DisableParentOnPopup() const { return useFader_; }
    void DisableParentOnPopup(bool disable) { useFader_ = disable; }

    // String ids shown in the main window's help area while the dialog is
    // open; set by the derived dialog's constructor.
    int HelpHeader() const { return helpHeader_; }
    void HelpHeader(int stringId) { helpHeader_ = stringId; }
    int HelpBody() const { return helpBody_; }
    void HelpBody(int stringId) { helpBody_ = stringId; }
    int DisableCount() const { return disableCount_; }
    OVBackgroundFader& Fader() { return fader_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int helpHeader_ = 0;
    int helpBody_ = 0;
    bool useFader_;
    bool hasHelp_ = false;
    int previousHelpHeaderId_ = 0;
    int previousHelpBodyId_ = 0;
    int disableCount_ = 0;
    CEDialog* parentDialog_ = nullptr;
    OVBackgroundFader fader_;
};
