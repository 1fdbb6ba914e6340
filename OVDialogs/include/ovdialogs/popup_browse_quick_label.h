#pragma once
// PopupBrowseQuickLabel: the thumbnails of the quick labels under the
// templates folder the quick-label keypad chose (by language and US or UK
// English). A touched label that suits the supply, or that the user takes
// all the same, is handed to the editor to open and the popup ends; Back
// returns to the keypad of the same label type.
//
//   PopupBrowseQuickLabel popup(main);
//   if (popup.DoModal() == IDOK) ...   // the label opens once the command runs
#include "oveditor/popup_graphics_selector.h"

class PopupBrowseQuickLabel : public PopupGraphicsSelector {
    DECLARE_DYNAMIC(PopupBrowseQuickLabel)
public:
    static constexpr UINT kTitleText = 7027;
    static constexpr UINT kBackText = 9286;

    explicit PopupBrowseQuickLabel(CWnd* parent);
    ~PopupBrowseQuickLabel() override;

    BOOL OnInitDialog() override;
    static void BtnHandler(CEThreeStateButton* button, void* popup);

protected:
    void FinishOnInitDialog() override;
    bool SelectionMadeByUser() override;
};
