#pragma once
// What the printing path's units share: the editor's main window and its
// label model as the application reaches them, texts of the library's
// string table, and its message dialog.
#include "app/cstring.h"

class CWnd;
class OVEditorMainWnd;
class VInterface;

namespace oveditor::print {

// The application's main window as the editor's; null when there is none
// or it is not an editor window.
OVEditorMainWnd* MainWindow();
// The label model of the main window's label view; null without one.
VInterface* LabelModel();

CString Text(unsigned stringId);

// The message dialog with a title and text, a button set and an icon; the
// pressed button's id (2 when another message dialog was already open).
int Message(CWnd* parent, const CString& title, const CString& text, int buttons, int icon);
int Message(CWnd* parent, unsigned titleId, unsigned textId, int buttons, int icon);

// Icons and button sets of the message dialog used here.
constexpr int kIconNote = 2;
constexpr int kIconStop = 4;
constexpr int kButtonsOk = 0;
constexpr int kButtonsYesNo = 4;
constexpr int kResultYes = 6;

// "Print Job Interrupted", title and text.
constexpr unsigned kPrintJobInterrupted = 9186;

}  // namespace oveditor::print
