#include "layoutdesk/layoutdesk_app.h"

#include <filesystem>

#include "app/module_chain.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/host_core.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovcontrols/ov_settings.h"

CLayoutdeskApp::CLayoutdeskApp() : CWinApp(u"Layoutdesk"), wait_(std::make_unique<CWaitCursor>()) {}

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

HINSTANCE& CLayoutdeskApp::LanguageLibrary() {
    static HINSTANCE library = nullptr;
    return library;
}

BOOL CLayoutdeskApp::InitInstance() {
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    app::Modules().AddProgram("Layoutdesk");
    InstallShippedLabelTypes();
    InstallShippedProgramData();
    HostCore::LoadLanguageDll(OrviaSettings()->LanguagePrefix(), u"Layoutdesk.dll", LanguageLibrary());
    {
        CLayoutdeskDlg dlg;
        m_pMainWnd = &dlg;
        wait_.reset();
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    if (LanguageLibrary()) FreeLibrary(LanguageLibrary());
    LanguageLibrary() = nullptr;
    CEPrinter::Destroy();
    return FALSE;
}
