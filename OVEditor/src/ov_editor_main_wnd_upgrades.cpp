// Upgrades of the printer's software from removable media.
#include "oveditor/ov_editor_main_wnd.h"

void OVEditorMainWnd::DoExternalUpgrade(OVDialog*) {}

void OVEditorMainWnd::DoPeripheralUpgrade(OVDialog*) {}

void OVEditorMainWnd::CreateUpdateProgramStringsFile() {}
