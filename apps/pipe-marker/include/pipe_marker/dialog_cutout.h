#pragma once
// DialogCutoutStandard: whether the cutter cuts a Standard marker out of the
// supply: not at all, around the label or (European program, when the
// marker has arrows) around the arrows. The mode follows every press of a
// mode button; Finish (1) and Back (1000) leave it in Mode(), Cancel ends
// with 2.
//
//   DialogCutoutStandard page(record.cutOutMode, hasArrows, parent, Variant::kEuro);
//   if (page.DoModal() == IDOK) record.cutOutMode = page.Mode();
#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "pipe_marker/marker_file.h"

class DialogCutoutStandard : public VDialog {
    DECLARE_DYNAMIC(DialogCutoutStandard)
public:
    static constexpr UINT kEuroTemplateId = 165;
    static constexpr UINT kDuctTemplateId = 167;
    static constexpr int kTitleId = 1170;
    static constexpr int kBackId = 1000;
    // The mode buttons, European and duct-label ids.
    static constexpr int kEuroNoCutId = 1183;
    static constexpr int kEuroAroundArrowsId = 1185;
    static constexpr int kEuroAroundLabelId = 1184;
    static constexpr int kDuctNoCutId = 1088;
    static constexpr int kDuctAroundLabelId = 1089;

    // The duct-label program has no arrows to cut around: `arrows` is not used.
    DialogCutoutStandard(int mode, bool arrows, CWnd* parent, pipemarker::Variant variant);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;
    int Mode() const { return mode_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    bool Euro() const { return variant_ == pipemarker::Variant::kEuro; }

    int mode_;
    bool arrows_;
    pipemarker::Variant variant_;
    OVStaticTitle title_;
    OVThreeStateRadioButton noCut_;
    OVThreeStateRadioButton aroundArrows_;
    OVThreeStateRadioButton aroundLabel_;
    OVBackButton back_;
    OVOKButton finish_;
    OVCancelButton cancel_;
};
