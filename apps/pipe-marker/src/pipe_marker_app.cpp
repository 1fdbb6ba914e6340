// What both pipe-marker programs' application objects do alike: the start,
// the label model's questions and the marker documents' commands.
#include "pipe_marker/pipe_marker_app.h"

#include <cstdlib>

#include "app/cwait_cursor.h"
#include "app/file_calls.h"
#include "app/messages.h"
#include "app/module_chain.h"
#include "hostlayer/ce_file.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/host_core.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "ovcontrols/system_settings.h"
#include "oveditor/file_popups.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_print.h"
#include "oveditor/rb_support.h"
#include "pipe_marker/command_line.h"
#include "pipe_marker/marker_print.h"
#include "pipe_marker/page_texts.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

// Carries a pipe-marker program from start to end. InitInstance shows the main window as a modal
// dialog, so the program is over when that window closes. SetupApplication builds res_ and
// session_ around the window's label model, connects the callbacks and starts the wizard; the
// document and print commands then work on that session. Wizard steps are posted to the main
// window, so they run after the present handler has returned. A window without a label model
// leaves session_ empty, which is why handlers test it.
BEGIN_MESSAGE_MAP(PipeMarkerApp, CWinApp)
    ON_COMMAND(PipeMarkerApp::kEditMarkerDataCommand, &PipeMarkerApp::OnEditMarkerData)
    ON_COMMAND(PipeMarkerApp::kPrintCommand, &PipeMarkerApp::OnPrint)
    ON_COMMAND(PipeMarkerApp::kFileNewCommand, &PipeMarkerApp::OnFileNew)
END_MESSAGE_MAP()

