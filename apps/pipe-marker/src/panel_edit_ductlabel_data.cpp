// The European program's start panel.
#include "pipe_marker/panel_edit_ductlabel_data.h"

#include "app/cdata_exchange.h"
#include "ovcontrols/doc_type_file.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/rb_support.h"
#include "pipe_marker/euro_app.h"
#include "pipe_marker/euro_dlg.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PanelEditDuctlabelData, OVNavPanel)

namespace {

constexpr int kButtonTextOffset = 62;
constexpr int kMoveDown = 6;
constexpr int kTitleMargin = 40;
constexpr UINT kNewFileImages[] = {5081, 5082, 5083};
constexpr UINT kOpenImages[] = {5084, 5085, 5086};

CEuroDuctlabelDlg* MainWindow() { return dynamic_cast<CEuroDuctlabelDlg*>(AfxGetMainWnd()); }

// The translated name of the label model's document type; empty without one.
CString GetDocTypeName() {
    VInterface* model = GetEditorVInterface();
    const CString path = model ? model->GetDocTypePath() : CString();
    if (path.IsEmpty()) return CString();
    CDocTypeFile docType(path);
    return docType.TranslatedStringOrEmpty(u"Name");
}

void MoveDown(CEControl& control, int by) {
    CRect bounds = control.Bounds();
    bounds.OffsetRect(0, by);
    control.Bounds(bounds);
}

}  // namespace

PanelEditDuctlabelData::PanelEditDuctlabelData(CEDialog* container) : OVNavPanel(kTemplateId, container, 0) {}

void PanelEditDuctlabelData::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kEditId, edit_);
    DDX_Control(dx, kNewFileId, newFile_);
    DDX_Control(dx, kOpenId, open_);
}

BOOL PanelEditDuctlabelData::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    NavButtonVisibility(false, false, false);

    CRect panel;
    GetClientRect(&panel);
    title_.Width(panel.Width() - kTitleMargin);
    newFile_.Size(open_.Width(), open_.Height());
    for (CEControl* button : {static_cast<CEControl*>(&edit_), static_cast<CEControl*>(&newFile_),
                              static_cast<CEControl*>(&open_)})
        MoveDown(*button, kMoveDown);

    if (CEuroDuctlabelDlg* main = MainWindow()) {
        edit_.ImageNormal(main->GetAppFilePath(u"button_normal.jpg"));
        edit_.ImageDown(main->GetAppFilePath(u"button_down.jpg"));
        edit_.ImageDisabled(main->GetAppFilePath(u"button_disabled.jpg"));
    }
    newFile_.ImageNormal(kNewFileImages[0]);
    newFile_.ImageDown(kNewFileImages[1]);
    newFile_.ImageDisabled(kNewFileImages[2]);
    open_.ImageNormal(kOpenImages[0]);
    open_.ImageDown(kOpenImages[1]);
    open_.ImageDisabled(kOpenImages[2]);
    for (OVThreeStateButton* button : {&edit_, &newFile_, &open_}) {
        button->ButtonDownHandler(&BtnHandler, this);
        button->TextAlignment(CEControl::ALIGN_BOTTOM, kButtonTextOffset);
    }

    if (const CString name = GetDocTypeName(); !name.IsEmpty()) title_.Text(name);
    UpdateControls(false);
    RBSupport::ZoomAll();
    return TRUE;
}

void PanelEditDuctlabelData::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    if (!GetSafeHwnd()) return;
    const CEuroDuctlabelApp* app = CEuroDuctlabelApp::Current();
    const bool marker = app && app->MarkerExists();
    const int header = marker ? CEuroDuctlabelDlg::kEditingHeader : CEuroDuctlabelDlg::kStartingHeader;
    const int body = marker ? CEuroDuctlabelDlg::kEditingBody : CEuroDuctlabelDlg::kStartingBody;
    if (m_nHelpHeaderId != header || m_nHelpBodyId != body) {
        m_nHelpHeaderId = header;
        m_nHelpBodyId = body;
        UpdateHelpPanel();
    }
    edit_.Visible(marker);
    newFile_.Visible(!marker);
    open_.Visible(!marker);
}

void PanelEditDuctlabelData::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelEditDuctlabelData*>(user);
    CEuroDuctlabelDlg* main = MainWindow();
    if (!panel || !main) return;
    if (button == &panel->edit_)
        main->PostMessage(WM_COMMAND, CEuroDuctlabelApp::kEditMarkerDataCommand, 0);
    else if (button == &panel->newFile_)
        main->DoNewFile(nullptr);
    else if (button == &panel->open_)
        main->DoOpenFile(CString(), nullptr);
}
