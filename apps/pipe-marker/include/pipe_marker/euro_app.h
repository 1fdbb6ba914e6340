#pragma once
// CEuroDuctlabelApp: the European pipe-marker program. It loads its
// language texts, sets Caps Lock for the input method and runs the main
// window (CEuroDuctlabelDlg) until it closes. Once the main window's label
// model exists it settles the document type from the command line, answers
// the label model's questions, and runs the wizard one step at a time from
// the main window's queue. It handles the commands of the start panel and
// the editor screen: edit the marker's data (32778), print the marker as
// one job (32782) and start a new marker (the framework's new-file
// command).
//
//   EuroDuctlabel                       the start panel: new marker or open
//   EuroDuctlabel FileExt cpm           labels with CLP signal words
//   EuroDuctlabel SavedFile x\Store\M1.pmd   opens a saved marker
#include <memory>

#include "app/cwin_app.h"
#include "pipe_marker/marker_session.h"
#include "pipe_marker/startup.h"
#include "pipe_marker/wizard_engine.h"

class CEuroDuctlabelDlg;
class VResInterface;

class CEuroDuctlabelApp : public CWinApp {
public:
    // Commands of the start panel and the editor screen.
    static constexpr UINT kEditMarkerDataCommand = 32778;
    static constexpr UINT kPrintCommand = 32782;
    static constexpr UINT kFileNewCommand = 0xE100;
    // Strings.
    static constexpr UINT kSaveChangesTitle = 204;
    static constexpr UINT kSaveChangesText = 9191;
    static constexpr UINT kLabelFilesNotWrittenText = 301;
    // The print job's folders.
    static constexpr const char16_t* kPrintFolder = u"\\temp_files^%";
    static constexpr const char16_t* kPrintFilesFolder = u"\\temp_files^%\\temp_dir^%";

    CEuroDuctlabelApp();
    ~CEuroDuctlabelApp() override;

    // The running program's application object; null in another program.
    static CEuroDuctlabelApp* Current();

    BOOL InitInstance() override;
    // The program's start once the main window's label model exists.
    void SetupApplication(CEuroDuctlabelDlg& main);
    // The wizard's step, run from the main window's queue.
    virtual void PostWizardStep(int step, int flag);
    virtual void OnWizardStep(int step, int flag);

    // The pages the wizard shows: the program's own unless set before
    // SetupApplication (a test answers for them).
    void Pages(std::unique_ptr<pipemarker::WizardPages> pages) { pages_ = std::move(pages); }
    pipemarker::MarkerSession* Session() { return session_.get(); }
    VResInterface* Resources() { return res_.get(); }
    const pipemarker::DocumentSetup& Document() const { return document_; }
    CString DocumentExtension() const { return document_.extension; }
    bool MarkerExists() const { return session_ && !session_->markers.empty(); }

    // --- marker documents ---
    void EditMarkerData();
    void NewMarkerCommand();
    // False when the user refused to go on: Cancel, or Yes without the
    // marker being saved.
    bool AskToSaveChanges(CWnd* parent);
    int SaveIfMarkerExists(CWnd* parent);
    // The save popup; true when the label document and the marker file
    // were both written.
    bool SaveMarkerAs(CWnd* parent);
    // Opens the marker of a label document.
    void OpenLabel(const CString& labelPath);
    int DeleteMarkerFiles();
    static void DeleteMarkerFileCallback(const CString& labelPath, void* app);
    int ShowMessage(CWnd* parent, const CString& title, const CString& text, int buttons);

    // --- printing: every label of the marker as one job ---
    void PrintDuctlabel();
    // The preferences page; the norm it set becomes the wizard's.
    void ShowPreferences();

protected:
    afx_msg void OnEditMarkerData() { EditMarkerData(); }
    afx_msg void OnPrint() { PrintDuctlabel(); }
    afx_msg void OnFileNew() { NewMarkerCommand(); }
    DECLARE_MESSAGE_MAP()

private:
    void InstallCallbacks();
    // The label model's and the resource interface's questions.
    static int DataTooLongCallback(int& result);
    static int CommonDialogStringCallback(CString* text, unsigned id);
    static int PictureTextCallback(const CString& section, const CString& key, CString* result);
    static int FontByNameCallback(LOGFONTW& font, BOOL& found, const CString& face);
    static int YesNoCallback() { return 1; }
    static int PreviewMarkerCallback(const CString& path, POSITION label);

    HINSTANCE language_ = nullptr;
    CEuroDuctlabelDlg* main_ = nullptr;
    pipemarker::DocumentSetup document_;
    std::unique_ptr<VResInterface> res_;
    std::unique_ptr<pipemarker::MarkerSession> session_;
    std::unique_ptr<pipemarker::WizardPages> pages_;
    std::unique_ptr<pipemarker::WizardEngine> wizard_;
};
