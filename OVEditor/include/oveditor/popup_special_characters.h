#pragma once
// PopupSpecialCharacters: characters the keyboard does not offer, 60 to a
// page over 20 pages, a row of the ten picked last, and the field the
// picked characters are typed into. OK gives the field's text back to the
// caller; the recent row is kept for the next opening only on OK.
//
//   PopupSpecialCharacters popup(this);
//   if (popup.DoModal() == IDOK) Insert(popup.SpecialCharacters());
#include <memory>

#include "app/cgdi_object.h"

#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_scroll_bar.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/ov_ime_aware_dialog.h"
#include "widgetset/ce_text_grid.h"

class PopupSpecialCharacters : public OVIMEAwareDialog {
    DECLARE_DYNAMIC(PopupSpecialCharacters)
public:
    static constexpr UINT kTemplateId = 9364;
    static constexpr int kInsertId = 9353;
    static constexpr int kGridId = 9358;
    static constexpr int kRecentId = 9359;
    static constexpr int kScrollbarId = 9360;
    static constexpr int kTitleId = 9291;
    static constexpr int kInsertBoxId = 9355;
    static constexpr int kRecentLabelId = 9292;
    static constexpr int kRows = 5;
    static constexpr int kColumns = 12;
    static constexpr int kPageSize = kRows * kColumns;
    static constexpr int kRecentCount = 10;
    static constexpr int kScrollMaximum = 1179;
    // The first character of the last page.
    static constexpr int kLastPageStart = 0x2080;
    static const int FIRST_CHAR_IN_SET = 32;

    explicit PopupSpecialCharacters(CWnd* parent);
    ~PopupSpecialCharacters() override;

    BOOL OnInitDialog() override;
    CString SpecialCharacters() const { return result_; }
    // The face the characters are shown in; empty (the default): the
    // current text font of the editor's label.
    const CString& FontName() const { return fontName_; }
    void FontName(const CString& face) { fontName_ = face; }
    const CString& RecentCharacters() const { return recent_; }
    int CurrentPage() const { return page_; }
    OVVerticalScrollbar* Scrollbar() const { return scrollbar_.get(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void SetCharPage(int page, bool moveScrollbar);
    int FirstCharInPage() const;
    void AddToRecent(UINT character);
    void InitializeFont();
    void DoScrollChange();
    static void SelHandler(CETextGrid* grid, int cell, void* user);
    static void ScrollHandler(OVVerticalScrollbar* bar, void* user);
    static void BtnHandler(CEThreeStateButton* button, void* user);

private:
    int FirstCharOf(int page) const;
    void FocusInsertField();

    OVStaticTitle title_;
    OVEdit insert_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    OVGroupBox insertBox_;
    CETextGrid grid_;
    CETextGrid recentGrid_;
    OVStatic recentLabel_;
    std::unique_ptr<OVVerticalScrollbar> scrollbar_;
    CString result_;
    int page_ = 0;
    CString fontName_;
    CFont insertFont_;
    CString recent_;
};
