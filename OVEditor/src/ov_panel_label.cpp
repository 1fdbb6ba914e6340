/*
 * The panel around the label view. Data exchange attaches the view member to its control.
 */
#include "oveditor/ov_panel_label.h"

#include "app/cdata_exchange.h"

IMPLEMENT_DYNAMIC(OVPanelLabel, OVPanel)

OVPanelLabel::OVPanelLabel(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId) {}

OVPanelLabel::~OVPanelLabel() = default;

void OVPanelLabel::DoDataExchange(CDataExchange* dx) {
    OVPanel::DoDataExchange(dx);
    DDX_Control(dx, kLabelViewId, m_LabelView);
}

BOOL OVPanelLabel::OnInitDialog() {
    OVPanel::OnInitDialog();
    // Follows the base initialisation, which runs the data exchange, so the view has its window by
    // then.
    m_LabelView.Initialize();
    return TRUE;
}

void OVPanelLabel::UpdateControls(bool) {}

void OVPanelLabel::ZoomScrollVisible(bool) {}

void OVPanelLabel::ResetZoomScrollPositions() {}
