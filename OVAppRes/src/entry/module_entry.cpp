// OVAppRes' entry. This file is linked into every program that uses the
// library (not archived with the rest), so the framework finds the entry.
#include "app/module_entry.h"
#include "hostlayer/host_core.h"
#include "ovappres/ov_app_res_module.h"
#include "ovcontrols/ov_settings.h"

namespace {

app::LibraryModule g_library;

BOOL OVAppResEntry(DWORD reason) {
    if (reason == app::kProcessAttach) return g_library.Attach(ovappres::kModuleName, [] {
        OVAppResLoadLanguageDLL(OrviaSettings()->LanguagePrefix());
    });
    if (reason == app::kProcessDetach) g_library.Detach();
    return TRUE;
}

}  // namespace

// Above the control library (10) and the editor framework it stands on.
APP_MODULE_ENTRY(OVAppRes, 30, &OVAppResEntry)

HINSTANCE ovappres::LanguageLibrary() { return g_library.languageLibrary; }

void OVAppResLoadLanguageDLL(const CString& prefix) {
    HostCore::LoadLanguageDll(prefix, CString(u"OVAppRes.dll"), g_library.languageLibrary);
}
