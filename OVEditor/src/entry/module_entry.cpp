// OVEditor's entry. This file is linked into every program that uses the
// library (not archived with the rest), so the framework finds the entry.
#include "app/messages.h"
#include "app/module_entry.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/oveditor_module.h"

namespace {

app::LibraryModule g_library;

BOOL OVEditorEntry(DWORD reason) {
    if (reason == app::kProcessAttach) return g_library.Attach(oveditor::kModuleName, [] {
        oveditor::RegisterMessages();
        OVEditorLoadLanguageDLL(OrviaSettings()->LanguagePrefix());
    });
    if (reason == app::kProcessDetach) g_library.Detach();
    return TRUE;
}

}  // namespace

// Above OVControls, whose settings it reads.
APP_MODULE_ENTRY(OVEditor, 20, &OVEditorEntry)

UINT oveditor::g_uThreadMessage = 0;
UINT oveditor::g_uSendCharMessage = 0;
UINT oveditor::g_uIMEVisibilityMessage = 0;
UINT oveditor::g_uUpdateFontProgressMessage = 0;

void oveditor::RegisterMessages() {
    g_uThreadMessage = RegisterWindowMessage(u"OVEditorMainWndThreadMsg");
    g_uSendCharMessage = RegisterWindowMessage(u"OrviaSendCharCommand");
    g_uIMEVisibilityMessage = RegisterWindowMessage(u"OrviaIMEVisibilityChange");
    g_uUpdateFontProgressMessage = RegisterWindowMessage(u"OrviaUpdateFontProgressCommand");
}

HINSTANCE oveditor::LanguageLibrary() { return g_library.languageLibrary; }

BOOL OVEditorLoadLanguageDLL(const CString& prefix) {
    return HostCore::LoadLanguageDll(prefix, CString(u"OVEditor.dll"), g_library.languageLibrary);
}
