#pragma once
// CModelessQuickLabelReturnButton: the small window (dialog 133) that
// floats at the top right of the label view while a quick label is open,
// shaped like its one back button. The button goes home, asking first to
// save a changed label, and opens the quick-label keypad again. The main
// dialog makes it once, shows and hides it with its refresh, and deletes it.
#include "ovcontrols/ov_button.h"
#include "widgetset/ce_dialog.h"

class CModelessQuickLabelReturnButton : public CEDialog {
    DECLARE_DYNAMIC(CModelessQuickLabelReturnButton)
public:
    static constexpr UINT kTemplateId = 133;
    static constexpr int kBackId = 1004;
    // The picture whose shape the window takes.
    static constexpr UINT kShapeMask = 5182;

    explicit CModelessQuickLabelReturnButton(CWnd* parent);

    BOOL OnInitDialog() override;
    bool DoControlHandler(CEControl* control, int code) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVBackButton back_;
};
