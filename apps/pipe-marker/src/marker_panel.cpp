// What both pipe-marker programs' panels do alike.
#include "pipe_marker/marker_panel.h"

#include "app/cdata_exchange.h"
#include "oveditor/rb_support.h"
#include "pipe_marker/pipe_marker_app.h"

namespace pipemarker {

// Offers editing when a marker exists, and starting or opening one when none does. OnInitDialog
// dresses the three buttons and then calls UpdateControls, which asks the application for the
// marker's state and shows either the edit button or the other two, with help texts to match.
// Clicks arrive in the static BtnHandler, which finds its panel through the pointer registered
// with the button and hands the work to the main window.
IMPLEMENT_DYNAMIC(MarkerPanel, OVNavPanel)

namespace {

constexpr int kButtonTextOffset = 62;
constexpr UINT kNewFileImages[] = {5081, 5082, 5083};
constexpr UINT kOpenImages[] = {5084, 5085, 5086};

}  // namespace

MarkerPanel::MarkerPanel(UINT templateId, CEDialog* container, const PipeMarkerWindowTexts& texts)
    : OVNavPanel(templateId, container, 0), texts_(texts) {}

void MarkerPanel::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kEditId, edit_);
    DDX_Control(dx, kNewFileId, newFile_);
    DDX_Control(dx, kOpenId, open_);
}

BOOL MarkerPanel::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    NavButtonVisibility(false, false, false);
    LayOut();
    if (PipeMarkerMainWnd* main = PipeMarkerMainWnd::Current()) {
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
        // BtnHandler is static, so it reaches the panel only through this pointer, which it casts
        // straight back to MarkerPanel.
        button->ButtonDownHandler(&BtnHandler, this);
        button->TextAlignment(CEControl::ALIGN_BOTTOM, kButtonTextOffset);
    }
    UpdateControls(false);
    RBSupport::ZoomAll();
    return TRUE;
}

// The argument is ignored and the base class is given false whatever the caller passed.
void MarkerPanel::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    // Without a window there are no controls to show or hide yet.
    if (!GetSafeHwnd()) return;
    const PipeMarkerApp* app = PipeMarkerApp::Current();
    const bool marker = app && app->MarkerExists();
    const int header = marker ? texts_.editingHeader : texts_.startingHeader;
    const int body = marker ? texts_.editingBody : texts_.startingBody;
    // The help panel is refreshed only when one of the two ids differs, so repeated updates in the
    // same state leave it alone.
    if (HelpHeader() != header || HelpBody() != body) {
        HelpHeader(header);
        HelpBody(body);
        UpdateHelpPanel();
    }
    edit_.Visible(marker);
    newFile_.Visible(!marker);
    open_.Visible(!marker);
}

void MarkerPanel::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<MarkerPanel*>(user);
    PipeMarkerMainWnd* main = PipeMarkerMainWnd::Current();
    if (!panel || !main) return;
    // Editing is posted, so this handler returns before the command is processed; the other two
    // actions run inside the click.
    if (button == &panel->edit_)
        main->PostMessage(WM_COMMAND, PipeMarkerApp::kEditMarkerDataCommand, 0);
    else if (button == &panel->newFile_)
        main->DoNewFile(nullptr);
    else if (button == &panel->open_)
        main->DoOpenFile(CString(), nullptr);
}

}  // namespace pipemarker
