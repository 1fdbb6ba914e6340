// The label and the installed supply: comparing them and following a change.
#include "oveditor/ov_editor_main_wnd.h"

void OVEditorMainWnd::DoSameColorWarning() {}

bool OVEditorMainWnd::VerifyLabelMismatch(UINT, CWnd*, CString*) { return true; }

bool OVEditorMainWnd::VerifyQuickLabelMismatch(CWnd*, CString*) { return true; }

UINT OVEditorMainWnd::CompareLabelToSupply(UINT, int, POSITION) { return 0; }

bool OVEditorMainWnd::UpdateLabelAfterSupplyChange() { return true; }

void OVEditorMainWnd::UpdateSupplyIndicators() {}

float OVEditorMainWnd::HandleSupplyChange(bool, float, int, float, int) { return 1.0f; }
