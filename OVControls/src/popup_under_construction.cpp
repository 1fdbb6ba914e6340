/*
 * Shows a notice dialog whose title and OK button are attached through data exchange, leaving the
 * rest of its behaviour to OVDialog.
 */
#include "ovcontrols/popup_under_construction.h"

#include "app/cdata_exchange.h"

IMPLEMENT_DYNAMIC(PopupUnderConstruction, OVDialog)

PopupUnderConstruction::PopupUnderConstruction(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupUnderConstruction::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, IDOK, ok_);
}

BOOL PopupUnderConstruction::OnInitDialog() {
    OVDialog::OnInitDialog();
    return TRUE;
}
