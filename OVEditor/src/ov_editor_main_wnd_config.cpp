// The printer's configuration label.
#include "oveditor/ov_editor_main_wnd.h"

void OVEditorMainWnd::DoConfigurationPrint(bool) {}

CString OVEditorMainWnd::GenerateConfigLabelText() { return CString(); }
