// What several wizard pages build alike.
#include "page_controls.h"

#include "app/carray.h"
#include "app/controls.h"
#include "app/messages.h"
#include "ovappres/vdialog.h"
#include "ovappres/vres_interface.h"
#include "widgetset/ce_three_state_button.h"

namespace pipemarker {

namespace {

// Builds the item list, dresses the special characters button and inserts chosen characters on
// behalf of the wizard pages. The functions keep no state: the page owns the list it gets and
// passes in the edit and the member they work on.
constexpr int kAlignRight = 2;
constexpr int kTextMargin = 60;

}  // namespace

// `user` comes back with each pick, so it has to live as long as the list does.
std::unique_ptr<OVListBox> CreateItemList(CEDialog& page, int placeholderId, OVListBox::SelectionHandlerFn handler,
                                          void* user) {
    auto list = std::make_unique<OVListBox>(OVListBox::kTemplateId, &page, placeholderId);
    list->Create(OVListBox::kTemplateId, &page);
    list->Visible(true);
    list->SelectionHandler(handler, user);
    return list;
}

void ShowItems(OVListBox& list, const std::vector<CString>& items) {
    CStringArray texts;
    for (const CString& item : items) texts.Add(item);
    list.Items(texts, false);
}

void SetUpSpecialCharactersButton(CEThreeStateButton& button) {
    button.ImageNormal(5251);
    button.ImageDown(5249);
    button.ImageDisabled(5250);
    button.TextAlignment(CEControl::Alignment_t(kAlignRight), kTextMargin);
    button.ImageAlignment(CEControl::Alignment_t(kAlignRight), 0);
}

void InsertSpecialCharacters(VDialog& page, CEdit& edit, CString& text) {
    int start = 0, end = 0;
    edit.GetSel(start, end);
    // With a selection the insertion point is its end, and the selected text stays.
    const int caret = start == end ? start : end;
    page.UpdateData(TRUE);
    VResInterface* res = VResInterface::Current();
    // An empty result leaves the text as it is, but focus and caret are still restored below.
    const CString chosen = res ? res->DoDialogInsertChar(&page) : CString();
    // The caret is held within the text. "ABCD" with the caret at 2 and "x" chosen becomes
    // "ABxCD", with the caret then at 3.
    const int at = std::min(caret, text.GetLength());
    text = text.Left(at) + chosen + text.Mid(at);
    page.UpdateData(FALSE);
    edit.SetFocus();
    const int after = at + chosen.GetLength();
    edit.SetSel(after, after);
    edit.SendMessage(EM_SCROLLCARET, 0, 0);
}

}  // namespace pipemarker
