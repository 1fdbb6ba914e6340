#include "oveditor/ov_editor_main_wnd.h"

#include <vector>

#include "app/cwin_app.h"
#include "app/system_calls.h"
#include "app/window_api.h"
#include "hostlayer/ce_file.h"
#include "hostlayer/host_core.h"
#include "jobgate/vserver_interface.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/ov_support.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/online_dlg.h"
#include "oveditor/ov_ch_dict.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/popup_chinese_ime.h"
#include "oveditor/oveditor_module.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"

namespace {

// The label model keeps its settings under the system set-up key.
const char16_t kLabelModelRegistryKey[] = u"Software\\QNT\\SysSetup\\";

// The print preview panel of the controls container.
constexpr int kPrintPreviewPanelId = 9368;

// The library's help topics: title and text string ids.
constexpr int kHelpHeaders[] = {9228, 9256, 9258, 9260, 9262, 9264, 9266, 9268, 9275, 9280, 9284, 9308};
constexpr int kHelpBodies[] = {9229, 9257, 9259, 9261, 9263, 9265, 9267, 9269, 9276, 9281, 9285, 9309};
static_assert(std::size(kHelpHeaders) == std::size(kHelpBodies));

// Deletes a screen part and clears its pointer.
template <typename Part>
void DeletePart(Part*& part) {
    if (!part) return;
    if (part->m_hWnd) part->DestroyWindow();
    delete part;
    part = nullptr;
}

// Makes a panel-like part as a child of the main window from its template,
// shown.
template <typename Part>
Part* MakePart(Part* part, UINT templateId, CWnd* parent) {
    part->Create(templateId, parent);
    part->Visible(true);
    return part;
}

// What a piece of the person's input is to the label's undo steps: a
// press or a commanding key starts an action, typing goes on with the
// typing before it, and the rest (moves, releases, Shift, a timer) carries
// on the action under way.
renderbase::Document::Action ActionOf(const MSG& msg) {
    using Action = renderbase::Document::Action;
    switch (msg.message) {
        case WM_LBUTTONDOWN: return Action::kNew;
        case WM_CHAR: return Action::kTyping;
        case WM_KEYDOWN:
            if (msg.wParam == VK_SHIFT || msg.wParam == VK_CAPITAL) return Action::kContinue;
            return app::TypesACharacter(msg) ? Action::kTyping : Action::kNew;
        default: return Action::kContinue;
    }
}

renderbase::Document* LabelDocument(OVEditorMainWnd& main) {
    RBControl* view = main.Renderbase();
    VInterface* model = view ? view->GetVInterface() : nullptr;
    return model ? &model->Doc() : nullptr;
}

// Each piece of input and each timer an action on the label model of the
// main window, so that what it changes undoes as one step.
class ActionMarks final : public app::ActionWatcher {
public:
    explicit ActionMarks(OVEditorMainWnd& main) : main_(main) {}

    void ActionBegins(const MSG& msg) override { marks_.push_back(std::make_unique<Mark>(main_, ActionOf(msg))); }
    void ActionEnds() override { marks_.pop_back(); }

private:
    using Mark = OVEditorMainWnd::LabelAction;
    OVEditorMainWnd& main_;
    std::vector<std::unique_ptr<Mark>> marks_;
};

}  // namespace

IMPLEMENT_DYNAMIC(OVEditorMainWnd, OVMainWnd)

BEGIN_MESSAGE_MAP(OVEditorMainWnd, OVMainWnd)
ON_REGISTERED_MESSAGE(oveditor::g_uThreadMessage, &OVEditorMainWnd::OnThreadMsg)
ON_REGISTERED_MESSAGE(oveditor::g_uSendCharMessage, &OVEditorMainWnd::OnSendCharMessage)
ON_REGISTERED_MESSAGE(oveditor::g_uIMEVisibilityMessage, &OVEditorMainWnd::OnIMEVisiblityChange)
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

OVEditorMainWnd::OVEditorMainWnd(UINT dialogId)
    : OVMainWnd(dialogId),
      m_pWaitCursor(std::make_unique<CWaitCursor>()),
      m_sHostDataFile(OrviaSettings()->HardDiskFolder + u"\\qpxdata.prn") {}

OVEditorMainWnd::~OVEditorMainWnd() = default;

