/*
 * Wraps an editor command number and its text in a program command and posts it to the editor's
 * main window; without that window nothing is posted.
 */
#include "launcher/editor_hand_over.h"

#include "objects/label_support.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/program_command.h"

namespace ovdialogs {

void PostApplicationCommand(int editorCommand, const CString& text) {
    CProgramCommand command;
    command.Command(CProgramCommand::RUN_APPLICATION_COMMAND);
    command.InternalCommand(editorCommand);
    command.CommandString(text);
    if (OVEditorMainWnd* main = EditorMainWnd()) main->PostEditorCommand(command);
}

}  // namespace ovdialogs
