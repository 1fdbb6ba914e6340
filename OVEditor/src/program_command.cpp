// Program commands and the two name tables that text files use.
#include "oveditor/program_command.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CProgramCommand, CObject)

namespace {

struct ProgramCommandName {
    CProgramCommand::ProgramCommand_t value;
    const char16_t* name;
};

// A command without an entry here cannot be named in a text file: Command() would read it as
// NO_COMMAND. The table needs no end entry, as the lookup runs over the whole array.
const ProgramCommandName kProgramCommandNames[] = {
    {CProgramCommand::NO_COMMAND, u"NO_COMMAND"},
    {CProgramCommand::RUN_PROGRAM_NO_WAIT, u"RUN_PROGRAM_NO_WAIT"},
    {CProgramCommand::RUN_PROGRAM_WAIT, u"RUN_PROGRAM_WAIT"},
    {CProgramCommand::RUN_PROGRAM_CHAIN, u"RUN_PROGRAM_CHAIN"},
    {CProgramCommand::RUN_APPLICATION_COMMAND, u"RUN_APPLICATION_COMMAND"},
    {CProgramCommand::RUN_TEMPLATE_SELECTOR, u"RUN_TEMPLATE_SELECTOR"},
    {CProgramCommand::RUN_MORE_LABELS_SELECTOR, u"RUN_MORE_LABELS_SELECTOR"},
    {CProgramCommand::PRINT_CONFIGURATION_LABEL, u"PRINT_CONFIGURATION_LABEL"},
};

// The value is a plain int, which lets the end entry hold -1.
struct EditorCommandName {
    int value;
    const char16_t* name;
};

// Ends in an end entry for readers of the table; the lookup counts entries.
const EditorCommandName kEditorCommandNames[] = {
    {OVEditorCommands::GOTO_HOME_PAGE, u"GOTO_HOME_PAGE"},
    {OVEditorCommands::GOTO_HOME_PAGE_IMMEDIATE, u"GOTO_HOME_PAGE_IMMEDIATE"},
    {OVEditorCommands::PRINT_LABEL, u"PRINT_LABEL"},
    {OVEditorCommands::OPEN_LABEL, u"OPEN_LABEL"},
    {OVEditorCommands::OPEN_EXPORTED_LABEL, u"OPEN_EXPORTED_LABEL"},
    {OVEditorCommands::SAVE_LABEL, u"SAVE_LABEL"},
    {OVEditorCommands::PRINT_WITH_CURRENT_SETTINGS, u"PRINT_WITH_CURRENT_SETTINGS"},
    {OVEditorCommands::START_NEW_LABEL, u"START_NEW_LABEL"},
    {OVEditorCommands::START_NEW_TEXT_LABEL, u"START_NEW_TEXT_LABEL"},
    {OVEditorCommands::SWITCH_TO_PANEL, u"SWITCH_TO_PANEL"},
    {OVEditorCommands::START_NEW_TEXT_OBJECT, u"START_NEW_TEXT_OBJECT"},
    {OVEditorCommands::START_NEW_TEXTSTRING_OBJECT, u"START_NEW_TEXTSTRING_OBJECT"},
    {OVEditorCommands::EDIT_SELECTED_TEXT_OBJECT, u"EDIT_SELECTED_TEXT_OBJECT"},
    {OVEditorCommands::RUN_PROGRAM_COMMAND, u"RUN_PROGRAM_COMMAND"},
    {OVEditorCommands::OPEN_GRAPHICS_SELECTOR_IF_EMPTY_GRAPHICS, u"OPEN_GRAPHICS_SELECTOR_IF_EMPTY_GRAPHICS"},
    {OVEditorCommands::OPEN_BARCODE_POPUP_IF_EMPTY_BARCODE, u"OPEN_BARCODE_POPUP_IF_EMPTY_BARCODE"},
    {OVEditorCommands::OPEN_MORE_LABELS_SELECTOR, u"OPEN_MORE_LABELS_SELECTOR"},
    {OVEditorCommands::RUN_QUICK_LABEL, u"RUN_QUICK_LABEL"},
    {OVEditorCommands::BROWSE_QUICK_LABEL, u"BROWSE_QUICK_LABEL"},
    {OVEditorCommands::OPEN_TEMPLATE, u"OPEN_TEMPLATE"},
    {-1, nullptr},
};
// Leaves out the end entry, whose null name must not reach CompareNoCase: 21 entries give a count
// of 20. The end entry must therefore stay last and single.
constexpr int kEditorCommandCount = int(std::size(kEditorCommandNames)) - 1;

}  // namespace

