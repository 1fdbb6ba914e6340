#pragma once
// OVPanelLabel: the panel of the label container that holds the label-view
// control, the view of the label being edited.
#include "ovcontrols/ov_panel.h"
#include "ovcontrols/rb_control.h"

class OVPanelLabel : public OVPanel {
    DECLARE_DYNAMIC(OVPanelLabel)
public:
    static constexpr UINT kTemplateId = 9011;
    static constexpr int kLabelViewId = 9002;

    OVPanelLabel(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVPanelLabel() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    RBControl* Renderbase() { return &m_LabelView; }
    void ZoomScrollVisible(bool visible);
    void ResetZoomScrollPositions();

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    RBControl m_LabelView;
};
