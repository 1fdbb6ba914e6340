// The European pipe-marker program: its start, the label model's
// questions, the wizard's steps and the marker documents' commands.
#include "pipe_marker/euro_app.h"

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
#include "oveditor/popup_print.h"
#include "oveditor/print_offsets.h"
#include "oveditor/rb_support.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/command_line.h"
#include "pipe_marker/marker_print.h"
#include "pipe_marker/euro_dlg.h"
#include "pipe_marker/euro_pages.h"
#include "renderbase/vinterface.h"

using namespace pipemarker;

BEGIN_MESSAGE_MAP(CEuroDuctlabelApp, CWinApp)
    ON_COMMAND(CEuroDuctlabelApp::kEditMarkerDataCommand, &CEuroDuctlabelApp::OnEditMarkerData)
    ON_COMMAND(CEuroDuctlabelApp::kPrintCommand, &CEuroDuctlabelApp::OnPrint)
    ON_COMMAND(CEuroDuctlabelApp::kFileNewCommand, &CEuroDuctlabelApp::OnFileNew)
END_MESSAGE_MAP()

namespace {

constexpr const char16_t* kLanguageLibrary = u"EuroDuctlabel.dll";
constexpr BYTE kCapsLockScanCode = 0x45;
constexpr int kNewMarkerStep = 18;
constexpr int kPreferencesStep = 10;

CString Loaded(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

bool CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

void PressCapsLock() {
    keybd_event(BYTE(VK_CAPITAL), kCapsLockScanCode, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(BYTE(VK_CAPITAL), kCapsLockScanCode, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

// A path the file popups show (without its leading backslash) as the
// files take it.
CString DevicePath(const CString& userPath) {
    const CString path = CEFile::UserPathName(userPath);
    return path.IsEmpty() ? path : CString(u"\\") + path;
}

}  // namespace

CEuroDuctlabelApp::CEuroDuctlabelApp() : CWinApp(u"EuroDuctlabel") {}

CEuroDuctlabelApp::~CEuroDuctlabelApp() {
    wizard_.reset();
    session_.reset();
    res_.reset();
    if (language_) FreeLibrary(language_);
}

CEuroDuctlabelApp* CEuroDuctlabelApp::Current() { return dynamic_cast<CEuroDuctlabelApp*>(AfxGetApp()); }

BOOL CEuroDuctlabelApp::InitInstance() {
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    app::Modules().AddProgram("EuroDuctlabel");
    HostCore::LoadLanguageDll(OrviaSettings()->LanguagePrefix(), kLanguageLibrary, language_);
    const bool capsLockFound = CapsLockOn();
    if (capsLockFound != !HostCore::IMEIsSupported()) PressCapsLock();
    {
        CEuroDuctlabelDlg main;
        m_pMainWnd = &main;
        main.DoModal();
        m_pMainWnd = nullptr;
        main_ = nullptr;
    }
    if (CapsLockOn() != capsLockFound) PressCapsLock();
    wizard_.reset();
    session_.reset();
    res_.reset();
    CEPrinter::Destroy();
    return FALSE;
}

void CEuroDuctlabelApp::SetupApplication(CEuroDuctlabelDlg& main) {
    main_ = &main;
    RBControl* view = main.Renderbase();
    VInterface* model = view ? view->GetVInterface() : nullptr;
    if (!model) return;
    res_ = std::make_unique<VResInterface>(model);
    res_->SetMainWnd(&main);
    session_ = std::make_unique<MarkerSession>(*model, res_.get(), Variant::kEuro);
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

    // Settings that hold no norm of the list keep DIN 2403.
    DuctlabelSettings* norms = model->GetDuctlabelSettings();
    if (std::find(std::begin(kNormTable), std::end(kNormTable), norms->GetEuroNormValue()) == std::end(kNormTable))
        norms->SetEuroNormValue(kNormDin2403);
    session_->normValue = norms->GetEuroNormValue();
    norms->SetEuroNormName(GetColorNormName(session_->normValue, norms->GetEuroNormName()));
    session_->normName = norms->GetEuroNormName();
    session_->savedNormValue = session_->normValue;
    session_->savedNormName = session_->normName;

    VCommandLineInfo info;
    ParseCommandLine(info);
    document_ = ResolveDocumentSetup(info, main.DocTypeFilePath(), OrviaSettings()->ProgramFolder);
    model->SetApplicationDirectory(document_.applicationFolder);
    model->SetDocTypePath(document_.docTypePath);
    session_->clpMode = document_.clpMode;
    model->SetDocumentFileInfo(document_.extension, document_.extension, CString());

    if (!pages_) pages_ = std::make_unique<EuroWizardPages>(*model, *res_, document_.clpMode);
    WizardHooks hooks;
    hooks.supplyChange = [this] {
        if (main_) main_->DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true);
    };
    hooks.askToSave = [this] { return AskToSaveChanges(nullptr); };
    hooks.openPopup = [this] { PopupOpenFile(false, main_).DoModal(); };
    hooks.exitProgram = [] { std::exit(0); };
    hooks.updateControls = [this] {
        if (main_) main_->UpdateControls(false);
    };
    wizard_ = std::make_unique<WizardEngine>(*session_, *pages_, std::move(hooks));

    if (info.m_nSavedFile) {
        session_->openedFromCommandLine = true;
        session_->OpenSavedFile(DecodeSavedFile(info.m_sSavedFile));
    }
    CString name(u"Name");
    res_->InternationalizePromptText(name);
    res_->SetAppName(name);
}

void CEuroDuctlabelApp::InstallCallbacks() {
    VInterface& model = session_->model;
    model.m_pDataTooLongCallback = &DataTooLongCallback;
    model.m_pCommonDialogStringCallback = &CommonDialogStringCallback;
    model.m_pPictureTextCallback = &PictureTextCallback;
    model.m_pYesNoCallback = &YesNoCallback;
    model.m_pFontByNameCallback = &FontByNameCallback;
    res_->m_pPreviewMarkerCallback = &PreviewMarkerCallback;
}

void CEuroDuctlabelApp::PostWizardStep(int step, int flag) {
    if (main_ && main_->GetSafeHwnd()) main_->PostMessage(CEuroDuctlabelDlg::kWizardStepMessage, step, flag);
}

void CEuroDuctlabelApp::OnWizardStep(int step, int) {
    if (!wizard_) return;
    wizard_->OnWizardStep(step);
    // The start panel follows whether a marker exists.
    if (main_ && main_->GetSafeHwnd()) main_->UpdateControls(false);
}

// --- the label model's questions ---

int CEuroDuctlabelApp::DataTooLongCallback(int& result) {
    CEuroDuctlabelApp* self = Current();
    if (!self || !self->session_) {
        result = 2;
        return 1;
    }
    return self->session_->AnswerDataTooLong(result);
}

int CEuroDuctlabelApp::CommonDialogStringCallback(CString* text, unsigned id) {
    CEuroDuctlabelApp* self = Current();
    return self && self->res_ ? self->res_->GetCommonDialogString(text, id) : 0;
}

int CEuroDuctlabelApp::PictureTextCallback(const CString& section, const CString& key, CString* result) {
    CEuroDuctlabelApp* self = Current();
    if (!self || !self->session_ || !result) return 0;
    *result = GetPictureText(self->session_->model, self->session_->pictureFolder, OrviaSettings()->ProgramFolder,
                             section, key);
    return 1;
}

int CEuroDuctlabelApp::FontByNameCallback(LOGFONTW& font, BOOL& found, const CString& face) {
    found = 0;
    CEuroDuctlabelApp* self = Current();
    if (self && self->res_) found = FontByName(*self->res_, face, font) ? 1 : 0;
    return 1;
}

int CEuroDuctlabelApp::PreviewMarkerCallback(const CString& path, POSITION label) {
    CEuroDuctlabelApp* self = Current();
    if (!self || !self->session_) return 0;
    MarkerList labels;
    if (ReadMarkerFile(path, Variant::kEuro, labels, true) != ReadResult::kRead) return 0;
    if (!labels.empty()) {
        self->session_->rebuilding = true;
        self->session_->ShowMarkerLabel(labels.front(), label);
        self->session_->rebuilding = false;
    }
    return 1;
}

// --- marker documents ---

int CEuroDuctlabelApp::ShowMessage(CWnd* parent, const CString& title, const CString& text, int buttons) {
    OVErrorMsgDlg dialog(parent, title, text, buttons, OVErrorMsgDlg::eIconWarning);
    return int(dialog.DoModal());
}

void CEuroDuctlabelApp::EditMarkerData() {
    if (!session_) return;
    MarkerSession& s = *session_;
    s.replaceCurrentEntry = true;
    s.model.CreateLabel(CString(), 0, 0, 0, 0, 1);
    RBSupport::ZoomAll();
    if (s.markers.empty()) {
        ShowMessage(nullptr, CString(), Loaded(kNoMarkerText), OVErrorMsgDlg::kOK);
        PostWizardStep(kStepNone, 0);
        return;
    }
    s.ResetRecords();
    s.RestoreFromShownEntry();
    s.model.SetModifiedFlag(1);
    PostWizardStep(s.style == kStyleSymbolArrow ? kStepSymbolType : kStepLegend, 0);
}

void CEuroDuctlabelApp::NewMarkerCommand() { OnWizardStep(kNewMarkerStep, 0); }

bool CEuroDuctlabelApp::AskToSaveChanges(CWnd* parent) {
    // Without a marker there is nothing of the user's to save.
    if (!MarkerExists() || !session_->model.IsDocumentModified()) return true;
    switch (ShowMessage(parent, Loaded(kSaveChangesTitle), Loaded(kSaveChangesText), OVErrorMsgDlg::kYesNoCancel)) {
        case IDYES: return SaveMarkerAs(parent);
        case IDNO: return true;
        default: return false;
    }
}

int CEuroDuctlabelApp::SaveIfMarkerExists(CWnd* parent) {
    if (!MarkerExists()) {
        ShowMessage(parent, CString(), Loaded(kNoMarkerText), OVErrorMsgDlg::kOK);
        return kStepNone;
    }
    SaveMarkerAs(parent);
    return kStepNone;
}

bool CEuroDuctlabelApp::SaveMarkerAs(CWnd* parent) {
    PopupSaveFile popup(parent ? parent : main_);
    bool saved = false;
    // The popup ends with OK also when the label document could not be
    // written; only a written document has a path.
    if (popup.DoModal() == IDOK && !popup.SavedFileFullPath().IsEmpty() && session_)
        saved = session_->SaveDuctlabelFile(DevicePath(popup.SavedFileFullPath()));
    if (main_ && main_->GetSafeHwnd()) main_->UpdateControls(false);
    return saved;
}

void CEuroDuctlabelApp::OpenLabel(const CString& labelPath) {
    if (!session_) return;
    {
        CWaitCursor wait;
        session_->OpenSavedFile(GetMarkerFileName(DevicePath(labelPath)));
    }
    RBSupport::ZoomAll();
    if (main_ && main_->GetSafeHwnd()) main_->UpdateControls(false);
}

int CEuroDuctlabelApp::DeleteMarkerFiles() {
    PopupDeleteFile popup(main_);
    popup.DeleteHandler(&DeleteMarkerFileCallback, this);
    popup.DoModal();
    return kStepNone;
}

void CEuroDuctlabelApp::DeleteMarkerFileCallback(const CString& labelPath, void*) {
    const CString markerPath = GetMarkerFileName(DevicePath(labelPath));
    if (!markerPath.IsEmpty()) DeleteFile(markerPath);
}

void CEuroDuctlabelApp::ShowPreferences() {
    if (wizard_) wizard_->ShowPreferences();
}

// --- printing ---

void CEuroDuctlabelApp::PrintDuctlabel() {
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
