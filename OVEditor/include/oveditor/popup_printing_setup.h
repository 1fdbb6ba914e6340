#pragma once
// PopupSetupPrinting: how printed labels are cut, whether the label
// boundary is printed or cut, overprinting and the supply saver, all values
// of the label model. Which choices it offers follows the printer and its
// ribbon. The cut mode and the supply saver reach the label model each time
// the controls are refreshed; overprint and the boundary only on OK.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class PopupSetupPrinting : public OVDialog {
    DECLARE_DYNAMIC(PopupSetupPrinting)
public:
    static constexpr UINT kTemplateId = 9365;
    static constexpr int kCutBoxId = 9368;
    static constexpr int kCutBetweenId = 9370;
    static constexpr int kCutAtEndId = 9335;
    static constexpr int kDoNotCutId = 9369;
    static constexpr int kOverprintBoxId = 9413;
    static constexpr int kOverprintId = 9415;
    static constexpr int kSaverBoxId = 9534;
    static constexpr int kSaverId = 9533;
    static constexpr int kRibbonLabelId = 9547;
    static constexpr int kRibbonId = 9562;
    static constexpr int kBoundaryBoxId = 9549;
    static constexpr int kNoBoundaryId = 9372;
    static constexpr int kPrintBoundaryId = 9548;
    static constexpr int kCutBoundaryId = 9550;
    static constexpr int kTitleId = 9291;
    // Space between the buttons of a group that the popup places.
    static constexpr int kButtonGap = 6;

    explicit PopupSetupPrinting(CWnd* parent);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void DoChanges();
    static void BtnHandler(CEThreeStateButton* button, void* user);

private:
    void PlaceCutButtons(bool spotColour);
    void PlaceBoundaryButtons(bool cutter);

    OVStaticTitle title_;
    OVGroupBox cutBox_;
    OVRadioButton cutBetween_;
    OVRadioButton cutAtEnd_;
    OVRadioButton doNotCut_;
    OVGroupBox overprintBox_;
    OVCheckBox overprint_;
    OVGroupBox saverBox_;
    OVCheckBox saver_;
    OVStatic ribbonLabel_;
    OVStatic ribbon_;
    OVGroupBox boundaryBox_;
    OVRadioButton noBoundary_;
    OVRadioButton printBoundary_;
    OVRadioButton cutBoundary_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    int printLabelBoundary_ = 0;
    int cutLabelBoundary_ = 0;
    bool noBoundarySet_ = true;
};
