// OVDialogs' entry. This file is linked into every program that uses the
// library (not archived with the rest), so the framework finds the entry.
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/ov_dialogs_module.h"

namespace {

AFX_EXTENSION_MODULE g_module;
HINSTANCE g_languageLibrary = nullptr;

BOOL OVDialogsEntry(DWORD reason) {
    if (reason == app::kProcessAttach) {
        if (!AfxInitExtensionModule(g_module, app::Modules().OpenExtension(ovdialogs::kModuleName))) return FALSE;
        OVDialogsLoadLanguageDLL(OrviaSettings()->LanguagePrefix());
        new CDynLinkLibrary(g_module);
    } else if (reason == app::kProcessDetach) {
        if (g_languageLibrary) FreeLibrary(g_languageLibrary);
        g_languageLibrary = nullptr;
        AfxTermExtensionModule(g_module);
    }
    return TRUE;
}

}  // namespace

// Above the control library (10) and the editor framework it stands on.
APP_MODULE_ENTRY(OVDialogs, 30, &OVDialogsEntry)

HINSTANCE ovdialogs::LanguageLibrary() { return g_languageLibrary; }

void OVDialogsLoadLanguageDLL(const CString& prefix) {
    HostCore::LoadLanguageDll(prefix, CString(u"OVDialogs.dll"), g_languageLibrary);
}
