/*
 * Shows a list as one horizontal row of candidate buttons with a scroll bar beside them. The
 * buttons are made in OnInitDialog and reused for each page: a change of items or of scroll
 * position ends in UpdateToMatchScrollbarPosition, which writes the items from the page top onward
 * into them. Clicks and scrolls come in through static handlers that get the list back from their
 * user pointer, set the selection silently and then report it. Three flags keep selection,
 * scrolling and the selection handler from re-entering themselves.
 */
#include <algorithm>

#include "app/cgdi_object.h"
#include "app/gdi_calls.h"
#include "hostlayer/ce_resizer.h"
#include "ovcontrols/ov_settings.h"
#include "list_parts.h"
#include "ov_look.h"
#include "ovcontrols/ov_list_box.h"

BEGIN_MESSAGE_MAP(OVCHListBox, OVPanel)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(OVCHListBox, OVPanel)

CFont* OVCHListBox::m_ChineseCharFont = nullptr;

namespace look = ovcontrols::look;

OVCHListBox::OVCHListBox(int mode, UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId),
      itemPitch_(mode == 0 ? 74 : 104),
      itemWidth_(mode == 0 ? 63 : 91),
      rowExtent_(mode == 0 ? 383 : 527) {}

// OnDestroy may have released the bar already; resetting an empty pointer does nothing.
OVCHListBox::~OVCHListBox() {
    scrollBar_.reset();
    buttons_.clear();
}

BOOL OVCHListBox::OnInitDialog() {
    OVPanel::OnInitDialog();
    scrollBar_ = ovcontrols::MakeListScrollbar(this);
    ovcontrols::PlaceScrollbar(*this, *scrollBar_);
    BackColor(look::Theme().IMEEditBackgroundColor);
    // The font is static, so the first list initialised makes it and later ones share it. No
    // single list may delete it, because the buttons of other lists hold the same pointer.
    if (!m_ChineseCharFont) {
        LOGFONTW logical;
        // A cell 30 pixels high (at the design resolution): a candidate
        // reads at a glance.
        logical.lfHeight = CEResizer::FontSizeToActual(30);
        const std::u16string face = u"Tahoma";
        std::copy(face.begin(), face.end(), logical.lfFaceName);
        m_ChineseCharFont = new CFont;
        m_ChineseCharFont->CreateFontIndirect(&logical);
    }
    // Whole buttons per page: 383 / 74 gives 5 in mode 0, and 527 / 104 gives 5 otherwise.
    buttonsPerPage_ = rowExtent_ / itemPitch_;
    CRect rect(1, 1, itemWidth_, itemHeight_);
    for (int position = 0; position < buttonsPerPage_; ++position) {
        // The first button keeps its place at the left edge. The others are counted from its right
        // side in steps of the pitch: in mode 0, position 2 starts at spacing_ + 63 + 1 + 74,
        // which is spacing_ + 138.
        if (position > 0) {
            const int left = spacing_ + itemWidth_ + 1 + (position - 1) * itemPitch_;
            rect = CRect(CPoint(left, rect.top), rect.Size());
        }
        auto button = std::make_unique<OVThreeStateRadioButton>();
        button->CreateResizable(rect, this, OVListBox::kFirstButtonId + position, true);
        button->BackColorNormal(look::Theme().IMEEditBackgroundColor);
        button->BackColorDisabled(look::Theme().IMEEditBackgroundColor);
        button->BackColorDown(look::Theme().ListboxSelectedItemColor);
        button->DrawOutline(false);
        button->ForeColor(look::Theme().ListboxTextColor);
        button->DownTextColor(look::Theme().ListboxSelectedTextColor);
        button->UseTransparency(false, true);
        button->AlwaysHandleOnClick(true);
        button->Font(m_ChineseCharFont);
        if (textAlignment_ != ALIGN_CENTER) button->TextAlignment(textAlignment_, 4);
        // The handler is static, so the list passes itself as the user pointer to be found again
        // on a click.
        button->ButtonDownHandler(&OVCHListBox::BtnHandler, this);
        buttons_.push_back(std::move(button));
    }
    // Attached after the buttons exist, so a scroll reported through it finds a complete row to
    // relabel.
    scrollBar_->ScrollHandler(&OVCHListBox::ScrollHandler, this);
    ResizeForResolutionChange(false);
    return TRUE;
}

void OVCHListBox::OnSize(UINT type, int cx, int cy) {
    OVPanel::OnSize(type, cx, cy);
    // A size message can arrive before OnInitDialog has made the bar or after OnDestroy has
    // released it.
    if (scrollBar_) ovcontrols::PlaceScrollbar(*this, *scrollBar_);
}

void OVCHListBox::OnDestroy() {
    OVPanel::OnDestroy();
    scrollBar_.reset();
}

// A click on the panel itself, between the buttons, reports the current selection again without
// changing it. The index can be -1 here.
void OVCHListBox::OnLButtonDown(UINT, CPoint) { CallSelectionHandler(selectedIndex_); }

// --- content ---

void OVCHListBox::Items(const CStringArray& texts, bool notify) {
    items_.Copy(texts);
    UpdateAfterItemsChange(notify);
}

int OVCHListBox::AddString(const CString& text) {
    items_.Add(text);
    UpdateAfterItemsChange(true);
    return int(items_.GetSize()) - 1;
}

int OVCHListBox::DeleteString(int index) {
    if (index >= 0 && index < int(items_.GetSize())) {
        items_.RemoveAt(index);
        UpdateAfterItemsChange(true);
    }
    return -1;
}

// Empties the items without a refresh: buttons and scroll range stay as they are until the next
// content change. Meanwhile SelectedIndex() answers -1, because it tests for an empty list first.
void OVCHListBox::ResetContent() { items_.RemoveAll(); }

