#pragma once
// OVContainerLabel: the label area of the editor screen. It holds the label
// panel and hands the main window's requests on to it.
#include "widgetset/ce_panel.h"

class OVPanelLabel;
class RBControl;

class OVContainerLabel : public CEPanelContainer {
    DECLARE_DYNAMIC(OVContainerLabel)
public:
    static constexpr UINT kTemplateId = 9008;

    OVContainerLabel(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVContainerLabel() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    OVPanelLabel* LabelPanel() const { return m_pLabelPanel; }
    // The label panel's label-view control; null without the panel.
    RBControl* Renderbase();
    void ZoomScrollVisible(bool visible);
    void ResetZoomScrollPositions();
    // The label panel's own, or nothing (false) without the panel.
    bool PreLButtonDown(CPoint* point);
    void SetPreview(bool on);
    void UpdatePreview();
    void SetPreviewPage(int page);
    bool MoveSizeVisible();
    void MoveSizeVisible(bool visible);
    bool MoveSizeOn();
    void MoveSizeOn(bool on);
    void UpdateMoveSizeHandles();

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    OVPanelLabel* m_pLabelPanel = nullptr;
};
