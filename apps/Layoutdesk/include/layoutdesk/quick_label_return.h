#pragma once
// CModelessQuickLabelReturnButton: the small window (dialog 133) that
// floats at the top right of the label view while a quick label is open,
// shaped like its one back button. The button goes home, asking first to
// save a changed label, and opens the quick-label keypad again. The main
// dialog makes it once, shows and hides it with its refresh, gives it the
// language's caption after a language change, disables it as it disables
// itself, and deletes it.
#include "ovcontrols/fader.h"
#include "ovcontrols/ov_button.h"
#include "widgetset/ce_dialog.h"

class CModelessQuickLabelReturnButton : public CEDialog {
    DECLARE_DYNAMIC(CModelessQuickLabelReturnButton)
public:
    static constexpr UINT kTemplateId = 133;
    static constexpr int kBackId = 1004;
    // The picture whose shape the window takes.
    static constexpr UINT kShapeMask = 5182;
    // The back button's caption, "Back" in the language in use.
    static constexpr UINT kBackText = 9286;

    explicit CModelessQuickLabelReturnButton(CWnd* parent);

    BOOL OnInitDialog() override;
    bool DoControlHandler(CEControl* control, int code) override;
    // The back button's caption from the language's texts.
    void TranslateCaption();
    // Disabled, and dimmed by its own fader, while the main window is: the
    // window floats above the main window and so above the main window's
    // fader. Nested disables count as the main window's do.
    using CEDialog::Enabled;
    void Enabled(bool enable) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVBackButton back_;
    OVBackgroundFader fader_;
    int disableCount_ = 0;
};
