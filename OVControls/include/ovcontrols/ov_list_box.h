#pragma once
// The touch lists. OVListBox: a child panel showing one page of items as a
// column of radio-style buttons beside a scroll bar, with single or multiple
// selection, per-item pictures and three looks chosen by the settings'
// ListBoxStyle. OVListBoxControl: a static placed in a dialog template that
// makes an OVListBox over itself. OVCHListBox: the candidate row of the
// pinyin input method, five text buttons in one row.
//
// The page always starts at a multiple of the page length; paging goes
// through the scroll bar. A list is as high as its page of rows: the room
// under the last row that holds no whole row is given back to the dialog,
// so that nothing there looks like a further item. A list too small for
// one button gets none and pages one item at a time.
#include <functional>
#include <memory>
#include <vector>

#include "app/carray.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_panel.h"
#include "ovcontrols/ov_scroll_bar.h"
#include "widgetset/ce_static.h"

class CFont;

class OVListBox : public OVPanel {
    DECLARE_DYNAMIC(OVListBox)
public:
    using SelectionHandlerFn = void (*)(OVListBox* list, void* user);
    using TopOfPageOKFn = bool (*)(OVListBox* list, int index, void* user);

    static constexpr int NotSelected = -1;
    static constexpr UINT kTemplateId = 6174;
    static constexpr int kScrollbarPlaceholderId = 6118;
    static constexpr int kFirstButtonId = 6119;

