/*
 * Hosts the one label panel and is the way to it for the rest of the editor. OnInitDialog creates
 * the panel and OnDestroy deletes it; in between, calls are forwarded through m_pLabelPanel.
 * Outside that time the pointer is null, so actions do nothing and queries answer false or null.
 */
#include "oveditor/ov_container_label.h"

#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_panel_label.h"

IMPLEMENT_DYNAMIC(OVContainerLabel, CEPanelContainer)

BEGIN_MESSAGE_MAP(OVContainerLabel, CEPanelContainer)
ON_WM_DESTROY()
END_MESSAGE_MAP()

OVContainerLabel::OVContainerLabel(UINT dialogId, CEDialog* parent, int placeholderId)
    : CEPanelContainer(dialogId, parent, placeholderId) {}

OVContainerLabel::~OVContainerLabel() = default;

BOOL OVContainerLabel::OnInitDialog() {
    CEPanel::OnInitDialog();
    Bounds(OrviaSettings()->LabelAreaRect, false);
    BackColor(OrviaSettings()->Theme.MainWndBackColor);
    // The panel gets its window first, is then added under its template id, and is made active by
    // that same id.
    auto* panel = new OVPanelLabel(OVPanelLabel::kTemplateId, this, 0);
    panel->Create(OVPanelLabel::kTemplateId, this);
    panel->Visible(true);
    m_pLabelPanel = panel;
    AddPanel(panel, OVPanelLabel::kTemplateId);
    SetActivePanel(OVPanelLabel::kTemplateId, kSlideForward);
    return TRUE;
}

void OVContainerLabel::OnDestroy() {
    // Lets the default handling of the message run before the panel goes.
    Default();
    if (m_pLabelPanel) DeletePanel(m_pLabelPanel);
    // Forwarded calls that arrive during the rest of the teardown then find null, not a deleted
    // panel.
    m_pLabelPanel = nullptr;
}

void OVContainerLabel::UpdateControls(bool) {
    if (m_pLabelPanel) m_pLabelPanel->UpdateControls(false);
}

// Null before the panel exists and after it is destroyed, so callers must test it.
RBControl* OVContainerLabel::Renderbase() { return m_pLabelPanel ? m_pLabelPanel->Renderbase() : nullptr; }

void OVContainerLabel::ZoomScrollVisible(bool visible) {
    if (m_pLabelPanel) m_pLabelPanel->ZoomScrollVisible(visible);
}

void OVContainerLabel::ResetZoomScrollPositions() {
    if (m_pLabelPanel) m_pLabelPanel->ResetZoomScrollPositions();
}

bool OVContainerLabel::PreLButtonDown(CPoint* point) { return m_pLabelPanel && m_pLabelPanel->PreLButtonDown(point); }

void OVContainerLabel::SetPreview(bool on) {
    if (m_pLabelPanel) m_pLabelPanel->SetPreview(on);
}

void OVContainerLabel::UpdatePreview() {
    if (m_pLabelPanel) m_pLabelPanel->UpdatePreview();
}

void OVContainerLabel::SetPreviewPage(int page) {
    if (m_pLabelPanel) m_pLabelPanel->SetPreviewPage(page);
}

bool OVContainerLabel::MoveSizeVisible() { return m_pLabelPanel && m_pLabelPanel->MoveSizeVisible(); }

void OVContainerLabel::MoveSizeVisible(bool visible) {
    if (m_pLabelPanel) m_pLabelPanel->MoveSizeVisible(visible);
}

bool OVContainerLabel::MoveSizeOn() { return m_pLabelPanel && m_pLabelPanel->MoveSizeOn(); }

void OVContainerLabel::MoveSizeOn(bool on) {
    if (m_pLabelPanel) m_pLabelPanel->MoveSizeOn(on);
}

void OVContainerLabel::UpdateMoveSizeHandles() {
    if (m_pLabelPanel) m_pLabelPanel->UpdateMoveSizeHandles();
}
