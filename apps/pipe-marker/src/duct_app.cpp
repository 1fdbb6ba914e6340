// The duct-label pipe-marker program: its start, the label model's
// questions, the wizard's steps and the marker documents' commands.
#include "pipe_marker/duct_app.h"

#include <algorithm>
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
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/popup_print.h"
#include "oveditor/print_offsets.h"
#include "oveditor/rb_support.h"
#include "pipe_marker/command_line.h"
#include "pipe_marker/marker_print.h"
#include "pipe_marker/duct_dlg.h"
#include "pipe_marker/duct_norms.h"
#include "pipe_marker/duct_pages.h"
#include "renderbase/vinterface.h"

using namespace pipemarker;

BEGIN_MESSAGE_MAP(CDuctlabelApp, CWinApp)
    ON_COMMAND(CDuctlabelApp::kEditMarkerDataCommand, &CDuctlabelApp::OnEditMarkerData)
    ON_COMMAND(CDuctlabelApp::kPrintCommand, &CDuctlabelApp::OnPrint)
    ON_COMMAND(CDuctlabelApp::kFileNewCommand, &CDuctlabelApp::OnFileNew)
END_MESSAGE_MAP()

namespace {

constexpr const char16_t* kLanguageLibrary = u"ductlabel.dll";
constexpr int kNewMarkerStep = 18;

CString Loaded(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// A path the file popups show (without its leading backslash) as the
// files take it.
CString DevicePath(const CString& userPath) {
    const CString path = CEFile::UserPathName(userPath);
    return path.IsEmpty() ? path : CString(u"\\") + path;
}

}  // namespace

CDuctlabelApp::CDuctlabelApp() : CWinApp(u"Ductlabel") {}

CDuctlabelApp::~CDuctlabelApp() {
    wizard_.reset();
    res_.reset();
    session_.reset();
    if (language_) FreeLibrary(language_);
}

CDuctlabelApp* CDuctlabelApp::Current() { return dynamic_cast<CDuctlabelApp*>(AfxGetApp()); }

BOOL CDuctlabelApp::InitInstance() {
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    app::Modules().AddProgram("Ductlabel");
    HostCore::LoadLanguageDll(OrviaSettings()->LanguagePrefix(), kLanguageLibrary, language_);
    {
        CDuctlabelDlg main;
        m_pMainWnd = &main;
        main.DoModal();
        m_pMainWnd = nullptr;
        main_ = nullptr;
    }
    wizard_.reset();
    res_.reset();
    session_.reset();
    CEPrinter::Destroy();
    return FALSE;
}

void CDuctlabelApp::SetupApplication(CDuctlabelDlg& main) {
    main_ = &main;
    RBControl* view = main.Renderbase();
    VInterface* model = view ? view->GetVInterface() : nullptr;
    if (!model) return;
    res_ = std::make_unique<VResInterface>(model);
    res_->SetMainWnd(&main);
    session_ = std::make_unique<MarkerSession>(*model, res_.get(), Variant::kDuct);
    session_->normValue = session_->savedNormValue = 0;
    session_->normName = session_->savedNormName = duct::kFirstNormName;
    session_->postStep = [this](int step) { PostWizardStep(step, 0); };
    session_->showMessage = [this](const CString& title, const CString& text, int buttons) {
        return ShowMessage(nullptr, title, text, buttons);
    };
    model->SetupTemplateDirInfo();
    InstallCallbacks();
    if (CDC* dc = main.GetDC()) {
        res_->LoadSystemFonts(dc->GetSafeHdc());
        main.ReleaseDC(dc);
    }
    res_->SetPictureBaseDirectory(session_->pictureFolder);
    model->SetLanguage(OVSettings::GetSystemSettings()->GetSystemLanguage());
    model->SetAppType(u"DUCTLABEL");
    const DuctlabelSettings* norms = model->GetDuctlabelSettings();
    session_->normValue = session_->savedNormValue = norms->GetUSNormValue();
    if (!norms->GetUSNormName().IsEmpty()) session_->normName = session_->savedNormName = norms->GetUSNormName();

    if (!pages_) pages_ = std::make_unique<DuctPagesOnScreen>(*model, *res_);
    WizardHooks hooks;
    hooks.askToSave = [this] { return AskToSaveChanges(nullptr); };
    hooks.openPopup = [this] { PopupOpenFile(false, main_).DoModal(); };
    hooks.exitProgram = [] { std::exit(0); };
    hooks.updateControls = [this] {
        if (main_ && main_->GetSafeHwnd()) main_->UpdateControls(false);
    };
    wizard_ = std::make_unique<DuctWizard>(*session_, *pages_, std::move(hooks));

    VCommandLineInfo info;
    ParseCommandLine(info);
    document_ = ResolveDocumentSetup(info, CString(), OrviaSettings()->ProgramFolder, Variant::kDuct);
    model->SetDocTypePath(document_.docTypePath);
    model->SetDocumentFileInfo(document_.extension, document_.extension, CString());
    ShowLabelStatus();
    if (info.m_nSavedFile) OpenSavedFile(DecodeSavedFile(info.m_sSavedFile));
    CString name(u"Name");
    res_->InternationalizePromptText(name);
    res_->SetAppName(name);
}

void CDuctlabelApp::InstallCallbacks() {
    VInterface& model = session_->model;
    model.m_pDataTooLongCallback = &DataTooLongCallback;
    model.m_pCommonDialogStringCallback = &CommonDialogStringCallback;
    res_->m_pPreviewMarkerCallback = &PreviewMarkerCallback;
    model.m_pFontByNameCallback = &FontByNameCallback;
}

void CDuctlabelApp::PostWizardStep(int step, int flag) {
    if (main_ && main_->GetSafeHwnd()) main_->PostMessage(CDuctlabelDlg::kWizardStepMessage, step, flag);
}

void CDuctlabelApp::OnWizardStep(int step, int) {
    if (wizard_) wizard_->OnWizardStep(step);
}

void CDuctlabelApp::ShowLabelStatus() {
    if (main_ && session_ && main_->StatusBar()) main_->StatusBar()->Text(LabelStatusText(*session_));
}

// --- the label model's questions ---

int CDuctlabelApp::DataTooLongCallback(int& result) {
    CDuctlabelApp* self = Current();
    if (!self || !self->session_) {
        result = 2;
        return 1;
    }
    return self->session_->AnswerDataTooLong(result);
}

int CDuctlabelApp::CommonDialogStringCallback(CString* text, unsigned id) {
    CDuctlabelApp* self = Current();
    return self && self->res_ ? self->res_->GetCommonDialogString(text, id) : 0;
}

int CDuctlabelApp::FontByNameCallback(LOGFONTW& font, BOOL& found, const CString& face) {
    found = 0;
    CDuctlabelApp* self = Current();
    if (self && self->res_) found = FontByName(*self->res_, face, font) ? 1 : 0;
    return 1;
}

int CDuctlabelApp::PreviewMarkerCallback(const CString& path, POSITION label) {
    CDuctlabelApp* self = Current();
    if (!self || !self->session_) return 0;
    MarkerList labels;
    if (ReadMarkerFile(path, Variant::kDuct, labels, true) != ReadResult::kRead) return 0;
    if (!labels.empty()) {
        self->session_->rebuilding = true;
        self->session_->ShowMarkerLabel(labels.front(), label);
        self->session_->rebuilding = false;
    }
    return 1;
}

// --- marker documents ---

int CDuctlabelApp::ShowMessage(CWnd* parent, const CString& title, const CString& text, int buttons) {
    OVErrorMsgDlg dialog(parent, title, text, buttons, OVErrorMsgDlg::eIconWarning);
    return int(dialog.DoModal());
}

void CDuctlabelApp::EditMarkerData() {
    if (wizard_) wizard_->EditMarkerData();
}

void CDuctlabelApp::NewMarkerCommand() {
    OnWizardStep(kNewMarkerStep, 0);
}

bool CDuctlabelApp::AskToSaveChanges(CWnd* parent) {
    // Without a marker there is nothing of the user's to save: the empty
    // label the program starts on counts as modified in the label model.
    if (!MarkerExists() || !session_->model.IsDocumentModified()) return true;
    switch (ShowMessage(parent, Loaded(kSaveChangesTitle), Loaded(kSaveChangesText), OVErrorMsgDlg::kYesNoCancel)) {
        case IDYES: return SaveMarkerAs(parent);
        case IDNO: return true;
        default: return false;
    }
}

void CDuctlabelApp::SaveIfMarkerExists(CWnd* parent) {
    if (!MarkerExists())
        ShowMessage(parent, CString(), Loaded(kNoMarkerText), OVErrorMsgDlg::kOK);
    else
        SaveMarkerAs(parent);
    PostWizardStep(kStepNone, 0);
}

bool CDuctlabelApp::SaveMarkerAs(CWnd* parent) {
    PopupSaveFile popup(parent ? parent : main_);
    bool saved = false;
    // The popup ends with OK also when the label document could not be
    // written; only a written document has a path.
    if (popup.DoModal() == IDOK && !popup.SavedFileFullPath().IsEmpty() && session_)
        saved = session_->SaveDuctlabelFile(DevicePath(popup.SavedFileFullPath()));
    if (main_ && main_->GetSafeHwnd()) main_->UpdateControls(false);
    return saved;
}

void CDuctlabelApp::OpenSavedFile(const CString& markerPath) {
    if (!session_) return;
    session_->OpenSavedFile(markerPath);
    ShowLabelStatus();
}

void CDuctlabelApp::OpenLabel(const CString& labelPath) {
    {
        CWaitCursor wait;
        OpenSavedFile(GetMarkerFileName(DevicePath(labelPath)));
    }
    RBSupport::ZoomAll();
    if (main_ && main_->GetSafeHwnd()) main_->UpdateControls(false);
}

void CDuctlabelApp::DeleteMarkerFiles() {
    PopupDeleteFile popup(main_);
    popup.DeleteHandler(&DeleteMarkerFileCallback, this);
    popup.DoModal();
    PostWizardStep(kStepNone, 0);
}

void CDuctlabelApp::DeleteMarkerFileCallback(const CString& labelPath, void*) {
    const CString markerPath = GetMarkerFileName(DevicePath(labelPath));
    if (!markerPath.IsEmpty()) DeleteFile(markerPath);
}

void CDuctlabelApp::ShowPreferences() {
    if (wizard_) wizard_->Preferences();
}

// --- printing ---

void CDuctlabelApp::PrintDuctlabel() {
    if (!session_) return;
    if (!MarkerExists()) {
        CEPrinter* printer = GetCEPrinterObject();
        if (printer && printer->EnableCancelCurrentPrintJob()) PopupPrint(main_).DoModal();
        return;
    }
    session_->model.InitPrintData();
    session_->model.SetLabelMultiFile(1);
    session_->rebuilding = true;
    CreateDirectory(kPrintFolder, nullptr);
    CreateDirectory(kPrintFilesFolder, nullptr);
    if (!PrintMarkerLabelFiles(*session_, kPrintFilesFolder, main_))
        ShowMessage(nullptr, CString(), Loaded(kLabelFilesNotWrittenText), OVErrorMsgDlg::kOK);
    MarkerSession::DeleteTempFiles(kPrintFilesFolder);
    session_->rebuilding = false;
    PostWizardStep(kStepNone, 0);
}