BOOL OVEditorMainWnd::OnInitDialog() {
    OVSettings* settings = OrviaSettings();
    LoadLanguageDlls(settings->LanguagePrefix());
    OVMainWnd::OnInitDialog();

    for (const CString& folder : {settings->BootUpgradeFolder, settings->SafeUpgradeFolder, settings->AppUpgradeFolder})
        if (DirExists(folder)) CCeFileFind::DeleteDirectory(folder);

    if (!AlignmentSettingsExist()) DoAlignment();
    BackColor(settings->Theme.MainWndBackColor);
    SetSystemLocale();
    InitializeImportedFonts(false);

    CreateContainerControls();
    m_pLabelArea = MakePart(new OVContainerLabel(OVContainerLabel::kTemplateId, this, 0),
                            OVContainerLabel::kTemplateId, this);
    CreateMenuBar();
    CreatePanelTools();
    m_pStatusBar = MakePart(new OVStatusBar(this), OVStatusBar::kTemplateId, this);

    DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, false);
    DoLifetimeChecks();
    InitAccelerators();

    if (VInterface* model = GetEditorVInterface()) {
        model->SetRegistryKeyName(kLabelModelRegistryKey);
        RBSupport::SetDefaultOrviaPreferences();
        model->InitializePreference();
        RBSupport::InitializeDefaultTextSettings();
    }
    m_LanguageInfo.LoadIniFile(settings->LanguageListFile);
    ShowCursor(settings->PointerFlag ? TRUE : FALSE);
    m_pLabelArea->ResetZoomScrollPositions();
    StartPrintServer();
    if (HostCore::IMEIsSupported()) {
        // The pinyin dictionary ships beside the programs; without it the
        // input would offer no candidates.
        OVCHDict::InstallShippedDictionary();
        OVCHDict::InitializeChDict(settings->ProgramFolder);
    }

    m_pActionMarks = std::make_unique<ActionMarks>(*this);
    m_pWaitCursor.reset();
    return TRUE;
}

OVEditorMainWnd::LabelAction::LabelAction(OVEditorMainWnd& main, renderbase::Document::Action kind)
    : main_(main), document_(LabelDocument(main)) {
    if (document_) document_->BeginAction(kind);
}

OVEditorMainWnd::LabelAction::~LabelAction() {
    // A label model made anew meanwhile heard no beginning.
    if (!document_ || document_ != LabelDocument(main_)) return;
    // The steps are as they stay once the outermost action has ended: a
    // refresh inside it may have read a step that its end dropped.
    if (document_->EndAction() && main_.m_pToolPanel) main_.m_pToolPanel->UpdateUndo();
}

OVEditorMainWnd::LabelAction OVEditorMainWnd::CarryOnLastAction() {
    return LabelAction(*this, renderbase::Document::Action::kContinue);
}

// --- screen parts ---

void OVEditorMainWnd::CreateMenuBar() {
    DeletePart(m_pMenuBar);
    m_pMenuBar = MakePart(new OVMenuBar(this), OVMenuBar::kTemplateId, this);
    for (OVThreeStateButton* button :
         {&m_pMenuBar->MenuButton(), &m_pMenuBar->PrintButton(), &m_pMenuBar->HomeButton()})
        button->ButtonDownHandler(&OVEditorMainWnd::MenuBtnHandler, this);
}

void OVEditorMainWnd::CreatePanelTools() {
    DeletePart(m_pToolPanel);
    m_pToolPanel = MakePart(new OVPanelTools(OVPanelTools::kTemplateId, this, 0), OVPanelTools::kTemplateId, this);
}

void OVEditorMainWnd::CreateContainerControls() {
    DeletePart(m_pControls);
    m_pControls = MakePart(new OVContainerControls(OVContainerControls::kTemplateId, this, 0),
                           OVContainerControls::kTemplateId, this);
}

void OVEditorMainWnd::MenuBtnHandler(CEThreeStateButton* button, void* user) {
    auto* main = static_cast<OVEditorMainWnd*>(user);
    if (!main || !main->m_pMenuBar || !button) return;
    OVMenuBar* bar = main->m_pMenuBar;
    if (button == &bar->MenuButton())
        main->DoMenuButton();
    else if (button == &bar->PrintButton())
        main->DoPrintButton();
    else if (button == &bar->HomeButton())
        main->DoHomeButton(0, 0);
    else
        return;
    main->UpdateControls(false);
}

void OVEditorMainWnd::UpdateControls(bool) {
    if (m_bDisableControlUpdating) return;
    if (m_pControls) m_pControls->UpdateControls(false);
    if (m_pToolPanel) m_pToolPanel->UpdateControls(false);
    if (m_pLabelArea) m_pLabelArea->UpdateControls(false);
    if (m_pMenuBar) m_pMenuBar->UpdateControls(false);
    if (m_pStatusBar) m_pStatusBar->UpdateControls(false);
}

