#pragma once
// CDuctlabelApp: the duct-label pipe-marker program (US, Canadian and
// Australian norms), a pipe-marker application object (PipeMarkerApp) with
// its main window (CDuctlabelDlg), its four norms and its wizard. Its main
// window's status bar shows "Label %d of %d".
//
//   Ductlabel                            the panel: new marker or open
//   Ductlabel FileExt dpm                label documents named *.dpm
//   Ductlabel SavedFile x\Store\L%^4.pmd opens the saved marker "L 4.pmd"
#include <memory>

#include "pipe_marker/duct_wizard.h"
#include "pipe_marker/pipe_marker_app.h"

class CDuctlabelApp : public pipemarker::PipeMarkerApp {
public:
    CDuctlabelApp();
    ~CDuctlabelApp() override;

    // The running program's application object; null in another program.
    static CDuctlabelApp* Current();

    void OnWizardStep(int step, int flag) override;
    // The pages the wizard shows: the program's own unless set before
    // SetupApplication (a test answers for them).
    void Pages(std::unique_ptr<pipemarker::DuctWizardPages> pages) { pages_ = std::move(pages); }
    // "Label %d of %d" into the main window's status bar.
    void ShowLabelStatus() override;
    void EditMarkerData() override;
    void ShowPreferences() override;

protected:
    std::unique_ptr<OVEditorMainWnd> MakeMainWindow() override;
    void ReadNorms(VInterface& model) override;
    void StartWizard(VInterface& model, pipemarker::WizardHooks hooks) override;
    void EndWizard() override { wizard_.reset(); }

private:
    std::unique_ptr<pipemarker::DuctWizardPages> pages_;
    std::unique_ptr<pipemarker::DuctWizard> wizard_;
};
