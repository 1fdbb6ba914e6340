/*
 * Shows the button texts of a command list in a list box laid over a static control. The list box
 * is created when the control is subclassed, so handlers and commands must be set after that to
 * reach it.
 */
#include "ovdialogs/ov_command_list.h"

#include "ovdialogs/editor_commands.h"
#include "widgetset/ce_dialog.h"

IMPLEMENT_DYNAMIC(OVCommandList, CEStatic)

OVCommandList::~OVCommandList() {
    // The list box goes first, before the texts it was given are emptied.
    list_.reset();
    items_.RemoveAll();
}

void OVCommandList::PreSubclassWindow() {
    CEStatic::PreSubclassWindow();
    // The list box becomes a child of the dialog, a sibling of this control, whose id tells it
    // which placeholder to use.
    CWnd* parentWnd = CWnd::FromHandle(::GetParent(m_hWnd));
    list_ = std::make_unique<OVListBox>(OVListBox::kTemplateId, dynamic_cast<CEDialog*>(parentWnd), placeholderId_);
    list_->Create(OVListBox::kTemplateId, parentWnd);
    list_->Visible(true);
}

void OVCommandList::SelectionHandler(OVListBox::SelectionHandlerFn handler, void* user) {
    if (list_) list_->SelectionHandler(handler, user);
}

void OVCommandList::SetCommands(const CEditorCommands& commands) {
    items_.RemoveAll();
    items_.SetSize(commands.GetCount());
    for (int i = 0; i < commands.GetCount(); ++i) items_[i] = commands[i].ButtonText();
    if (list_) list_->Items(items_, true);
}