RBControl* OVEditorMainWnd::Renderbase() { return m_pLabelArea ? m_pLabelArea->Renderbase() : nullptr; }

void OVEditorMainWnd::ZoomScrollVisible(bool visible) {
    if (m_pLabelArea) m_pLabelArea->ZoomScrollVisible(visible);
}

void OVEditorMainWnd::SecretLanguageStringCallback() {
    if (auto* main = dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd())) main->DoSecretLanguageStringCallback();
}

void OVEditorMainWnd::DoPrintPreview() { SwitchToPanel(kPrintPreviewPanelId); }

// --- flags ---

void OVEditorMainWnd::DoingPrintPreview(bool doing) {
    m_bDoingPrintPreview = doing;
    UpdateControls(false);
}

bool OVEditorMainWnd::EnableControlPanelSwitchingOnSelection(bool enable) {
    const bool previous = m_bEnableControlPanelSwitching;
    m_bEnableControlPanelSwitching = enable;
    return previous;
}

void OVEditorMainWnd::UpdatePreview() {
    if (!m_bDoingPrintPreview || !m_pLabelArea) return;
    if (OVPanelLabel* panel = m_pLabelArea->LabelPanel()) panel->UpdatePreview();
}

bool OVEditorMainWnd::DoingNextObject() {
    if (m_bTemplateIsDone || !m_bCurLabelIsFromTemplate) return false;
    VInterface* model = GetEditorVInterface();
    return model && model->LabelHasUndefinedObjects();
}

bool OVEditorMainWnd::LabelHasData() { return !OnHomePage() && OVMainWnd::LabelHasData(); }

void OVEditorMainWnd::UpdatePrinterDataFromFirmwareToRegistry(bool updateOrientation, bool statusFlag) {
    OVSupport::UpdatePrinterDataFromFirmwareToRegistry(updateOrientation, statusFlag);
}

// --- messages ---

void OVEditorMainWnd::PostThreadMessageW(UINT code) { PostMessage(oveditor::g_uThreadMessage, code, 0); }

UINT OVEditorMainWnd::SendCharMessage() { return oveditor::g_uSendCharMessage; }

UINT OVEditorMainWnd::IMEVisiblityChangeMessage() { return oveditor::g_uIMEVisibilityMessage; }

// --- help ---

void OVEditorMainWnd::AddHelpToArrays(const int* headerIds, const int* bodyIds, int count, CArray<int>& headers,
                                      CStringArray& headerTexts, CArray<int>& bodies) {
    for (int i = 0; i < count; ++i) {
        headers.Add(headerIds[i]);
        CString text;
        text.LoadString(headerIds[i]);
        headerTexts.Add(text);
        bodies.Add(bodyIds[i]);
    }
}

void OVEditorMainWnd::GetHelpArrays(CArray<int>& headers, CArray<int>& bodies, CStringArray& headerTexts) {
    AddHelpToArrays(kHelpHeaders, kHelpBodies, int(std::size(kHelpHeaders)), headers, headerTexts, bodies);
}

// --- pure operations with a body ---

void OVEditorMainWnd::DoPrintButton() {}

void OVEditorMainWnd::DoHomeButton(int, int) {}

// --- activation and teardown ---

void OVEditorMainWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    OVMainWnd::OnActivate(state, other, minimized);
    if (m_hWnd) {
        VInterface* model = GetEditorVInterface();
        if (model && model->GetView()) model->ResetFocus();
    }
    CEControl::PostResetFocusToTopmostDialog();
}

// A closed window ends the program as its own end would: the label's save
// question first, and nothing ends when it is cancelled.
void OVEditorMainWnd::OnClose() {
    if (AskToSaveChanges(nullptr, true)) PostQuitMessage(0);
}

void OVEditorMainWnd::OnDestroy() {
    m_pActionMarks.reset();
    // A host's job may still print as the editor ends: its dialog goes with it.
    m_pHostJobPoster.reset();
    DeletePart(m_pOnLineDlg);
    ReleaseImportedFonts();
    OVMainWnd::OnDestroy();
    DeletePart(m_pControls);
    DeletePart(m_pMenuBar);
    DeletePart(m_pStatusBar);
    DeletePart(m_pToolPanel);
    DeletePart(m_pLabelArea);
    DeletePart(m_pChineseIME);
}

// --- the label model of the running editor ---

VInterface* GetEditorVInterface() {
    CWinThread* thread = AfxGetThread();
    auto* main = thread ? dynamic_cast<OVEditorMainWnd*>(thread->GetMainWnd()) : nullptr;
    RBControl* view = main ? main->Renderbase() : nullptr;
    return view ? view->GetVInterface() : nullptr;
}
