/*
 * Shows the main menu as a dialog and turns a press on one of its buttons into a call on the
 * editor's main window, which does the work. OnInitDialog gives the action buttons their pictures
 * and one shared static handler. That handler gets the dialog back from its user pointer and
 * passes the press to DoButton, which compares button addresses to choose the action and then ends
 * the dialog. UpdateControls asks the main window what can be used at the moment and enables,
 * disables, shows or hides the buttons to match.
 */
#include "oveditor/ov_main_menu.h"

#include "app/cdata_exchange.h"
#include "app/cdc.h"
#include "app/cgdi_object.h"
#include "hostlayer/ce_resizer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/popup_import.h"
#include "oveditor/program_command.h"
#include "button_faces.h"
#include "print_support.h"

IMPLEMENT_DYNAMIC(OVMainMenu, OVDialog)

namespace {

using oveditor::print::MainWindow;

constexpr int kHelpHeader = 9256;
constexpr int kHelpBody = 9257;

using oveditor::ButtonFaces;

// One row for each label button. The row number is also the index in m_LabelButtons and the number
// handed to SetupLabelButton and DoLabelButton, so the order of all of these must agree.
constexpr ButtonFaces kLabelButtonFaces[3] = {{5147, 5146, 5145}, {5144, 5143, 5142}, {5138, 5137, 5136}};

// The menu's buttons show their text along the bottom edge.
void SetMenuFaces(CEThreeStateButton& button, const ButtonFaces& faces) {
    oveditor::SetFaces(button, faces);
    button.BottomJustified(true);
}

}  // namespace

OVMainMenu::OVMainMenu(CWnd* parent) : OVDialog(kTemplateId, parent) {
    HelpHeader(kHelpHeader);
    HelpBody(kHelpBody);
}

OVMainMenu::~OVMainMenu() = default;

void OVMainMenu::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kFileTitle, m_FileTitle);
    DDX_Control(dx, kLabelTitle, m_LabelTitle);
    DDX_Control(dx, kSystemTitle, m_SystemTitle);
    DDX_Control(dx, kNewFile, m_NewFile);
    DDX_Control(dx, kOpenFile, m_OpenFile);
    DDX_Control(dx, kSaveFile, m_SaveFile);
    DDX_Control(dx, kDeleteFile, m_DeleteFile);
    DDX_Control(dx, kLabelButton0, m_LabelButtons[0]);
    DDX_Control(dx, kLabelButton1, m_LabelButtons[1]);
    DDX_Control(dx, kLabelButton2, m_LabelButtons[2]);
    DDX_Control(dx, kSetup, m_Setup);
    DDX_Control(dx, kMoreTools, m_MoreTools);
    DDX_Control(dx, kInfo, m_Info);
    DDX_Control(dx, kImport, m_Import);
    DDX_Control(dx, kHome, m_Home);
    DDX_Control(dx, IDCANCEL, m_Cancel);
    DDX_Control(dx, kHelp, m_Help);
}

// The base call comes first because the dialog's data exchange, which ties the button members to
// their windows, runs from it; the buttons can be dressed only after that.
BOOL OVMainMenu::OnInitDialog() {
    OVDialog::OnInitDialog();
    m_Help.ParentForPopup(this);

    // Holds the button by reference, so that the loop below sets up the dialog's own members and
    // not copies.
    struct Action {
        OVThreeStateButton& button;
        ButtonFaces faces;
    };
    const Action actions[] = {
        {m_NewFile, {5081, 5082, 5083}},  {m_OpenFile, {5084, 5085, 5086}}, {m_SaveFile, {5087, 5088, 5077}},
        {m_DeleteFile, {5078, 5079, 5080}}, {m_Setup, {5075, 5076, 5074}},  {m_MoreTools, {5132, 5131, 5130}},
        {m_Info, {5141, 5140, 5139}},     {m_Import, {5135, 5134, 5133}},   {m_Home, {5150, 5149, 5148}},
    };
    for (const Action& action : actions) {
        SetMenuFaces(action.button, action.faces);
        action.button.ButtonDownHandler(&OVMainMenu::ButtonDownHandler, this);
    }
    // The program sets up the label buttons it has; only those act.
    for (int i = 0; i < 3; ++i) SetMenuFaces(m_LabelButtons[i], kLabelButtonFaces[i]);
    // SetupLabelButton runs after the default faces are set, so whatever it changes on the button
    // stands. With a count of 1, button 0 is set up and gets the handler, while 1 and 2 get
    // neither and are hidden by UpdateControls.
    if (OVEditorMainWnd* main = MainWindow()) {
        const int count = main->GetNumLabelButtonsOnMainMenu();
        for (int i = 0; i < 3 && i < count; ++i) {
            main->SetupLabelButton(m_LabelButtons[i], i);
            m_LabelButtons[i].ButtonDownHandler(&OVMainMenu::ButtonDownHandler, this);
        }
    }
    UpdateControls(false);
    return TRUE;
}

