#pragma once
// CDuctlabelApp: the duct-label pipe-marker program (US, Canadian and
// Australian norms). It loads its language texts and runs the main window
// (CDuctlabelDlg) until it closes. Once the main window's label model
// exists it settles the document type from the command line, answers the
// label model's questions, and runs the wizard one step at a time from the
// main window's queue. It handles the commands of the edit panel and the
// editor screen: edit the marker's data (32778), print the marker as one
// job (32782) and start a new marker (the framework's new-file command).
//
//   Ductlabel                            the panel: new marker or open
//   Ductlabel FileExt dpm                label documents named *.dpm
//   Ductlabel SavedFile x\Store\L%^4.pmd opens the saved marker "L 4.pmd"
#include <memory>

#include "app/cwin_app.h"
#include "pipe_marker/duct_wizard.h"
#include "pipe_marker/marker_session.h"
#include "pipe_marker/startup.h"

class CDuctlabelDlg;
class VResInterface;

class CDuctlabelApp : public CWinApp {
public:
    static constexpr UINT kEditMarkerDataCommand = 32778;
    static constexpr UINT kPrintCommand = 32782;
    static constexpr UINT kFileNewCommand = 0xE100;
    static constexpr UINT kSaveChangesTitle = 181;
    static constexpr UINT kSaveChangesText = 9191;
    static constexpr UINT kLabelFilesNotWrittenText = 301;
    static constexpr const char16_t* kPrintFolder = u"\\temp_files^%";
    static constexpr const char16_t* kPrintFilesFolder = u"\\temp_files^%\\temp_dir^%";

    CDuctlabelApp();
    ~CDuctlabelApp() override;

    // The running program's application object; null in another program.
    static CDuctlabelApp* Current();

    BOOL InitInstance() override;
    // The program's start once the main window's label model exists.
    void SetupApplication(CDuctlabelDlg& main);
    virtual void PostWizardStep(int step, int flag);
    virtual void OnWizardStep(int step, int flag);

    // The pages the wizard shows: the program's own unless set before
    // SetupApplication (a test answers for them).
    void Pages(std::unique_ptr<pipemarker::DuctWizardPages> pages) { pages_ = std::move(pages); }
    pipemarker::MarkerSession* Session() { return session_.get(); }
    const pipemarker::DocumentSetup& Document() const { return document_; }
    bool MarkerExists() const { return session_ && !session_->markers.empty(); }
    // "Label %d of %d" into the main window's status bar.
    void ShowLabelStatus();

    // --- marker documents ---
    void EditMarkerData();
    void NewMarkerCommand();
    // False when the user refused to go on: Cancel, or Yes without the
    // marker being saved.
    bool AskToSaveChanges(CWnd* parent);
    void SaveIfMarkerExists(CWnd* parent);
    // The save popup; true when the label document and the marker file
    // were both written.
    bool SaveMarkerAs(CWnd* parent);
    // Replaces the marker by a marker file's labels and shows the first.
    void OpenSavedFile(const CString& markerPath);
    // Opens the marker of a label document.
    void OpenLabel(const CString& labelPath);
    void DeleteMarkerFiles();
    static void DeleteMarkerFileCallback(const CString& labelPath, void* app);
    int ShowMessage(CWnd* parent, const CString& title, const CString& text, int buttons);
    void ShowPreferences();

    // --- printing: every label of the marker as one job ---
    void PrintDuctlabel();

protected:
    afx_msg void OnEditMarkerData() { EditMarkerData(); }
    afx_msg void OnPrint() { PrintDuctlabel(); }
    afx_msg void OnFileNew() { NewMarkerCommand(); }
    DECLARE_MESSAGE_MAP()

private:
    void InstallCallbacks();
    static int DataTooLongCallback(int& result);
    static int CommonDialogStringCallback(CString* text, unsigned id);
    static int FontByNameCallback(LOGFONTW& font, BOOL& found, const CString& face);
    static int PreviewMarkerCallback(const CString& path, POSITION label);

    HINSTANCE language_ = nullptr;
    CDuctlabelDlg* main_ = nullptr;
    pipemarker::DocumentSetup document_;
    std::unique_ptr<VResInterface> res_;
    std::unique_ptr<pipemarker::MarkerSession> session_;
    std::unique_ptr<pipemarker::DuctWizardPages> pages_;
    std::unique_ptr<pipemarker::DuctWizard> wizard_;
};
