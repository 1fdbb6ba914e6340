#pragma once
// PipeMarkerApp: what both pipe-marker programs' application objects do
// alike. It loads the program's language texts and runs its main window
// until it closes. Once the main window's label model exists it settles the
// document type from the command line, answers the label model's
// questions, and has the program's wizard run one step at a time from the
// main window's queue. It handles the commands of the panel and the editor
// screen: edit the marker's data (32778), print the marker as one job
// (32782) and start a new marker (the framework's new-file command); and
// the marker documents' save question, save, open and delete.
//
// A program derives from it, names what tells it apart in a
// PipeMarkerProgram and brings its main window, norms and wizard:
//
//   CDuctlabelApp::CDuctlabelApp() : PipeMarkerApp(kDuctProgram) {}
//   std::unique_ptr<OVEditorMainWnd> MakeMainWindow() override;
//   void ReadNorms(VInterface& model) override;
//   void StartWizard(VInterface& model, pipemarker::WizardHooks hooks) override;
#include <memory>

#include "app/cwin_app.h"
#include "pipe_marker/marker_file.h"
#include "pipe_marker/marker_session.h"
#include "pipe_marker/startup.h"
#include "pipe_marker/wizard_engine.h"

class OVEditorMainWnd;
class VInterface;
class VResInterface;

namespace pipemarker {

// What tells the programs apart in their application object.
struct PipeMarkerProgram {
    const char16_t* name;
    const char* moduleName;
    const char16_t* languageLibrary;
    Variant variant;
    UINT saveChangesTitle;
    // The program sets Caps Lock for the input method before its main
    // window opens and gives the found state back when it has closed.
    bool capsLockAtStart;
    // The label model takes the document type's folder as its application
    // folder.
    bool setsApplicationFolder;
};

class PipeMarkerApp : public CWinApp {
public:
    // Commands of the panel and the editor screen.
    static constexpr UINT kEditMarkerDataCommand = 32778;
    static constexpr UINT kPrintCommand = 32782;
    static constexpr UINT kFileNewCommand = 0xE100;
    // The main window's message that carries a wizard step.
    static constexpr UINT kWizardStepMessage = WM_USER + 2;
    static constexpr UINT kSaveChangesText = 9191;
    static constexpr UINT kLabelFilesNotWrittenText = 301;
    // The print job's folders.
    static constexpr const char16_t* kPrintFolder = u"\\temp_files^%";
    static constexpr const char16_t* kPrintFilesFolder = u"\\temp_files^%\\temp_dir^%";

    ~PipeMarkerApp() override;

    // The running program's application object; null in another program.
    static PipeMarkerApp* Current();

    BOOL InitInstance() override;
    // The program's start once the main window's label model exists.
    void SetupApplication(OVEditorMainWnd& main);
    // The wizard's step, run from the main window's queue.
    virtual void PostWizardStep(int step, int flag);
    virtual void OnWizardStep(int step, int flag) = 0;

    MarkerSession* Session() { return session_.get(); }
    VResInterface* Resources() { return res_.get(); }
    const DocumentSetup& Document() const { return document_; }
    CString DocumentExtension() const { return document_.extension; }
    bool MarkerExists() const { return session_ && !session_->markers.empty(); }
    // What the main window's status bar shows of the marker; nothing unless
    // the program says.
    virtual void ShowLabelStatus() {}

    // --- marker documents ---
    virtual void EditMarkerData() = 0;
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
    // The preferences page; the norm it set becomes the wizard's.
    virtual void ShowPreferences() = 0;

    // --- printing: every label of the marker as one job ---
    void PrintDuctlabel();

protected:
    explicit PipeMarkerApp(const PipeMarkerProgram& program);

    virtual std::unique_ptr<OVEditorMainWnd> MakeMainWindow() = 0;
    // The norm of the label model's settings into the session.
    virtual void ReadNorms(VInterface& model) = 0;
    // The program's pages and wizard, over the session.
    virtual void StartWizard(VInterface& model, WizardHooks hooks) = 0;
    // The wizard ends before the session it works on.
    virtual void EndWizard() = 0;
    virtual void InstallCallbacks();
    OVEditorMainWnd* MainWindow() const { return main_; }

    afx_msg void OnEditMarkerData() { EditMarkerData(); }
    afx_msg void OnPrint() { PrintDuctlabel(); }
    afx_msg void OnFileNew() { NewMarkerCommand(); }
    DECLARE_MESSAGE_MAP()

    const PipeMarkerProgram& program_;
    std::unique_ptr<VResInterface> res_;
    std::unique_ptr<MarkerSession> session_;

private:
    // The label model's and the resource interface's questions.
    static int DataTooLongCallback(int& result);
    static int CommonDialogStringCallback(CString* text, unsigned id);
    static int FontByNameCallback(LOGFONTW& font, BOOL& found, const CString& face);
    static int PreviewMarkerCallback(const CString& path, POSITION label);
    void UpdateMainWindow();

    HINSTANCE language_ = nullptr;
    OVEditorMainWnd* main_ = nullptr;
    DocumentSetup document_;
};

}  // namespace pipemarker
