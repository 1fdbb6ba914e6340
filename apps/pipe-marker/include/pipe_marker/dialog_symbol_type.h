#pragma once
// CDialogSymbolType: what a Symbol or Arrow Tape repeats. Symbol ends the
// page at once (1008: a symbol is to be picked); Arrow is only marked and
// Finish ends the page with the marked choice. While a marker is edited,
// Back is hidden and Finish keeps a symbol too.
#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"

class CDialogSymbolType : public VDialog {
    DECLARE_DYNAMIC(CDialogSymbolType)
public:
    static constexpr UINT kTemplateId = 132;
    static constexpr int kTitleId = 1170;
    static constexpr int kArrowId = 1007;
    static constexpr int kSymbolId = 1008;
    static constexpr int kBackId = 1000;

    // `finishKeepsSymbol` (EuroDuctlabel): while editing, Finish is offered
    // with Symbol marked too, so the symbol can be kept.
    CDialogSymbolType(int choice, bool editing, bool finishKeepsSymbol);
    BOOL OnInitDialog() override;
    void UpdateControls(bool force) override;
    int Choice() const { return choice_; }
    static void ButtonHandler(CEThreeStateButton* button, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    int choice_;
    bool editing_;
    bool finishKeepsSymbol_;
    OVStaticTitle title_;
    OVThreeStateRadioButton arrow_;
    OVThreeStateRadioButton symbol_;
    OVBackButton back_;
    OVOKButton finish_;
    OVCancelButton cancel_;
};
