#pragma once
// PanelAlignment: moves the selected object to an edge or the centre of the
// label, opens the exact size and position popup and switches the size and
// rotate handles. An alignment button is enabled only when pressing it
// would move the object (by 2 units or more), so the user sees at once
// which alignments already hold. On a label that grows with its objects,
// the edge it grows at is the edge of all objects together.
#include "app/crect.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/ov_nav_panel.h"

class PanelAlignment : public OVNavPanel {
    DECLARE_DYNAMIC(PanelAlignment)
public:
    static constexpr UINT kTemplateId = 7218;
    static constexpr int kExactSizeId = 7240;
    static constexpr int kCenterCaptionId = 7235;
    static constexpr int kEdgeCaptionId = 7236;
    static constexpr int kCenterVerticalId = 7233;
    static constexpr int kCenterHorizontalId = 7234;
    static constexpr int kLeftId = 7237;
    static constexpr int kTopId = 7238;
    static constexpr int kRightId = 7239;
    static constexpr int kBottomId = 7052;
    static constexpr int kSizeRotateId = 7241;

    PanelAlignment(UINT dialogId, CEDialog* parent, int placeholderId);
    ~PanelAlignment() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;

    static void BtnHandler(CEThreeStateButton* button, void* user);
    void DoButtonDown(CEThreeStateButton* button);

    const CRect& AlignmentBoundary() const { return boundary_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void RecalcAlignmentBoundaries();
    // Two coordinates less than 2 units apart.
    static bool SameCoord(int a, int b);

private:
    // How far the button would move the object (0, 0 for other buttons).
    CSize AlignmentOffset(CEThreeStateButton* button, const CRect& object) const;

    CRect boundary_;
    CRect object_;
    bool horizontal_ = false;
    bool vertical_ = false;

    OVThreeStateButton exactSize_;
    OVStatic centerCaption_;
    OVStatic edgeCaption_;
    OVThreeStateButton centerVertical_;
    OVThreeStateButton centerHorizontal_;
    OVThreeStateButton left_;
    OVThreeStateButton top_;
    OVThreeStateButton right_;
    OVThreeStateButton bottom_;
    OVThreeStateCheckboxButton sizeRotate_;
};
