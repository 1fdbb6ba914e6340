// Program commands: the name lookups, the button-text invariant, resetting
// and copying.
#include <gtest/gtest.h>

#include <string>

#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/program_command.h"

namespace {

// Narrows a name for the trace output by copying each unit into a char, which is enough for the
// plain ASCII names used here.
std::string Ascii(const char16_t* name) { return std::string(name, name + std::char_traits<char16_t>::length(name)); }

// The whole name has to match: OPEN_LABELS, one letter longer than a real name, goes home. So does
// RUN_PROGRAM_CHAIN, which is a name for CProgramCommand and not for the editor.
TEST(ProgramCommandNames, EditorCommandNamesIgnoreCaseAndUnknownGoesHome) {
    const struct {
        const char16_t* name;
        OVEditorCommands::EditorCommand_t expected;
    } cases[] = {
        {u"OPEN_LABEL", OVEditorCommands::OPEN_LABEL},
        {u"open_label", OVEditorCommands::OPEN_LABEL},
        {u"Open_Template", OVEditorCommands::OPEN_TEMPLATE},
        {u"GOTO_HOME_PAGE_IMMEDIATE", OVEditorCommands::GOTO_HOME_PAGE_IMMEDIATE},
        {u"switch_to_panel", OVEditorCommands::SWITCH_TO_PANEL},
        {u"OPEN_GRAPHICS_SELECTOR_IF_EMPTY_GRAPHICS", OVEditorCommands::OPEN_GRAPHICS_SELECTOR_IF_EMPTY_GRAPHICS},
        {u"", OVEditorCommands::GOTO_HOME_PAGE},
        {u"OPEN_LABELS", OVEditorCommands::GOTO_HOME_PAGE},
        {u"RUN_PROGRAM_CHAIN", OVEditorCommands::GOTO_HOME_PAGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Ascii(c.name));
        EXPECT_EQ(OVEditorCommands::EditorCommand(CString(c.name)), c.expected);
    }
}

// Pins the numeric values, so inserting a name in the middle or reordering the enumeration fails
// here. This lookup goes through OVEditorMainWnd, the one above through OVEditorCommands.
TEST(ProgramCommandNames, EveryEditorCommandValueHasItsName) {
    // The values are the table's order, so the twenty names map to 0..19.
    const char16_t* names[] = {u"GOTO_HOME_PAGE", u"GOTO_HOME_PAGE_IMMEDIATE", u"PRINT_LABEL", u"OPEN_LABEL",
                               u"OPEN_EXPORTED_LABEL", u"SAVE_LABEL", u"PRINT_WITH_CURRENT_SETTINGS",
                               u"START_NEW_LABEL", u"START_NEW_TEXT_LABEL", u"SWITCH_TO_PANEL",
                               u"START_NEW_TEXT_OBJECT", u"START_NEW_TEXTSTRING_OBJECT", u"EDIT_SELECTED_TEXT_OBJECT",
                               u"RUN_PROGRAM_COMMAND", u"OPEN_GRAPHICS_SELECTOR_IF_EMPTY_GRAPHICS",
                               u"OPEN_BARCODE_POPUP_IF_EMPTY_BARCODE", u"OPEN_MORE_LABELS_SELECTOR",
                               u"RUN_QUICK_LABEL", u"BROWSE_QUICK_LABEL", u"OPEN_TEMPLATE"};
    // The bound must match the length of the array. Value 0 is also the answer for an unknown
    // name, so the other nineteen are what prove that the names are found.
    for (int value = 0; value < 20; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(int(OVEditorMainWnd::EditorCommand(CString(names[value]))), value);
    }
}

// Unlike the editor's lookup, an unknown name gives NO_COMMAND and not a default action.
// OPEN_LABEL is unknown here because it belongs to the editor's commands.
TEST(ProgramCommandNames, ProgramCommandNamesIgnoreCaseAndUnknownIsNoCommand) {
    const struct {
        const char16_t* name;
        CProgramCommand::ProgramCommand_t expected;
    } cases[] = {
        {u"Run_Program_Chain", CProgramCommand::RUN_PROGRAM_CHAIN},
        {u"run_program_no_wait", CProgramCommand::RUN_PROGRAM_NO_WAIT},
        {u"RUN_PROGRAM_WAIT", CProgramCommand::RUN_PROGRAM_WAIT},
        {u"RUN_APPLICATION_COMMAND", CProgramCommand::RUN_APPLICATION_COMMAND},
        {u"run_template_selector", CProgramCommand::RUN_TEMPLATE_SELECTOR},
        {u"RUN_MORE_LABELS_SELECTOR", CProgramCommand::RUN_MORE_LABELS_SELECTOR},
        {u"print_configuration_label", CProgramCommand::PRINT_CONFIGURATION_LABEL},
        {u"NO_COMMAND", CProgramCommand::NO_COMMAND},
        {u"OPEN_LABEL", CProgramCommand::NO_COMMAND},
        {u"", CProgramCommand::NO_COMMAND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Ascii(c.name));
        CProgramCommand command(CProgramCommand::RUN_PROGRAM_WAIT);  // an unknown name must clear it
        command.Command(CString(c.name));
        EXPECT_EQ(command.Command(), c.expected);
    }
}

// Each setter clears the other's field, so the last call decides where the button's text comes
// from.
TEST(ProgramCommandFields, ButtonTextIsGivenByIdOrByTextNeverBoth) {
    CProgramCommand command;
    command.ButtonText(CString(u"Print"));
    // Set after a text on purpose: the text must be gone afterwards, not merely overruled by the
    // id.
    command.ButtonTextID(9180);
    EXPECT_TRUE(command.ButtonText().IsEmpty());
    EXPECT_EQ(command.ButtonTextID(), 9180);

    command.ButtonText(CString(u"Open"));
    EXPECT_EQ(command.ButtonTextID(), 0);
    EXPECT_EQ(command.ButtonText(), CString(u"Open"));
}

// Gives the fields values that differ from the defaults and from each other, such as 5001, 5002
// and 5003 for the three images, so that a forgotten or swapped field shows up in a copy. The
// button text has to stay empty, because setting it would clear the id.
CProgramCommand FullCommand() {
    CString folder(u"\\Store\\Templates");
    CProgramCommand command(CProgramCommand::RUN_TEMPLATE_SELECTOR, folder);
    command.InternalCommand(OVEditorCommands::OPEN_TEMPLATE);
    command.ImageNormal(5001);
    command.ImageDown(5002);
    command.ImageDisabled(5003);
    command.ButtonTextID(9181);
    command.ImageNormalFile(CString(u"n.png"));
    command.ImageDownFile(CString(u"d.png"));
    command.ImageDisabledFile(CString(u"x.png"));
    command.UntranslatedCommandName(CString(u"Templates"));
    command.DocTypeFileName(CString(u"doctype.ini"));
    command.AppDir(CString(u"\\Program Files\\Editor"));
    return command;
}

// Compares two commands getter by getter and reports every difference. A new field has to be added
// both here and in FullCommand, or the copy test will not notice that it is lost.
void ExpectSameFields(const CProgramCommand& a, const CProgramCommand& b) {
    EXPECT_EQ(a.Command(), b.Command());
    EXPECT_EQ(a.CommandString(), b.CommandString());
    EXPECT_EQ(a.InternalCommand(), b.InternalCommand());
    EXPECT_EQ(a.ImageNormal(), b.ImageNormal());
    EXPECT_EQ(a.ImageDown(), b.ImageDown());
    EXPECT_EQ(a.ImageDisabled(), b.ImageDisabled());
    EXPECT_EQ(a.ButtonTextID(), b.ButtonTextID());
    EXPECT_EQ(a.ButtonText(), b.ButtonText());
    EXPECT_EQ(a.ImageNormalFile(), b.ImageNormalFile());
    EXPECT_EQ(a.ImageDownFile(), b.ImageDownFile());
    EXPECT_EQ(a.ImageDisabledFile(), b.ImageDisabledFile());
    EXPECT_EQ(a.UntranslatedCommandName(), b.UntranslatedCommandName());
    EXPECT_EQ(a.DocTypeFileName(), b.DocTypeFileName());
    EXPECT_EQ(a.AppDir(), b.AppDir());
}

// The copy constructor and the assignment are checked separately, since either could miss a field
// on its own.
TEST(ProgramCommandFields, CopiesCarryEveryField) {
    const CProgramCommand source = FullCommand();
    const CProgramCommand constructed(source);
    ExpectSameFields(constructed, source);

    CProgramCommand assigned;
    // Assigned in a statement of its own; written as an initialiser it would call the copy
    // constructor again.
    assigned = source;
    ExpectSameFields(assigned, source);
    EXPECT_TRUE(assigned.IsKindOf(RUNTIME_CLASS(CProgramCommand)));
    EXPECT_STREQ(assigned.GetRuntimeClass()->m_lpszClassName, "CProgramCommand");

    // FullCommand sets the text by id, so a command with a literal button text needs its own copy.
    CProgramCommand textCommand;
    textCommand.ButtonText(CString(u"Go"));
    CProgramCommand textCopy(textCommand);
    EXPECT_EQ(textCopy.ButtonText(), CString(u"Go"));
}

// Reset clears the command, its string and internal command, the image and text ids and the
// untranslated name. The image files, the document type file and the application folder stay, so a
// caller that wants those gone must clear them itself.
TEST(ProgramCommandFields, ResetKeepsFilesAndFolders) {
    CProgramCommand command = FullCommand();
    command.Reset();
    const CProgramCommand defaults;
    EXPECT_EQ(command.Command(), CProgramCommand::NO_COMMAND);
    EXPECT_TRUE(command.CommandString().IsEmpty());
    // The empty value is -1 because 0 is a real editor command, GOTO_HOME_PAGE.
    EXPECT_EQ(command.InternalCommand(), -1);
    EXPECT_EQ(command.ImageNormal(), 0);
    EXPECT_EQ(command.ImageDown(), 0);
    EXPECT_EQ(command.ImageDisabled(), 0);
    EXPECT_EQ(command.ButtonTextID(), 0);
    EXPECT_TRUE(command.UntranslatedCommandName().IsEmpty());
    // A new command starts with the same -1 that Reset restores.
    EXPECT_EQ(defaults.InternalCommand(), -1);

    // The image ids above went back to 0, yet the files for the same three images are kept.
    EXPECT_EQ(command.ImageNormalFile(), CString(u"n.png"));
    EXPECT_EQ(command.ImageDownFile(), CString(u"d.png"));
    EXPECT_EQ(command.ImageDisabledFile(), CString(u"x.png"));
    EXPECT_EQ(command.DocTypeFileName(), CString(u"doctype.ini"));
    EXPECT_EQ(command.AppDir(), CString(u"\\Program Files\\Editor"));
}

}  // namespace
