#pragma once
// What several wizard pages build alike: the item list over a placeholder,
// and the Special Characters button of the legend and comments pages with
// the characters chosen in the special-character popup put in at the caret
// of the edit the user was in last.
#include <memory>
#include <vector>

#include "app/cstring.h"
#include "ovcontrols/ov_list_box.h"

class CEdit;
class CEThreeStateButton;
class VDialog;

namespace pipemarker {

// The page's item list over its placeholder, shown; its picks go to `handler`.
std::unique_ptr<OVListBox> CreateItemList(CEDialog& page, int placeholderId, OVListBox::SelectionHandlerFn handler,
                                          void* user);
// The list shows the texts, nothing picked anew.
void ShowItems(OVListBox& list, const std::vector<CString>& items);

void SetUpSpecialCharactersButton(CEThreeStateButton& button);
// `text` is the member bound to `edit`; the caret ends after what was put in.
void InsertSpecialCharacters(VDialog& page, CEdit& edit, CString& text);

}  // namespace pipemarker
