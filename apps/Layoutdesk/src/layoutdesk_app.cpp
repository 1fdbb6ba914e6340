/*
 * Runs the label editor as a modal dialog and ends the program once it closes. InitInstance links
 * the shipped files into the folders the settings name and loads the language library before it
 * makes the dialog, then frees the library and the printer object after the dialog is gone.
 */
#include "layoutdesk/layoutdesk_app.h"

#include <filesystem>

#include "app/module_chain.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/host_core.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovcontrols/ov_settings.h"

CLayoutdeskApp::CLayoutdeskApp() : CWinApp(u"Layoutdesk"), wait_(std::make_unique<CWaitCursor>()) {}

CLayoutdeskApp::~CLayoutdeskApp() { FreeLanguageLibrary(); }

CLayoutdeskApp* CLayoutdeskApp::Running() { return dynamic_cast<CLayoutdeskApp*>(AfxGetApp()); }

bool CLayoutdeskApp::InstallShippedLabelTypes() {
    const std::filesystem::path target = hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder);
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    return app::LinkFolders(app::ShippedResourceRoot().parent_path() / "Applications", target);
}

bool CLayoutdeskApp::InstallShippedProgramData() {
    return app::LinkFolders(app::ShippedResourceRoot().parent_path() / "ProgramFolder",
                            hostlayer::HostFileOf(OrviaSettings()->ProgramFolder));
}

void CLayoutdeskApp::LoadLanguageLibrary(const CString& prefix) {
    HostCore::LoadLanguageDll(prefix, u"Layoutdesk.dll", languageLibrary_);
}

// Called at the end of InitInstance and again by the destructor; the handle set to null makes the
// second call do nothing.
void CLayoutdeskApp::FreeLanguageLibrary() {
    if (languageLibrary_) FreeLibrary(languageLibrary_);
    languageLibrary_ = nullptr;
}

BOOL CLayoutdeskApp::InitInstance() {
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    app::Modules().AddProgram("Layoutdesk");
    InstallShippedLabelTypes();
    InstallShippedProgramData();
    LoadLanguageLibrary(OrviaSettings()->LanguagePrefix());
    {
        CLayoutdeskDlg dlg;
        m_pMainWnd = &dlg;
        wait_.reset();
        dlg.DoModal();
        // The dialog is local to this block, so the pointer is cleared before it would dangle.
        m_pMainWnd = nullptr;
    }
    FreeLanguageLibrary();
    CEPrinter::Destroy();
    // FALSE ends the program without MFC's main message loop; DoModal has already run its own.
    return FALSE;
}