    OVListBox(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVListBox() override;

    BOOL OnInitDialog() override;

    // --- content (the list's window must exist) ---
    void Items(const CStringArray& texts, bool notify);
    const CStringArray& Items() const { return items_; }
    int AddString(const CString& text, int imageId = -1);
    int DeleteString(int index);
    void ResetContent();
    void UpdateAfterItemsChange(bool notify);
    void InitializeButtons();
    void UpdateToMatchScrollbarPosition();
    void ItemImage(int index, int imageId);
    // The row's image; -1 for none or a row that does not exist.
    int ItemImage(int index) const {
        return index >= 0 && index < int(imageIds_.size()) ? imageIds_[std::size_t(index)] : -1;
    }
    void ImageAlignment(Alignment_t alignment) { imageAlignment_ = alignment; }

    // --- selection ---
    int SelectedIndex() const;
    void SelectedIndex(int index, bool notify);
    void ClearSelection(bool notify) { SelectedIndex(NotSelected, notify); }
    bool SelectedString(const CString& text, bool notify);
    CString SelectedString() const;
    // Empty for a negative index or one at or past the end.
    CString SelectedString(int index) const;
    const CArray<int, int>& SelectedIndexes() const { return selectedIndexes_; }
    const CStringArray& SelectedStrings() const { return selectedStrings_; }
    const CStringArray& DeselectedStrings() const { return deselectedStrings_; }
    int SelectedCount() const;
    void SetButtonSelection(int item, OVThreeStateRadioButton& button);

    // --- searching, without regard to case ---
    int ItemIndex(const CString& text) const;
    int FindStringExact(int start, const CString& text) const;
    int FindString(int start, const CString& text) const;

    // --- handlers ---
    virtual void SelectionHandler(SelectionHandlerFn handler, void* user);
    virtual void TopOfPageOKHandler(TopOfPageOKFn handler, void* user);
    static void ScrollHandler(OVVerticalScrollbar* bar, void* user);
    static void BtnHandler(CEThreeStateButton* button, void* user);

    // --- look ---
    virtual Alignment_t TextAlignment() const { return textAlignment_; }
    virtual void TextAlignment(Alignment_t alignment, int margin);
    // The text an item shows; the item itself here.
    virtual CString TranslatedString(const CString& text);
    using CEControl::ForeColor;
    void ForeColor(COLORREF colour) override;
    COLORREF BackColorSelected() const { return backColorSelected_; }
    void BackColorSelected(COLORREF colour);
    COLORREF DownTextColor() const { return downTextColor_; }
    void DownTextColor(COLORREF colour);
    COLORREF NonSelectedItemColor() const { return nonSelectedItemColor_; }
    void NonSelectedItemColor(COLORREF colour) { nonSelectedItemColor_ = colour; }
    int SpaceBetweenItems() const { return spaceBetweenItems_; }
    void SpaceBetweenItems(int space) { spaceBetweenItems_ = space; }
    int ItemHeight() const { return itemHeight_; }
    void ItemHeight(int height) { itemHeight_ = height; }

    // --- behaviour ---
    bool MultiSelect() const { return multiSelect_; }
    void MultiSelect(bool multi);
    bool SelectionOnScroll() const { return selectionOnScroll_; }
    void SelectionOnScroll(bool select) { selectionOnScroll_ = select; }
    bool SetScrollbarToStartOnDeselect() const { return scrollToStartOnDeselect_; }
    void SetScrollbarToStartOnDeselect(bool toStart) { scrollToStartOnDeselect_ = toStart; }
    int TopOfPageIndex(int index) const;

    // --- parts, for the owner and tests ---
    OVVerticalScrollbar* Scrollbar() const { return scrollBar_.get(); }
    int ButtonCount() const { return int(buttons_.size()); }
    OVThreeStateRadioButton* Button(int position) const { return buttons_.at(std::size_t(position)).get(); }

protected:
    void UpdateButtonProperties();
    void DoScrollChange();
    void DoUserSelection(CEThreeStateButton* button);
    void CallSelectionHandler();
    void AddToSelectionList(int index);
    void SetScrollbarSizeAndPosition();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The first item of the page the scroll bar shows.
    int PageTop() const;
    // How many rows a list of that height shows.
    int RowsFor(int height) const;
    // The height that `rows` rows take: the first from a pixel below the
    // top edge down to the item height, each next one step further down,
    // and a pixel under the last.
    int HeightOfRows(int rows) const;
    // Makes the list as high as its rows.
    void FitHeightToRows();
    // Writes every row in one type: the largest, from the list's own font
    // down, in which a row lays out each item's caption (a long name would
    // otherwise stand smaller than its neighbours).
    void WriteRowsInOneType();
    CFont* RowFont() const;
    bool InSelectionList(int index) const;
    // Gives each selected index its new place, or drops it (with its
    // selected text) where `newIndex` answers -1.
    void ForgetSelectedItems(const std::function<int(int)>& newIndex);

    std::unique_ptr<OVVerticalScrollbar> scrollBar_;
    std::vector<std::unique_ptr<OVThreeStateRadioButton>> buttons_;
    std::unique_ptr<CFont> rowFont_;  // the rows' type when smaller than the list's font
    SelectionHandlerFn selectionHandler_ = nullptr;
    void* selectionUser_ = nullptr;
    TopOfPageOKFn topOfPageHandler_ = nullptr;
    void* topOfPageUser_ = nullptr;
    CStringArray items_;
    std::vector<bool> enabled_;
    std::vector<int> imageIds_;
    int buttonsPerPage_ = 0;
    // The height the list gave itself for its rows; 0 before it had rows.
    int fittedHeight_ = 0;
    int itemHeight_;
    int selectedIndex_ = NotSelected;
    CArray<int, int> selectedIndexes_;
    bool inScrollChange_ = false;
    bool inHandler_ = false;
    bool inSelection_ = false;
    bool selectionOnScroll_ = true;
    bool multiSelect_ = false;
    bool justDeselected_ = false;
    std::vector<int> selectionList_;
    CStringArray selectedStrings_;
    CStringArray deselectedStrings_;
    Alignment_t textAlignment_;
    Alignment_t imageAlignment_;
    COLORREF backColorSelected_;
    int textMargin_ = 4;
    COLORREF downTextColor_;
    COLORREF nonSelectedItemColor_;
    int spaceBetweenItems_ = 0;
    bool scrollToStartOnDeselect_ = true;
};

class OVListBoxControl : public CEStatic {
    DECLARE_DYNAMIC(OVListBoxControl)
public:
    OVListBoxControl(int placeholderId, bool multiSelect);
    ~OVListBoxControl() override;

    virtual void SelectionHandler(OVListBox::SelectionHandlerFn handler, void* user);

