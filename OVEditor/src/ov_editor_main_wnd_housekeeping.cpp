// The current label's housekeeping and the maintenance reminders.
#include "oveditor/ov_editor_main_wnd.h"

bool OVEditorMainWnd::DoExportLabel(CWnd*) { return false; }

bool OVEditorMainWnd::AskToSaveChanges(OVDialog*, bool) { return true; }

void OVEditorMainWnd::ClearCurrentLabel() {}

void OVEditorMainWnd::DoLifetimeChecks() {}