// The argument is not used: the state is read anew from the main window at every call. Without a
// main window the buttons stay as they are.
void OVMainMenu::UpdateControls(bool) {
    OVEditorMainWnd* main = MainWindow();
    if (!main) return;
    const bool home = main->OnHomePage();
    m_LabelButtons[1].Enabled(!home);
    m_Home.Enabled(!home);
    m_SaveFile.Enabled(main->EnableSaveFile());
    m_Setup.Visible(main->ShowPreferencesSetup());
    m_MoreTools.Visible(main->ShowMoreOptionsButton());
    m_Import.Visible(main->ShowImportButton());
    m_LabelButtons[0].Enabled(main->EnableFirstLabelButton());
    const int count = main->GetNumLabelButtonsOnMainMenu();
    // Shows the buttons below the count: a count of 2 shows 0 and 1 and hides 2. This is separate
    // from the enabling above, so a button can be in sight and still disabled.
    for (int i = 0; i < 3; ++i) m_LabelButtons[i].Visible(count > i);
}

// Static, as the button keeps a plain function pointer; `menu` is the `this` given along with it
// in OnInitDialog.
void OVMainMenu::ButtonDownHandler(CEThreeStateButton* button, void* menu) {
    if (button && menu) static_cast<OVMainMenu*>(menu)->DoButton(button);
}

// Without a main window this returns before the end of the method, so the menu then stays open.
void OVMainMenu::DoButton(CEThreeStateButton* button) {
    OVEditorMainWnd* main = MainWindow();
    if (!main) return;
    if (button == &m_NewFile) {
        // A label that came from a template leads back to the template selector, given the last
        // template folder, instead of to DoNewFile.
        if (!main->CurLabelIsFromTemplate()) {
            main->DoNewFile(this);
        } else {
            CString folder = OrviaSettings()->LastTemplateFolder;
            CProgramCommand command(CProgramCommand::RUN_TEMPLATE_SELECTOR, folder);
            main->PostEditorCommand(command);
        }
    } else if (button == &m_OpenFile) {
        main->DoOpenFile(CString(), this);
    } else if (button == &m_SaveFile) {
        main->DoSaveFile(this);
    } else if (button == &m_DeleteFile) {
        main->DoDeleteFile(this);
    } else if (button == &m_Setup) {
        main->DoPreferencesSetup(this);
    } else if (button == &m_MoreTools) {
        main->DoMoreOptions(this);
    } else if (button == &m_Info) {
        main->DoSystemInfo(this);
    } else if (button == &m_Import) {
        PopupImport(this).DoModal();
    } else if (button == &m_Home) {
        main->DoHomeButton(0, 0);
    } else {
        // What is left is a label button, found by its address; its index tells the main window
        // which one was pressed.
        for (int i = 0; i < 3; ++i)
            if (button == &m_LabelButtons[i]) main->DoLabelButton(i, this);
    }
    // The menu closes after every action, whatever came of it; the action
    // may have closed the window already.
    if (m_hWnd) EndThisDialog(1);
}

// The base draws first, so that the dividers lie on top of its background.
void OVMainMenu::Draw(HDC hdc) {
    OVDialog::Draw(hdc);
    CDC* dc = CDC::FromHandle(hdc);
    CRect client;
    GetClientRect(&client);
    CPen pen(PS_SOLID, 1, OrviaSettings()->Theme.PopupBorderColor);
    // The old pen is kept and selected back at the end, because a GDI pen must not be destroyed
    // while a device context still holds it, and `pen` goes when this method returns.
    CPen* old = dc->SelectObject(&pen);
    // The divider positions are design units and are scaled here; `client` already holds real
    // pixels and is used as it is.
    const int bottom = CEResizer::YToActual(kRowDividerY);
    for (int x : kColumnDividerX) {
        dc->MoveTo(CEResizer::XToActual(x), client.top);
        dc->LineTo(CEResizer::XToActual(x), bottom);
    }
    // LineTo leaves out its end point, so the upright lines stop one pixel above `bottom` and this
    // line fills that row across the whole width.
    dc->MoveTo(client.left, bottom);
    dc->LineTo(client.right, bottom);
    dc->SelectObject(old);
}
