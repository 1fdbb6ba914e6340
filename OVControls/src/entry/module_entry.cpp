// OVControls' entry. This file is linked into every program that uses the
// library (not archived with the rest), so the framework finds the entry.
#include "app/module_entry.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_controls_module.h"
#include "ov_look.h"

namespace {

app::LibraryModule g_library;

BOOL OVControlsEntry(DWORD reason) {
    if (reason == app::kProcessAttach) return g_library.Attach(ovcontrols::kModuleName, [] {
        // Asking for the prefix makes the settings and the system settings.
        OVControlsLoadLanguageDLL(ovcontrols::look::LanguagePrefix());
    });
    if (reason == app::kProcessDetach) g_library.Detach();
    return TRUE;
}

}  // namespace

APP_MODULE_ENTRY(OVControls, 10, &OVControlsEntry)

HINSTANCE ovcontrols::LanguageLibrary() { return g_library.languageLibrary; }

BOOL OVControlsLoadLanguageDLL(const CString& prefix) {
    return HostCore::LoadLanguageDll(prefix, CString(u"OVControls.dll"), g_library.languageLibrary);
}
