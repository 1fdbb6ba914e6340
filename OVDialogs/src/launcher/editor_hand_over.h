#pragma once
// The launcher popups never act on the label themselves: they hand the
// editor's main window a command that runs once the click has returned.
#include "app/cstring.h"

namespace ovdialogs {

// An editor command (OPEN_LABEL, RUN_QUICK_LABEL, ...) with its text, as a
// program command of type RUN_APPLICATION_COMMAND.
void PostApplicationCommand(int editorCommand, const CString& text);

}  // namespace ovdialogs
