// OVDialogs' entry. This file is linked into every program that uses the
// library (not archived with the rest), so the framework finds the entry.
#include "app/module_entry.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/ov_dialogs_module.h"

namespace {

app::LibraryModule g_library;

BOOL OVDialogsEntry(DWORD reason) {
    if (reason == app::kProcessAttach) return g_library.Attach(ovdialogs::kModuleName, [] {
        OVDialogsLoadLanguageDLL(OrviaSettings()->LanguagePrefix());
    });
    if (reason == app::kProcessDetach) g_library.Detach();
    return TRUE;
}

}  // namespace

// Above the control library (10) and the editor framework it stands on.
APP_MODULE_ENTRY(OVDialogs, 30, &OVDialogsEntry)

HINSTANCE ovdialogs::LanguageLibrary() { return g_library.languageLibrary; }

void OVDialogsLoadLanguageDLL(const CString& prefix) {
    HostCore::LoadLanguageDll(prefix, CString(u"OVDialogs.dll"), g_library.languageLibrary);
}
