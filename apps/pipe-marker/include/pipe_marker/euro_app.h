#pragma once
// CEuroDuctlabelApp: the European pipe-marker program, a pipe-marker
// application object (PipeMarkerApp) with its main window
// (CEuroDuctlabelDlg), the European colour norms and the wizard engine. It
// sets Caps Lock for the input method while it runs, and answers the label
// model's picture-text and yes-or-no questions too.
//
//   EuroDuctlabel                       the start panel: new marker or open
//   EuroDuctlabel FileExt cpm           labels with CLP signal words
//   EuroDuctlabel SavedFile x\Store\M1.pmd   opens a saved marker
#include <memory>

#include "pipe_marker/pipe_marker_app.h"
#include "pipe_marker/wizard_engine.h"

class CEuroDuctlabelApp : public pipemarker::PipeMarkerApp {
public:
    CEuroDuctlabelApp();
    ~CEuroDuctlabelApp() override;

    // The running program's application object; null in another program.
    static CEuroDuctlabelApp* Current();

    void OnWizardStep(int step, int flag) override;
    // The pages the wizard shows: the program's own unless set before
    // SetupApplication (a test answers for them).
    void Pages(std::unique_ptr<pipemarker::WizardPages> pages) { pages_ = std::move(pages); }
    void EditMarkerData() override;
    void ShowPreferences() override;

protected:
    std::unique_ptr<OVEditorMainWnd> MakeMainWindow() override;
    void ReadNorms(VInterface& model) override;
    void StartWizard(VInterface& model, pipemarker::WizardHooks hooks) override;
    void EndWizard() override { wizard_.reset(); }
    void InstallCallbacks() override;

private:
    static int PictureTextCallback(const CString& section, const CString& key, CString* result);
    static int YesNoCallback() { return 1; }

    std::unique_ptr<pipemarker::WizardPages> pages_;
    std::unique_ptr<pipemarker::WizardEngine> wizard_;
};