    int GetCurSel() const { return SelectedIndex(); }
    int SelectedIndex() const { return list_ ? list_->SelectedIndex() : -1; }
    void SelectedIndex(int index, bool notify);
    void SetCurSel(int index) { SelectedIndex(index, false); }
    int GetCount() const { return list_ ? int(list_->Items().GetSize()) : 0; }
    void ClearSelection();
    void Items(const CStringArray& texts, bool notify);
    void ItemImage(int index, int imageId);
    void ImageAlignment(Alignment_t alignment);
    void ResetContent();
    using CEControl::Visible;
    bool Visible() const override;
    void Visible(bool show) override;
    bool SelectionOnScroll() const { return list_ ? list_->SelectionOnScroll() : true; }
    void SelectionOnScroll(bool select);
    bool MultiSelect() const { return list_ ? list_->MultiSelect() : false; }
    bool SetScrollbarToStartOnDeselect() const { return list_ ? list_->SetScrollbarToStartOnDeselect() : true; }
    void SetScrollbarToStartOnDeselect(bool toStart);
    const CStringArray& SelectedStrings() const;
    const CStringArray& DeselectedStrings() const;
    const CArray<int, int>& SelectedIndexes() const;
    CString SelectedString() const { return list_ ? list_->SelectedString() : CString(); }
    void SelectedString(const CString& text);
    int FindStringExact(int start, const CString& text) const { return list_ ? list_->FindStringExact(start, text) : -1; }
    int AddString(const CString& text) { return list_ ? list_->AddString(text, -1) : -1; }
    int DeleteString(int index) { return list_ ? list_->DeleteString(index) : -1; }
    OVListBox* ListBox() const { return list_.get(); }
    int ItemHeight() const { return itemHeight_; }
    void ItemHeight(int height) { itemHeight_ = height; }
    // Copies the item's text when it exists; -1 in every case.
    int GetText(int index, CString& text) const;

protected:
    void PreSubclassWindow() override;
    static void SelHandler(OVListBox* list, void* user);
    static void ListBoxPostCreationCallback(OVListBoxControl& control);

private:
    std::unique_ptr<OVListBox> list_;
    int placeholderId_;
    bool multiSelect_;
    int itemHeight_;
    bool handlerInstalled_ = false;
};

class OVCHListBox : public OVPanel {
    DECLARE_DYNAMIC(OVCHListBox)
public:
    using SelectionHandlerFn = void (*)(int index, void* user);

    // `mode` 0: narrow candidates (pitch 74, width 63); else wide ones
    // (pitch 104, width 91).
    OVCHListBox(int mode, UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVCHListBox() override;

    BOOL OnInitDialog() override;

    void Items(const CStringArray& texts, bool notify);
    const CStringArray& Items() const { return items_; }
    int AddString(const CString& text);
    int DeleteString(int index);
    void ResetContent();
    void UpdateAfterItemsChange(bool notify);
    void UpdateToMatchScrollbarPosition();

    int SelectedIndex() const;
    void SelectedIndex(int index, bool notify);
    void ClearSelection(bool notify);
    bool SelectedString(const CString& text, bool notify);
    CString SelectedString() const;
    CString SelectedString(int index) const;
    int ItemIndex(const CString& text) const;
    int FindStringExact(int start, const CString& text) const;
    int FindString(int start, const CString& text) const;

    virtual void SelectionHandler(SelectionHandlerFn handler, void* user);
    virtual Alignment_t TextAlignment() const { return textAlignment_; }
    virtual void TextAlignment(Alignment_t alignment);
    virtual CString TranslatedString(const CString& text);
    static void ScrollHandler(OVVerticalScrollbar* bar, void* user);
    static void BtnHandler(CEThreeStateButton* button, void* user);

    OVVerticalScrollbar* Scrollbar() const { return scrollBar_.get(); }
    int ButtonCount() const { return int(buttons_.size()); }
    OVThreeStateRadioButton* Button(int position) const { return buttons_.at(std::size_t(position)).get(); }

    // One font for the candidate lists of the process.
    static CFont* m_ChineseCharFont;

protected:
    void DoScrollChange();
    void DoUserSelection(CEThreeStateButton* button);
    void CallSelectionHandler(int index);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int PageTop() const;

    std::unique_ptr<OVVerticalScrollbar> scrollBar_;
    std::vector<std::unique_ptr<OVThreeStateRadioButton>> buttons_;
    SelectionHandlerFn selectionHandler_ = nullptr;
    void* selectionUser_ = nullptr;
    CStringArray items_;
    int buttonsPerPage_ = 0;
    int itemHeight_ = 40;
    int selectedIndex_ = -1;
    int itemPitch_;
    int itemWidth_;
    int spacing_ = 13;
    bool inScrollChange_ = false;
    bool inHandler_ = false;
    bool inSelection_ = false;
    int rowExtent_;
    Alignment_t textAlignment_ = ALIGN_CENTER;
};
