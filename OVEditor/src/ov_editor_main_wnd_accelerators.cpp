// The main window's keyboard accelerators.
#include "hostlayer/host_core.h"
#include "oveditor/ov_editor_main_wnd.h"

// Records whether the host supports an input method; the comparison turns its BOOL into a bool.
void OVEditorMainWnd::InitAccelerators() { m_bIMEEnabled = HostCore::IMEIsSupported() != FALSE; }

void OVEditorMainWnd::ReloadAccelerators() {}

void OVEditorMainWnd::DoSaveAccel() {}

void OVEditorMainWnd::DoOpenAccel() {}
