#pragma once
// OVCommandList: a static placeholder in a dialog template that becomes a
// touch list showing the button texts of program commands, one row each.
// The owner sets the placeholder id before the dialog binds its controls
// and reads the selection from the list box.
//
//   OVCommandList available_{7270};
//   available_.SetCommands(*PopupLabelTypes::AvailableCommands());
//   int row = available_.ListBox()->SelectedIndex();
#include <memory>

#include "app/carray.h"
#include "ovcontrols/ov_list_box.h"
#include "widgetset/ce_static.h"

class CEditorCommands;

class OVCommandList : public CEStatic {
    DECLARE_DYNAMIC(OVCommandList)
public:
    explicit OVCommandList(int placeholderId = 0) : placeholderId_(placeholderId) {}
    ~OVCommandList() override;

    void PlaceholderId(int id) { placeholderId_ = id; }
    virtual void SelectionHandler(OVListBox::SelectionHandlerFn handler, void* user);
    void SetCommands(const CEditorCommands& commands);
    // Null until the placeholder's window is bound.
    OVListBox* ListBox() const { return list_.get(); }
    const CStringArray& Items() const { return items_; }

protected:
    void PreSubclassWindow() override;

private:
    std::unique_ptr<OVListBox> list_;
    int placeholderId_;
    CStringArray items_;
};
