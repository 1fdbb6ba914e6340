/*
 * Hosts an OVListBox in place of a static control on a dialog and passes calls on to it. The list
 * comes into being in PreSubclassWindow, when the control gets its window, so each forwarder tests
 * list_ first and does nothing, or gives an empty answer, before then. Selections travel the other
 * way: the list calls SelHandler, which raises the control's own handler unless a caller has put
 * in a handler through SelectionHandler.
 */
#include "ovcontrols/ov_list_box.h"

#include "ov_look.h"

IMPLEMENT_DYNAMIC(OVListBoxControl, CEStatic)

namespace {

// What the forwarders answer without a list.
const CStringArray kNoTexts;
// The getters return references, so their answer without a list has to be an object that outlives
// the call.
const CArray<int, int> kNoIndexes;

}  // namespace

OVListBoxControl::OVListBoxControl(int placeholderId, bool multiSelect)
    : placeholderId_(placeholderId), multiSelect_(multiSelect), itemHeight_(ovcontrols::look::ListItemHeight()) {}

OVListBoxControl::~OVListBoxControl() = default;

void OVListBoxControl::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    CWnd* parentWnd = CWnd::FromHandle(::GetParent(m_hWnd));
    // The cast gives null when the parent is not a CEDialog. The list's constructor gets that
    // result, while Create gets the plain parent window.
    auto* parent = dynamic_cast<CEDialog*>(parentWnd);
    list_ = std::make_unique<OVListBox>(OVListBox::kTemplateId, parent, placeholderId_);
    // Has to follow make_unique, since the callback uses list_ without a test. It also runs before
    // Create, so the list has its multiple selection and item height set when its window is made.
    if (multiSelect_) ListBoxPostCreationCallback(*this);
    list_->Create(OVListBox::kTemplateId, parentWnd);
    list_->Visible(true);
    list_->SelectionHandler(&OVListBoxControl::SelHandler, this);
}

void OVListBoxControl::ListBoxPostCreationCallback(OVListBoxControl& control) {
    control.list_->MultiSelect(true);
    control.list_->SelectionOnScroll(false);
    control.list_->ItemHeight(control.itemHeight_);
}

void OVListBoxControl::SelHandler(OVListBox*, void* user) {
    auto* control = static_cast<OVListBoxControl*>(user);
    // The user pointer is the control that PreSubclassWindow registered. Once handlerInstalled_ is
    // set, the control's own handler is no longer raised from here.
    if (!control->handlerInstalled_) control->InvokeControlHandler(0);
}

void OVListBoxControl::SelectionHandler(OVListBox::SelectionHandlerFn handler, void* user) {
    handlerInstalled_ = true;
    if (list_) list_->SelectionHandler(handler, user);
}

void OVListBoxControl::SelectedIndex(int index, bool notify) {
    if (list_) list_->SelectedIndex(index, notify);
}

void OVListBoxControl::ClearSelection() {
    // Index -1 stands for no selection, and false keeps the change from being notified.
    if (list_) list_->SelectedIndex(-1, false);
}

void OVListBoxControl::Items(const CStringArray& texts, bool notify) {
    if (list_) list_->Items(texts, notify);
}

void OVListBoxControl::ItemImage(int index, int imageId) {
    if (list_) list_->ItemImage(index, imageId);
}

void OVListBoxControl::ImageAlignment(Alignment_t alignment) {
    if (list_) list_->ImageAlignment(alignment);
}

void OVListBoxControl::ResetContent() {
    // Redrawn empty at once, unlike the list's own ResetContent.
    if (list_) list_->Items(CStringArray(), false);
}

bool OVListBoxControl::Visible() const { return list_ && list_->Visible(); }

void OVListBoxControl::Visible(bool show) {
    if (list_) list_->Visible(show);
}

void OVListBoxControl::SelectionOnScroll(bool select) {
    if (list_) list_->SelectionOnScroll(select);
}

void OVListBoxControl::SetScrollbarToStartOnDeselect(bool toStart) {
    if (list_) list_->SetScrollbarToStartOnDeselect(toStart);
}

const CStringArray& OVListBoxControl::SelectedStrings() const { return list_ ? list_->SelectedStrings() : kNoTexts; }

const CStringArray& OVListBoxControl::DeselectedStrings() const {
    return list_ ? list_->DeselectedStrings() : kNoTexts;
}

const CArray<int, int>& OVListBoxControl::SelectedIndexes() const {
    return list_ ? list_->SelectedIndexes() : kNoIndexes;
}

void OVListBoxControl::SelectedString(const CString& text) {
    if (list_) list_->SelectedString(text, false);
}

int OVListBoxControl::GetText(int index, CString& text) const {
    // With three items, indexes 0 to 2 are copied. Any other index, or no list, leaves text as the
    // caller passed it.
    if (list_ && index >= 0 && index < int(list_->Items().GetSize())) text = list_->Items()[index];
    return -1;
}
