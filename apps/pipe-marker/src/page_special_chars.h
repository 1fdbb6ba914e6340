#pragma once
// The Special Characters button of the legend and comments pages: its look,
// and the characters chosen in the special-character popup put in at the
// caret of the edit the user was in last.
#include "app/cstring.h"

class CEdit;
class CEThreeStateButton;
class VDialog;

namespace pipemarker {

void SetUpSpecialCharactersButton(CEThreeStateButton& button);
// `text` is the member bound to `edit`; the caret ends after what was put in.
void InsertSpecialCharacters(VDialog& page, CEdit& edit, CString& text);

}  // namespace pipemarker