void OVCHListBox::UpdateAfterItemsChange(bool notify) {
    if (!scrollBar_) return;
    const int count = int(items_.GetSize());
    // The pages are set before the selection is corrected, because SelectedIndex clamps through
    // the bar. With item 4 selected and three items left, the selection moves to 2; with none left
    // it becomes -1.
    ovcontrols::SetPages(*scrollBar_, count, buttonsPerPage_, notify);
    if (selectedIndex_ >= count) SelectedIndex(count - 1, false);
    UpdateToMatchScrollbarPosition();
    scrollBar_->Visible(count > buttonsPerPage_);
}

int OVCHListBox::PageTop() const { return ovcontrols::PageTop(scrollBar_.get()); }

void OVCHListBox::UpdateToMatchScrollbarPosition() {
    if (!scrollBar_) return;
    const int top = PageTop();
    const int count = int(items_.GetSize());
    for (int position = 0; position < int(buttons_.size()); ++position) {
        OVThreeStateRadioButton& button = *buttons_[std::size_t(position)];
        // Item and button differ by the page top: with the top at 5, the button at position 2
        // shows item 7. Positions past the last item are emptied and hidden.
        const int item = top + position;
        if (item >= count) {
            button.Text(CString());
            button.Visible(false);
        } else {
            button.Text(TranslatedString(items_[item]));
            button.Visible(true);
        }
        button.Checked(item == selectedIndex_, false);
    }
}

// --- selection ---

int OVCHListBox::SelectedIndex() const { return items_.IsEmpty() ? -1 : selectedIndex_; }

void OVCHListBox::SelectedIndex(int index, bool notify) {
    // Moving the bar below can lead back here through the scroll handler; the nested call must not
    // overwrite the selection being set.
    if (inSelection_) return;
    inSelection_ = true;
    selectedIndex_ = index;
    if (scrollBar_) {
        // -1 means no selection and must not be clamped into a real item. The bar cannot stand at
        // -1, so it goes to 0 instead.
        if (index != -1) selectedIndex_ = scrollBar_->AdjustToRange(index);
        scrollBar_->Value(std::max(selectedIndex_, 0), notify);
    }
    UpdateToMatchScrollbarPosition();
    // The flag is dropped before the handler runs, so that the handler may itself choose another
    // item.
    inSelection_ = false;
    if (notify) CallSelectionHandler(index);
}

void OVCHListBox::ClearSelection(bool notify) {
    selectedIndex_ = -1;
    if (scrollBar_) scrollBar_->Value(0, notify);
    UpdateToMatchScrollbarPosition();
    if (notify) CallSelectionHandler(-1);
}

// A text that is not in the list selects the first item, and the result false tells the caller so.
bool OVCHListBox::SelectedString(const CString& text, bool notify) {
    const int index = ItemIndex(text);
    SelectedIndex(std::max(index, 0), notify);
    return index >= 0;
}

CString OVCHListBox::SelectedString() const { return ovcontrols::ItemAt(items_, SelectedIndex()); }

CString OVCHListBox::SelectedString(int index) const { return ovcontrols::ItemAt(items_, index); }

int OVCHListBox::ItemIndex(const CString& text) const { return ovcontrols::FindExact(items_, 0, text); }

int OVCHListBox::FindStringExact(int start, const CString& text) const {
    return ovcontrols::FindExact(items_, start, text);
}

int OVCHListBox::FindString(int start, const CString& text) const { return ovcontrols::FindPrefix(items_, start, text); }

// --- handlers ---

void OVCHListBox::SelectionHandler(SelectionHandlerFn handler, void* user) {
    selectionHandler_ = handler;
    selectionUser_ = user;
}

void OVCHListBox::ScrollHandler(OVVerticalScrollbar* bar, void* user) {
    auto* list = static_cast<OVCHListBox*>(user);
    if (list && list->scrollBar_.get() == bar) list->DoScrollChange();
}

void OVCHListBox::BtnHandler(CEThreeStateButton* button, void* user) {
    if (user) static_cast<OVCHListBox*>(user)->DoUserSelection(button);
}

void OVCHListBox::DoScrollChange() {
    if (inScrollChange_ || !scrollBar_) return;
    inScrollChange_ = true;
    UpdateToMatchScrollbarPosition();
    // When the selected item has left the page, the first one shown takes its place: with five
    // buttons and item 2 selected, scrolling to top 5 selects and reports item 5.
    if (!ovcontrols::OnPage(*scrollBar_, SelectedIndex())) {
        const int top = PageTop();
        SelectedIndex(top, false);
        CallSelectionHandler(top);
    }
    inScrollChange_ = false;
}

void OVCHListBox::DoUserSelection(CEThreeStateButton* button) {
    const int position = ovcontrols::PositionOf(buttons_, button);
    // A button that is not in this list's row gives a negative position and is ignored.
    if (position < 0) return;
    const int index = PageTop() + position;
    SelectedIndex(index, false);
    CallSelectionHandler(index);
}

void OVCHListBox::CallSelectionHandler(int index) {
    // A handler that changes the selection would otherwise be called again from within itself.
    if (inHandler_) return;
    inHandler_ = true;
    if (selectionHandler_)
        selectionHandler_(index, selectionUser_);
    else
        InvokeControlHandler(0);
    inHandler_ = false;
}

void OVCHListBox::TextAlignment(Alignment_t alignment) {
    textAlignment_ = alignment;
    // Without a window the alignment is just stored; OnInitDialog gives it to the buttons when it
    // makes them.
    if (!m_hWnd) return;
    for (auto& button : buttons_) button->TextAlignment(alignment, 4);
}

// The result is what the buttons show; searches and SelectedString work on the stored text
// instead.
CString OVCHListBox::TranslatedString(const CString& text) { return text; }
