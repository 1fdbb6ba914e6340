// OVControls' entry. This file is linked into every program that uses the
// library (not archived with the rest), so the framework finds the entry.
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_controls_module.h"
#include "ov_look.h"

namespace {

AFX_EXTENSION_MODULE g_module;
HINSTANCE g_languageLibrary = nullptr;

BOOL OVControlsEntry(DWORD reason) {
    if (reason == app::kProcessAttach) {
        if (!AfxInitExtensionModule(g_module, app::Modules().OpenExtension(ovcontrols::kModuleName))) return FALSE;
        // Asking for the prefix makes the settings and the system settings.
        OVControlsLoadLanguageDLL(ovcontrols::look::LanguagePrefix());
        new CDynLinkLibrary(g_module);
    } else if (reason == app::kProcessDetach) {
        if (g_languageLibrary) FreeLibrary(g_languageLibrary);
        g_languageLibrary = nullptr;
        AfxTermExtensionModule(g_module);
    }
    return TRUE;
}

}  // namespace

APP_MODULE_ENTRY(OVControls, 10, &OVControlsEntry)

HINSTANCE ovcontrols::LanguageLibrary() { return g_languageLibrary; }

BOOL OVControlsLoadLanguageDLL(const CString& prefix) {
    return HostCore::LoadLanguageDll(prefix, CString(u"OVControls.dll"), g_languageLibrary);
}