CProgramCommand::CProgramCommand() = default;

CProgramCommand::CProgramCommand(ProgramCommand_t command) : command_(command) {}

// The string is copied and the caller's own is left unchanged, but the non-const reference means
// that a temporary cannot be passed.
CProgramCommand::CProgramCommand(ProgramCommand_t command, CString& commandString)
    : command_(command), commandString_(commandString) {}

// The base is built fresh, because an MFC CObject cannot be copied; CopyElements then brings over
// the fields.
CProgramCommand::CProgramCommand(const CProgramCommand& other) : CObject() { CopyElements(other); }

// The argument is already a copy, so assigning an object to itself does no harm. Each assignment
// from a named object runs CopyElements twice, once for the argument and once here.
CProgramCommand& CProgramCommand::operator=(CProgramCommand other) {
    CopyElements(other);
    return *this;
}

CProgramCommand::~CProgramCommand() = default;

// Copy constructor and assignment both rely on this list. A new field must be added here, or
// copies silently keep their default or old value for it.
void CProgramCommand::CopyElements(const CProgramCommand& other) {
    command_ = other.command_;
    commandString_ = other.commandString_;
    internalCommand_ = other.internalCommand_;
    imageNormal_ = other.imageNormal_;
    imageDown_ = other.imageDown_;
    imageDisabled_ = other.imageDisabled_;
    buttonTextID_ = other.buttonTextID_;
    buttonText_ = other.buttonText_;
    imageNormalFile_ = other.imageNormalFile_;
    imageDownFile_ = other.imageDownFile_;
    imageDisabledFile_ = other.imageDisabledFile_;
    untranslatedCommandName_ = other.untranslatedCommandName_;
    docTypeFileName_ = other.docTypeFileName_;
    appDir_ = other.appDir_;
}

// Resets the command, its string and name, the image numbers and the button text. The image file
// names, docTypeFileName_ and appDir_ keep their values.
void CProgramCommand::SetDefaults() {
    command_ = NO_COMMAND;
    commandString_.Empty();
    untranslatedCommandName_.Empty();
    internalCommand_ = -1;
    imageNormal_ = 0;
    imageDown_ = 0;
    imageDisabled_ = 0;
    buttonTextID_ = 0;
    buttonText_.Empty();
}

void CProgramCommand::Command(const CString& name) {
    // Set before the search, so an empty or unknown name also replaces an earlier command. Letter
    // case is ignored: "run_program_wait" gives RUN_PROGRAM_WAIT.
    command_ = NO_COMMAND;
    for (const ProgramCommandName& entry : kProgramCommandNames) {
        if (name.CompareNoCase(entry.name) == 0) {
            command_ = entry.value;
            return;
        }
    }
}

OVEditorCommands::EditorCommand_t OVEditorCommands::EditorCommand(const CString& name) {
    for (int i = 0; i < kEditorCommandCount; ++i) {
        if (name.CompareNoCase(kEditorCommandNames[i].name) == 0) return EditorCommand_t(kEditorCommandNames[i].value);
    }
    // An unknown name falls back to the home page, so the caller cannot tell a misspelt name from
    // a real GOTO_HOME_PAGE.
    return GOTO_HOME_PAGE;
}
