/*
 * Helpers for the printing code: they find the main window and the label model, load strings by id
 * and show modal message boxes, the id form of Message loading its two strings and handing them to
 * the other.
 */
#include "print_support.h"

#include "app/cwin_app.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"

namespace oveditor::print {

// Null when the main window is missing or of another class.
OVEditorMainWnd* MainWindow() { return dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd()); }

VInterface* LabelModel() { return GetEditorVInterface(); }

CString Text(unsigned stringId) {
    CString text;
    text.LoadString(stringId);
    return text;
}

int Message(CWnd* parent, const CString& title, const CString& text, int buttons, int icon) {
    OVErrorMsgDlg dialog(parent, title, text, buttons, static_cast<OVErrorMsgDlg::OVErrorMsgIcon_t>(icon));
    return static_cast<int>(dialog.DoModal());
}

int Message(CWnd* parent, unsigned titleId, unsigned textId, int buttons, int icon) {
    return Message(parent, Text(titleId), Text(textId), buttons, icon);
}

}  // namespace oveditor::print
