// The editor commands: the two registered messages, posting and sending,
// and the dispatcher.
#include "app/messages.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovcontrols/popup_under_construction.h"
#include "renderbase/vinterface.h"
#include "oveditor/get_editor_vinterface.h"

namespace {

// Commands whose argument is a CString (the others with a text take its
// characters).
bool TakesStringObject(int command) { return command == 8 || command == 10 || command == 12; }

CString TextOf(int command, LPARAM argument) {
    if (!argument) return {};
    if (TakesStringObject(command)) return *reinterpret_cast<const CString*>(argument);
    return CString(reinterpret_cast<LPCTSTR>(argument));
}

}  // namespace

void CLayoutdeskDlg::PostCommandMessage(int command, LPARAM argument) {
    PostMessage(CommandMessage(), WPARAM(command), argument);
}

void CLayoutdeskDlg::SendCommandMessage(int command, LPARAM argument) {
    SendMessage(CommandMessage(), WPARAM(command), argument);
}

void CLayoutdeskDlg::PostTextCommand(int command, const CString& text) {
    auto copy = std::make_unique<CString>(text);
    const LPARAM argument = TakesStringObject(command) ? reinterpret_cast<LPARAM>(copy.get())
                                                       : reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(*copy));
    postedTexts_[argument] = std::move(copy);
    PostCommandMessage(command, argument);
}

void CLayoutdeskDlg::PostEditorCommand(CProgramCommand& command) {
    auto copy = std::make_unique<CProgramCommand>(command);
    const LPARAM argument = reinterpret_cast<LPARAM>(copy.get());
    postedProgramCommands_[argument] = std::move(copy);
    PostCommandMessage(13, argument);
}

namespace {

// Takes what a posted command owns out of its store; null when the
// argument is not one of them.
template <typename T>
std::unique_ptr<T> TakeOwned(std::map<LPARAM, std::unique_ptr<T>>& store, LPARAM argument) {
    auto it = argument ? store.find(argument) : store.end();
    if (it == store.end()) return nullptr;
    std::unique_ptr<T> owned = std::move(it->second);
    store.erase(it);
    return owned;
}

}  // namespace

LRESULT CLayoutdeskDlg::OnEditorCommandMessage(WPARAM command, LPARAM argument) {
    // A posted text or program command stays alive while its command runs
    // and goes with it.
    if (int(command) == 13) {
        if (std::unique_ptr<CProgramCommand> owned = TakeOwned(postedProgramCommands_, argument))
            RunProgramCommand(*owned);
        return 0;
    }
    std::unique_ptr<CString> owned = TakeOwned(postedTexts_, argument);
    ExecuteEditorCommand(int(command), argument);
    return 0;
}

void CLayoutdeskDlg::RunProgramCommand(const CProgramCommand& command) {
    switch (command.Command()) {
        case CProgramCommand::NO_COMMAND:
        case CProgramCommand::RUN_PROGRAM_NO_WAIT: break;
        case CProgramCommand::RUN_PROGRAM_WAIT:
            LaunchApp(command.CommandString(), command.DocTypeFileName(), true);
            break;
        case CProgramCommand::RUN_PROGRAM_CHAIN: ChainApp(command.CommandString(), command.DocTypeFileName()); break;
        case CProgramCommand::RUN_APPLICATION_COMMAND: {
            // The command string is the internal command's text, handed
            // over in the form that command takes.
            const CString text = command.CommandString();
            const int internal = command.InternalCommand();
            ExecuteEditorCommand(internal, TakesStringObject(internal)
                                               ? reinterpret_cast<LPARAM>(&text)
                                               : reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
            break;
        }
        case CProgramCommand::PRINT_CONFIGURATION_LABEL: DoConfigurationPrint(true); break;
        default: UnderConstruction(); break;  // the selectors, and anything else
    }
}

void CLayoutdeskDlg::ExecuteEditorCommand(int command, LPARAM argument) {
    switch (command) {
        case 0: GotoHomePage(argument != 0, true); break;
        case 1: GotoHomePage(argument != 0, false); break;
        case 3: DoOpenFile(TextOf(command, argument), nullptr); break;
        case 4: DoOpenExportedFile(TextOf(command, argument), nullptr); break;
        case 5: DoSaveFile(nullptr); break;
        case 7: StartNewLabel(); break;
        case 8:
        case 10:
        case 11:
        case 12: StartNewText(command, TextOf(command, argument)); break;
        case 19: OpenTemplate(TextOf(command, argument)); break;
        case 20: StartupContinuation(); break;
        case 2:    // printing: the print popup
        case 6:    // and printing with the current settings
        case 14:   // the graphic selector
        case 15:   // the barcode popup
        case 17:   // quick labels
        case 18: UnderConstruction(); break;
        default: break;  // 9, 16 and anything else: nothing
    }
}

void CLayoutdeskDlg::UnderConstruction() {
    PopupUnderConstruction popup(nullptr);
    popup.DoModal();
}

void CLayoutdeskDlg::GotoHomePage(bool force, bool ask) {
    bool go = force;
    if (!onHomePage_ && ask && AskToSaveChanges(nullptr, true)) go = true;
    if (!go) return;
    const bool switching = EnableControlPanelSwitchingOnSelection(false);
    onHomePage_ = true;
    ShowPanel(kLauncherPanel, true);
    if (VInterface* model = GetEditorVInterface()) model->DeleteAllLabelObjects();
    UpdateControls(true);
    EnableControlPanelSwitchingOnSelection(switching);
}

void CLayoutdeskDlg::StartNewLabel() {
    if (!AskToSaveChanges(nullptr, true)) return;
    onHomePage_ = false;
    ZoomScrollVisible(true);
    ShowPanel(kObjectPanel, true);
}

void CLayoutdeskDlg::StartNewText(int, const CString&) { UnderConstruction(); }

void CLayoutdeskDlg::OpenTemplate(const CString&) { UnderConstruction(); }