namespace {

constexpr BYTE kCapsLockScanCode = 0x45;

// The low bit of GetKeyState is the lock's toggle state; whether the key is held down is in the
// high bit.
bool CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

void PressCapsLock() {
    // The system needs both the press and the release to see a complete keystroke.
    keybd_event(BYTE(VK_CAPITAL), kCapsLockScanCode, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(BYTE(VK_CAPITAL), kCapsLockScanCode, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

// A path the file popups show (without its leading backslash) as the
// files take it.
CString DevicePath(const CString& userPath) {
    const CString path = CEFile::UserPathName(userPath);
    // An empty path stays empty instead of turning into a lone backslash.
    return path.IsEmpty() ? path : CString(u"\\") + path;
}

}  // namespace

PipeMarkerApp::PipeMarkerApp(const PipeMarkerProgram& program) : CWinApp(program.name), program_(program) {}

PipeMarkerApp::~PipeMarkerApp() {
    // The session was given a pointer to res_, so it goes first; the language library is unloaded
    // after both.
    session_.reset();
    res_.reset();
    if (language_) FreeLibrary(language_);
}

// Gives null if the running application is of another class, so the static callbacks test the
// result.
PipeMarkerApp* PipeMarkerApp::Current() { return dynamic_cast<PipeMarkerApp*>(AfxGetApp()); }

BOOL PipeMarkerApp::InitInstance() {
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    app::Modules().AddProgram(program_.moduleName);
    HostCore::LoadLanguageDll(OrviaSettings()->LanguagePrefix(), program_.languageLibrary, language_);
    const bool capsLockFound = CapsLockOn();
    // The wanted state is on without an IME and off with one. The key is pressed only if the state
    // differs: found off with no IME supported, it is pressed once and the lock is on.
    if (program_.capsLockAtStart && capsLockFound != !HostCore::IMEIsSupported()) PressCapsLock();
    {
        // The inner scope destroys the window before the clean-up below. Both pointers to it are
        // cleared before that, so code that tests main_ cannot reach a window being destroyed.
        std::unique_ptr<OVEditorMainWnd> main = MakeMainWindow();
        m_pMainWnd = main.get();
        main->DoModal();
        m_pMainWnd = nullptr;
        main_ = nullptr;
    }
    // Compares with the state now, not with what was done at the start: if the user has already
    // switched the lock back, it is left alone.
    if (program_.capsLockAtStart && CapsLockOn() != capsLockFound) PressCapsLock();
    EndWizard();
    session_.reset();
    res_.reset();
    CEPrinter::Destroy();
    // FALSE keeps MFC from entering its own message loop; DoModal has already run the window's.
    return FALSE;
}

void PipeMarkerApp::SetupApplication(OVEditorMainWnd& main) {
    main_ = &main;
    RBControl* view = main.Renderbase();
    VInterface* model = view ? view->GetVInterface() : nullptr;
    // Without a label model nothing below is set up, and both session_ and res_ stay empty.
    if (!model) return;
    res_ = std::make_unique<VResInterface>(model);
    res_->SetMainWnd(&main);
    session_ = std::make_unique<MarkerSession>(*model, res_.get(), program_.variant);
    session_->postStep = [this](int step) { PostWizardStep(step, 0); };
    session_->showMessage = [this](const CString& title, const CString& text, int buttons) {
        return ShowMessage(nullptr, title, text, buttons);
    };
    session_->repaint = [this] {
        if (main_ && main_->GetSafeHwnd()) main_->UpdateWindow();
    };
    model->SetupTemplateDirInfo();
    InstallCallbacks();
    if (CDC* dc = main.GetDC()) {
        res_->LoadSystemFonts(dc->GetSafeHdc());
        // A context from GetDC must be given back to the same window; it is needed only while the
        // fonts are loaded.
        main.ReleaseDC(dc);
    }
    res_->SetPictureBaseDirectory(session_->pictureFolder);
    model->SetLanguage(OVSettings::GetSystemSettings()->GetSystemLanguage());
    model->SetAppType(u"DUCTLABEL");
    ReadNorms(*model);

    VCommandLineInfo info;
    ParseCommandLine(info);
    // The command line, the window's document type and the program folder together settle the
    // document set-up. The model and the session receive it before the wizard starts.
    document_ = ResolveDocumentSetup(info, main.DocTypeFilePath(), OrviaSettings()->ProgramFolder, program_.variant);
    if (program_.setsApplicationFolder) model->SetApplicationDirectory(document_.applicationFolder);
    model->SetDocTypePath(document_.docTypePath);
    session_->clpMode = document_.clpMode;
    model->SetDocumentFileInfo(document_.extension, document_.extension, CString());

    WizardHooks hooks;
    hooks.askToSave = [this] { return AskToSaveChanges(nullptr); };
    hooks.openPopup = [this] { PopupOpenFile(false, main_).DoModal(); };
    hooks.exitProgram = [] { std::exit(0); };
    hooks.updateControls = [this] { UpdateMainWindow(); };
    StartWizard(*model, std::move(hooks));

    ShowLabelStatus();
    // A file named on the command line is opened only now, when session, callbacks and wizard are
    // all in place.
    if (info.m_nSavedFile) {
        session_->openedFromCommandLine = true;
        OpenSavedFile(DecodeSavedFile(info.m_sSavedFile));
    }
    CString name(u"Name");
    res_->InternationalizePromptText(name);
    res_->SetAppName(name);
}

void PipeMarkerApp::InstallCallbacks() {
    VInterface& model = session_->model;
    // These are static functions without an object of their own; each finds the application
    // through Current().
    model.m_pDataTooLongCallback = &DataTooLongCallback;
    model.m_pCommonDialogStringCallback = &CommonDialogStringCallback;
    model.m_pFontByNameCallback = &FontByNameCallback;
    res_->m_pPreviewMarkerCallback = &PreviewMarkerCallback;
}

void PipeMarkerApp::PostWizardStep(int step, int flag) {
    // Posting returns at once, and the step runs later from the message loop. Without a window the
    // step is dropped.
    if (main_ && main_->GetSafeHwnd()) main_->PostMessage(kWizardStepMessage, step, flag);
}

void PipeMarkerApp::UpdateMainWindow() {
    if (main_ && main_->GetSafeHwnd()) main_->UpdateControls(false);
}

// --- the label model's questions ---

int PipeMarkerApp::DataTooLongCallback(int& result) {
    PipeMarkerApp* self = Current();
    if (!self || !self->session_) {
        result = 2;
        return 1;
    }
    return self->session_->AnswerDataTooLong(result);
}

int PipeMarkerApp::CommonDialogStringCallback(CString* text, unsigned id) {
    PipeMarkerApp* self = Current();
    return self && self->res_ ? self->res_->GetCommonDialogString(text, id) : 0;
}

int PipeMarkerApp::FontByNameCallback(LOGFONTW& font, BOOL& found, const CString& face) {
    // Cleared first, because the return value is 1 in every case and only this flag tells whether
    // a font was found.
    found = 0;
    PipeMarkerApp* self = Current();
    if (self && self->res_) found = FontByName(*self->res_, face, font) ? 1 : 0;
    return 1;
}

int PipeMarkerApp::PreviewMarkerCallback(const CString& path, POSITION label) {
    PipeMarkerApp* self = Current();
    if (!self || !self->session_) return 0;
    MarkerList labels;
    if (LoadDuctlabelFile(path, self->program_.variant, labels, true) != ReadResult::kRead) return 0;
    // Only the file's first marker is shown. A file that was read but holds no markers still
    // returns 1, with nothing drawn.
    if (!labels.empty()) {
        self->session_->rebuilding = true;
        self->session_->ShowMarkerLabel(labels.front(), label);
        self->session_->rebuilding = false;
    }
    return 1;
}

// --- marker documents ---

int PipeMarkerApp::ShowMessage(CWnd* parent, const CString& title, const CString& text, int buttons) {
    OVErrorMsgDlg dialog(parent, title, text, buttons, OVErrorMsgDlg::eIconWarning);
    return int(dialog.DoModal());
}

void PipeMarkerApp::NewMarkerCommand() { OnWizardStep(kStepNewMarker, 0); }

bool PipeMarkerApp::AskToSaveChanges(CWnd* parent) {
    // Without a marker there is nothing of the user's to save: the empty
    // label the program starts on counts as modified in the label model.
    if (!MarkerExists() || !session_->model.IsDocumentModified()) return true;
    // True means the caller may go on. Yes counts only if the marker was really saved, so
    // cancelling the save popup stops the caller just as Cancel does here.
    switch (ShowMessage(parent, LoadedText(program_.saveChangesTitle), LoadedText(kSaveChangesText),
                        OVErrorMsgDlg::kYesNoCancel)) {
        case IDYES: return SaveMarkerAs(parent);
        case IDNO: return true;
        default: return false;
    }
}

void PipeMarkerApp::SaveIfMarkerExists(CWnd* parent) {
    if (!MarkerExists())
        ShowMessage(parent, CString(), LoadedText(kNoMarkerText), OVErrorMsgDlg::kOK);
    else
        SaveMarkerAs(parent);
    PostWizardStep(kStepNone, 0);
}

bool PipeMarkerApp::SaveMarkerAs(CWnd* parent) {
    PopupSaveFile popup(parent ? parent : main_);
    bool saved = false;
    // The popup ends with OK also when the label document could not be
    // written; only a written document has a path.
    if (popup.DoModal() == IDOK && !popup.SavedFileFullPath().IsEmpty() && session_)
        saved = session_->SaveDuctlabelFile(DevicePath(popup.SavedFileFullPath()));
    // Done whether or not the marker was saved, since the popup may have written the label
    // document without it.
    UpdateMainWindow();
    return saved;
}

void PipeMarkerApp::OpenSavedFile(const CString& markerPath) {
    if (!session_) return;
    session_->OpenSavedFile(markerPath);
    ShowLabelStatus();
}

void PipeMarkerApp::OpenLabel(const CString& labelPath) {
    if (!session_) return;
    {
        CWaitCursor wait;
        // The user picks a label document, but the marker is in a file of its own, whose name is
        // derived from the label's path.
        OpenSavedFile(GetMarkerFileName(DevicePath(labelPath)));
    }
    RBSupport::ZoomAll();
    UpdateMainWindow();
}

void PipeMarkerApp::DeleteMarkerFiles() {
    PopupDeleteFile popup(main_);
    // The popup hands each label path to the callback, which deletes the marker file belonging to
    // that label so that it is not left behind.
    popup.DeleteHandler(&DeleteMarkerFileCallback, this);
    popup.DoModal();
    PostWizardStep(kStepNone, 0);
}

void PipeMarkerApp::DeleteMarkerFileCallback(const CString& labelPath, void*) {
    const CString markerPath = GetMarkerFileName(DevicePath(labelPath));
    if (!markerPath.IsEmpty()) DeleteFile(markerPath);
}

// --- printing ---

void PipeMarkerApp::PrintDuctlabel() {
    if (!session_) return;
    if (!MarkerExists()) {
        CEPrinter* printer = GetCEPrinterObject();
        // Without a marker there is nothing to print, but the popup still opens if the printer has
        // a job that can be cancelled.
        if (printer && printer->EnableCancelCurrentPrintJob()) PopupPrint(main_).DoModal();
        return;
    }
    // The job builds and saves each label again, which marks the shown one
    // as saved; the marker itself is no more saved after printing than
    // before, so Home and New still offer to save it.
    const BOOL modified = session_->model.IsDocumentModified();
    session_->model.InitPrintData();
    session_->model.SetLabelMultiFile(1);
    session_->rebuilding = true;
    // CreateDirectory fails if the folder is already there, which does no harm here, so the result
    // is not looked at.
    CreateDirectory(kPrintFolder, nullptr);
    CreateDirectory(kPrintFilesFolder, nullptr);
    if (!PrintMarkerLabelFiles(*session_, kPrintFilesFolder, main_))
        ShowMessage(nullptr, CString(), LoadedText(kLabelFilesNotWrittenText), OVErrorMsgDlg::kOK);
    // The label files are temporary and are deleted whether or not the job succeeded, but only
    // once PrintMarkerLabelFiles has returned.
    MarkerSession::DeleteTempFiles(kPrintFilesFolder);
    // Both early returns lie above the point where rebuilding is set, so the flag cannot stay on
    // after this method.
    session_->rebuilding = false;
    session_->model.SetModifiedFlag(modified);
    PostWizardStep(kStepNone, 0);
}

}  // namespace pipemarker
