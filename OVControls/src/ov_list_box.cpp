/*
 * Shows a vertical list as a page of row buttons beside a scroll bar, with single or multiple
 * selection. As many rows are made as fit the panel, the panel is then shrunk to them, and the
 * same buttons are relabelled whenever the items or the scroll position change. Texts, enabled
 * flags and image ids lie in three arrays that must stay the same length. In single selection
 * selectedIndex_ decides which row is checked, in multiple selection selectionList_ does, and
 * there choosing an item again deselects it. Clicks and scrolls set the selection silently and
 * then call the selection handler.
 */
#include "ovcontrols/ov_list_box.h"

#include <algorithm>

#include "list_parts.h"
#include "ov_look.h"

BEGIN_MESSAGE_MAP(OVListBox, OVPanel)
    ON_WM_DESTROY()
    ON_WM_SIZE()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(OVListBox, OVPanel)

namespace look = ovcontrols::look;

namespace {

// The looks of the item buttons (the settings' ListBoxStyle).
constexpr int kColouredItems = 0;
constexpr int kCheckBoxItems = 1;

constexpr UINT kItemImageNormal = 5033;
constexpr UINT kItemImageDown = 5034;
constexpr UINT kItemImageDisabled = 5032;

}  // namespace

OVListBox::OVListBox(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId),
      itemHeight_(look::ListItemHeight()),
      textAlignment_(Alignment_t(look::ListItemAlignment())),
      imageAlignment_(Alignment_t(look::ListItemAlignment())),
      backColorSelected_(look::Theme().ListboxSelectedItemColor),
      downTextColor_(look::Theme().ListboxSelectedTextColor),
      nonSelectedItemColor_(look::Theme().ListboxNonSelectedItemColor) {
    // Calls the base version directly: this class's own ForeColor would also restyle the rows, and
    // there are none yet.
    CEControl::ForeColor(look::Theme().ListboxTextColor);
}

OVListBox::~OVListBox() {
    scrollBar_.reset();
    buttons_.clear();
}

BOOL OVListBox::OnInitDialog() {
    OVPanel::OnInitDialog();
    // The bar comes before the rows because its width is taken off theirs, and the back colour is
    // set before them because coloured rows copy it when they are styled.
    scrollBar_ = ovcontrols::MakeListScrollbar(this);
    SetScrollbarSizeAndPosition();
    BackColor(look::ListBoxStyle() == kColouredItems ? nonSelectedItemColor_ : look::Theme().PopupBackColor);
    OutlineColor(look::Theme().PopupBackColor);
    InitializeButtons();
    scrollBar_->ScrollHandler(&OVListBox::ScrollHandler, this);
    return TRUE;
}

void OVListBox::SetScrollbarSizeAndPosition() {
    if (scrollBar_) ovcontrols::PlaceScrollbar(*this, *scrollBar_);
}

void OVListBox::OnSize(UINT type, int cx, int cy) {
    OVPanel::OnSize(type, cx, cy);
    SetScrollbarSizeAndPosition();
    // The height set by FitHeightToRows must be let through untouched. It can be smaller than
    // RowsFor needs for the same rows: with rows of 30 and gaps of 2, a height of 96 gives three
    // rows and is fitted to 93, and 93 counted afresh would give two.
    if (buttons_.empty() || !scrollBar_ || cy == fittedHeight_) return;
    // A list moved onto its place in a popup after its rows were made would
    // cut the last rows of each page off, and the items on them could be
    // neither seen nor chosen: the rows are made again for the new height,
    // on the page that was shown. Either way the list is then as high as
    // its rows again.
    if (RowsFor(cy) == buttonsPerPage_) {
        FitHeightToRows();
        return;
    }
    const int top = PageTop();
    // The old rows must go first, since InitializeButtons does nothing while there are any.
    buttons_.clear();
    InitializeButtons();
    UpdateAfterItemsChange(false);
    // The page size may have changed, so the old top is turned into the start of the page that now
    // holds it.
    scrollBar_->Value(scrollBar_->TopOfPageIndex(top), false);
    UpdateToMatchScrollbarPosition();
}

void OVListBox::OnDestroy() {
    OVPanel::OnDestroy();
    scrollBar_.reset();
}

// --- content ---

void OVListBox::Items(const CStringArray& texts, bool notify) {
    items_.Copy(texts);
    enabled_.assign(std::size_t(texts.GetSize()), true);
    // An image id of -1 means that the item has no image.
    imageIds_.assign(std::size_t(texts.GetSize()), -1);
    UpdateAfterItemsChange(notify);
}

int OVListBox::AddString(const CString& text, int imageId) {
    items_.Add(text);
    // All three arrays grow before the refresh, which reads the flag and the image of each item
    // shown.
    enabled_.push_back(true);
    imageIds_.push_back(imageId);
    UpdateAfterItemsChange(true);
    return int(items_.GetSize()) - 1;
}

// The selection is renumbered along with the items: with 1, 2 and 4 selected, deleting 2 leaves 1
// and 3 selected. An index out of range changes nothing.
int OVListBox::DeleteString(int index) {
    if (index >= 0 && index < int(items_.GetSize())) {
        // The deleted item leaves the selection and those after it move up.
        ForgetSelectedItems([index](int i) { return i < index ? i : i == index ? -1 : i - 1; });
        items_.RemoveAt(index);
        enabled_.erase(enabled_.begin() + index);
        imageIds_.erase(imageIds_.begin() + index);
        UpdateAfterItemsChange(true);
    }
    return -1;
}

void OVListBox::ResetContent() {
    items_.RemoveAll();
    enabled_.clear();
    imageIds_.clear();
    selectionList_.clear();
    deselectedStrings_.RemoveAll();
}

// The function given maps an old index to its new one, or to a negative number when the item has
// gone. selectedIndexes_ and selectedStrings_ run in parallel, so an entry leaves both together;
// selectionList_ is rebuilt in its old order.
void OVListBox::ForgetSelectedItems(const std::function<int(int)>& newIndex) {
    // Runs from the back, so that removing an entry does not shift those still to be visited.
    for (int i = int(selectedIndexes_.GetSize()) - 1; i >= 0; --i) {
        const int moved = newIndex(selectedIndexes_[i]);
        if (moved >= 0) {
            selectedIndexes_[i] = moved;
            continue;
        }
        selectedIndexes_.RemoveAt(i);
        if (i < int(selectedStrings_.GetSize())) selectedStrings_.RemoveAt(i);
    }
    std::vector<int> kept;
    for (int index : selectionList_)
        if (const int moved = newIndex(index); moved >= 0) kept.push_back(moved);
    selectionList_ = std::move(kept);
}

void OVListBox::UpdateAfterItemsChange(bool notify) {
    const int count = int(items_.GetSize());
    // Items that are gone leave the selection.
    ForgetSelectedItems([count](int index) { return index < count ? index : -1; });
    // Without a bar there are no pages to set; the selection has been trimmed by then all the
    // same.
    if (!scrollBar_) return;
    ovcontrols::SetPages(*scrollBar_, count, buttonsPerPage_, notify);
    if (selectedIndex_ >= count) {
        // In multiple selection keeping the index in range is not a touch:
        // it toggles no item.
        if (multiSelect_)
            selectedIndex_ = count - 1;
        else
            SelectedIndex(count - 1, false);
    }
    UpdateToMatchScrollbarPosition();
    const bool barShown = count > buttonsPerPage_;
    scrollBar_->Visible(barShown);
    CRect bar;
    scrollBar_->GetWindowRect(&bar);
    ScreenToClient(&bar);
    // Rows reach up to the bar when it is shown and across its place when it is hidden: with a bar
    // from 180 to 200 they end at 180 or at 199.
    const int right = barShown ? bar.left : bar.right - 1;
    for (auto& button : buttons_) {
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        button->MoveWindow(r.left, r.top, right - r.left, r.Height());
    }
    // Done after the rows have their final width, because how large a caption can be written
    // depends on it.
    WriteRowsInOneType();
}

// Finds the smallest type that any caption needs and gives it to all rows, so that long and short
// items look alike. The first row serves as the probe: it takes each caption in turn and gets its
// own back afterwards.
void OVListBox::WriteRowsInOneType() {
    if (buttons_.empty() || look::ListBoxStyle() == kCheckBoxItems) return;
    // The type each item's caption gets in a row, as a row lays it out.
    OVThreeStateRadioButton& probe = *buttons_.front();
    const CString shown = probe.Text();
    // The probe may still carry a smaller font from an earlier pass, so measuring starts from the
    // header font again.
    probe.Font(look::HeaderFont());
    int type = probe.GetCurrentTextFontPixels();
    const int own = type;
    for (int i = 0; i < int(items_.GetSize()); ++i) {
        probe.Text(TranslatedString(items_[i]));
        // Sizes of zero or less are no measurement and are skipped. If the probe starts at 20 and
        // the captions then give 20, 16 and 18, the type becomes 16.
        if (const int written = probe.GetCurrentTextFontPixels(); written > 0 && (type == 0 || written < type))
            type = written;
    }
    probe.Text(shown);
    rowFont_.reset();
    if (type > 0 && own > 0 && type < own) {
        LOGFONTW logical;
        look::HeaderFont()->GetLogFont(&logical);
        // A negative height asks GDI for the character height, while a positive one would mean the
        // whole cell with its leading.
        logical.lfHeight = -type;
        rowFont_ = std::make_unique<CFont>();
        rowFont_->CreateFontIndirect(&logical);
    }
    // Every row needs the font set again, since the previous rowFont_ they may have been using was
    // deleted above.
    for (auto& button : buttons_) button->Font(RowFont());
}

CFont* OVListBox::RowFont() const { return rowFont_ ? rowFont_.get() : look::HeaderFont(); }

void OVListBox::InitializeButtons() {
    // Existing rows are kept, so UpdateToMatchScrollbarPosition can call this each time; without a
    // window there is no size to divide into rows.
    if (!buttons_.empty() || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const int barWidth = scrollBar_ ? scrollBar_->Width() : 0;
    const int step = spaceBetweenItems_ + itemHeight_;
    buttonsPerPage_ = RowsFor(client.Height());
    CRect rect(1, 1, client.Width() - barWidth - 2, itemHeight_);
    for (int position = 0; position < buttonsPerPage_; ++position) {
        std::unique_ptr<OVThreeStateRadioButton> button;
        if (look::ListBoxStyle() == kCheckBoxItems)
            button = std::make_unique<OVRadioButton>();
        else
            button = std::make_unique<OVThreeStateRadioButton>();
        ovcontrols::CreateBoundButton(*button, rect, this, kFirstButtonId + position);
        button->ButtonDownHandler(&OVListBox::BtnHandler, this);
        if (multiSelect_) {
            // Each row gets a group number of its own, so that several can be checked at once.
            button->GroupID(position);
            button->AllowDeselect(true);
        }
        buttons_.push_back(std::move(button));
        // The offset is one less than the step RowsFor counts with: rows of 30 with gaps of 2
        // start at 1, 32 and 63.
        rect.OffsetRect(0, step - 1);
    }
    UpdateButtonProperties();
    FitHeightToRows();
}

int OVListBox::PageTop() const { return ovcontrols::PageTop(scrollBar_.get()); }

int OVListBox::RowsFor(int height) const {
    const int step = spaceBetweenItems_ + itemHeight_;
    // Adding one gap makes up for the last row, which needs none below it: (2 + 96) / 32 gives 3.
    // A step of zero gives no rows instead of a division by zero.
    return step > 0 ? std::max((spaceBetweenItems_ + height) / step, 0) : 0;
}

int OVListBox::HeightOfRows(int rows) const {
    // Follows the offsets of InitializeButtons: three rows of 30 with gaps of 2 need 30 + 2 * 31 +
    // 1 = 93.
    return itemHeight_ + (rows - 1) * (spaceBetweenItems_ + itemHeight_ - 1) + 1;
}

void OVListBox::FitHeightToRows() {
    CWnd* parent = GetParent();
    if (buttons_.empty() || !parent) return;
    CRect place;
    GetWindowRect(&place);
    // MoveWindow places a child in its parent's client coordinates, while GetWindowRect answers in
    // screen ones.
    parent->ScreenToClient(&place);
    // Never taller than the room given: a list of one row just as high as
    // a row keeps its height.
    fittedHeight_ = std::min(HeightOfRows(int(buttons_.size())), int(place.Height()));
    if (place.Height() != fittedHeight_) MoveWindow(place.left, place.top, place.Width(), fittedHeight_);
}

bool OVListBox::InSelectionList(int index) const {
    return std::find(selectionList_.begin(), selectionList_.end(), index) != selectionList_.end();
}

void OVListBox::UpdateToMatchScrollbarPosition() {
    if (!scrollBar_) return;
    // Makes up for rows that could not be made earlier, for want of a window.
    InitializeButtons();
    const int top = PageTop();
    const int count = int(items_.GetSize());
    for (int position = 0; position < int(buttons_.size()); ++position) {
        OVThreeStateRadioButton& button = *buttons_[std::size_t(position)];
        const int item = top + position;
        if (item >= count) {
            button.Text(CString());
            button.Visible(false);
        } else {
            button.Text(TranslatedString(items_[item]));
            button.Visible(true);
            button.Enabled(enabled_[std::size_t(item)]);
            if (look::ListBoxStyle() == kColouredItems) {
                const int image = imageIds_[std::size_t(item)];
                // Rows are reused, so an item without an image must clear what the previous item
                // left in the row.
                if (image < 0) {
                    button.ImageNormal(u"");
                    button.ImageDown(u"");
                    button.ImageDisabled(u"");
                } else {
                    button.ImageNormal(UINT(image));
                    button.ImageDown(UINT(image));
                    button.ImageDisabled(UINT(image));
                }
                button.ImageAlignment(imageAlignment_, 2);
            }
        }
        button.Checked(multiSelect_ ? InSelectionList(item) : item == selectedIndex_, false);
    }
}

void OVListBox::UpdateButtonProperties() {
    const int style = look::ListBoxStyle();
    // Check box rows keep the look they were created with; styles other than the two named ones
    // get the row images below.
    if (style == kCheckBoxItems) return;
    for (auto& button : buttons_) {
        if (style == kColouredItems) {
            button->BackColorNormal(BackColor());
            button->BackColorDisabled(BackColor());
            button->BackColorDown(backColorSelected_);
            button->ForeColor(ForeColor());
            button->DownTextColor(downTextColor_);
            button->UseTransparency(false, true);
        } else {
            button->ImageNormal(kItemImageNormal);
            button->ImageDown(kItemImageDown);
            button->ImageDisabled(kItemImageDisabled);
        }
        button->Font(RowFont());
        // A centred caption keeps the margin too, at both sides: a long one
        // would otherwise run to the row's edges.
        button->TextAlignment(textAlignment_, textMargin_);
    }
}

void OVListBox::ItemImage(int index, int imageId) {
    // An id that is already set causes no redraw.
    if (index < 0 || index >= int(imageIds_.size()) || imageIds_[std::size_t(index)] == imageId) return;
    imageIds_[std::size_t(index)] = imageId;
    UpdateToMatchScrollbarPosition();
}

// --- selection ---

int OVListBox::SelectedIndex() const { return items_.IsEmpty() ? NotSelected : selectedIndex_; }

void OVListBox::SelectedIndex(int index, bool notify) {
    // Moving the bar can report a scroll that comes back here; in multiple selection a second pass
    // would toggle the item again.
    if (inSelection_) return;
    inSelection_ = true;
    selectedIndex_ = index;
    if (multiSelect_ && index == NotSelected) {
        // Clearing unselects every item; the page is redrawn below.
        while (!selectionList_.empty()) AddToSelectionList(selectionList_.front());
        justDeselected_ = false;
    } else if (multiSelect_ && index >= 0 && index < int(items_.GetSize())) {
        AddToSelectionList(index);
        // An item just deselected ends here: the bar does not move, and this method calls no
        // handler even with notify set.
        if (justDeselected_) {
            // Without buttons there is nothing to uncheck.
            if (!buttons_.empty()) buttons_[std::size_t(index) % buttons_.size()]->Checked(false, false);
            inSelection_ = false;
            return;
        }
    }
    if (scrollBar_) {
        // The bar moves before the redraw, because the rows take their items from its position.
        if (index != NotSelected) {
            selectedIndex_ = scrollBar_->AdjustToRange(index);
            scrollBar_->Value(selectedIndex_, notify);
        } else if (scrollToStartOnDeselect_) {
            scrollBar_->Value(0, notify);
        }
    }
    UpdateToMatchScrollbarPosition();
    inSelection_ = false;
    if (notify) CallSelectionHandler();
}

bool OVListBox::SelectedString(const CString& text, bool notify) {
    const int index = ItemIndex(text);
    if (index >= 0) {
        SelectedIndex(index, notify);
        return true;
    }
    // In multiple selection an unknown text changes nothing, since choosing item 0 would toggle
    // it.
    if (!multiSelect_) SelectedIndex(0, notify);
    return false;
}

CString OVListBox::SelectedString() const { return ovcontrols::ItemAt(items_, SelectedIndex()); }

CString OVListBox::SelectedString(int index) const { return ovcontrols::ItemAt(items_, index); }

int OVListBox::SelectedCount() const {
    if (multiSelect_) return int(selectionList_.size());
    return SelectedIndex() != NotSelected ? 1 : 0;
}

void OVListBox::SetButtonSelection(int item, OVThreeStateRadioButton& button) {
    button.Checked(InSelectionList(item), false);
}

// Toggles an item and keeps four collections in step: its index is in selectionList_ and
// selectedIndexes_ while it is selected, and its text moves between the selected and the
// deselected strings. justDeselected_ tells SelectedIndex which way it went.
void OVListBox::AddToSelectionList(int index) {
    const CString text = ovcontrols::ItemAt(items_, index);
    // Removes one match at most, so when two selected items have the same text the other one keeps
    // its entry.
    const auto removeFirst = [](CStringArray& texts, const CString& t) {
        for (int i = 0; i < int(texts.GetSize()); ++i)
            if (texts[i] == t) {
                texts.RemoveAt(i);
                return true;
            }
        return false;
    };
    if (InSelectionList(index)) {
        if (removeFirst(selectedStrings_, text)) deselectedStrings_.Add(text);
        for (int i = 0; i < int(selectedIndexes_.GetSize()); ++i)
            if (selectedIndexes_[i] == index) {
                selectedIndexes_.RemoveAt(i);
                break;
            }
        selectionList_.erase(std::find(selectionList_.begin(), selectionList_.end(), index));
        justDeselected_ = true;
    } else {
        selectionList_.push_back(index);
        selectedIndexes_.Add(index);
        selectedStrings_.Add(text);
        removeFirst(deselectedStrings_, text);
        justDeselected_ = false;
    }
}

// --- searching ---

int OVListBox::ItemIndex(const CString& text) const { return ovcontrols::FindExact(items_, 0, text); }

int OVListBox::FindStringExact(int start, const CString& text) const {
    return ovcontrols::FindExact(items_, start, text);
}

int OVListBox::FindString(int start, const CString& text) const { return ovcontrols::FindPrefix(items_, start, text); }

// --- handlers ---

void OVListBox::SelectionHandler(SelectionHandlerFn handler, void* user) {
    selectionHandler_ = handler;
    selectionUser_ = user;
}

void OVListBox::TopOfPageOKHandler(TopOfPageOKFn handler, void* user) {
    topOfPageHandler_ = handler;
    topOfPageUser_ = user;
}

void OVListBox::ScrollHandler(OVVerticalScrollbar* bar, void* user) {
    auto* list = static_cast<OVListBox*>(user);
    // Scrolls of any bar but the list's own are ignored.
    if (list && list->scrollBar_.get() == bar) list->DoScrollChange();
}

void OVListBox::BtnHandler(CEThreeStateButton* button, void* user) {
    if (user) static_cast<OVListBox*>(user)->DoUserSelection(button);
}

void OVListBox::DoScrollChange() {
    if (inScrollChange_ || !scrollBar_) return;
    inScrollChange_ = true;
    UpdateToMatchScrollbarPosition();
    if (selectionOnScroll_ && !ovcontrols::OnPage(*scrollBar_, SelectedIndex())) {
        const int top = PageTop();
        int chosen = top;
        // The handler may refuse the page's first item, for instance one at 10, and then 11 is
        // chosen, kept within range by the bar. It is asked just when its user pointer is set as
        // well.
        if (topOfPageUser_ && topOfPageHandler_ && !topOfPageHandler_(this, top, topOfPageUser_))
            chosen = scrollBar_->AdjustToRange(top + 1);
        SelectedIndex(chosen, false);
        CallSelectionHandler();
    }
    inScrollChange_ = false;
}

void OVListBox::DoUserSelection(CEThreeStateButton* button) {
    const int position = ovcontrols::PositionOf(buttons_, button);
    if (position < 0) return;
    // Set silently and reported separately, because SelectedIndex returns early on a deselection
    // and the handler has to hear of that too.
    SelectedIndex(PageTop() + position, false);
    CallSelectionHandler();
}

void OVListBox::CallSelectionHandler() {
    // A handler that selects another item would otherwise call itself again.
    if (inHandler_) return;
    inHandler_ = true;
    if (selectionHandler_)
        selectionHandler_(this, selectionUser_);
    else
        InvokeControlHandler(0);
    inHandler_ = false;
}

// --- look ---

void OVListBox::TextAlignment(Alignment_t alignment, int margin) {
    // The other styles keep their alignment and margin, though their rows are still restyled
    // below.
    if (look::ListBoxStyle() == kColouredItems) {
        textAlignment_ = alignment;
        textMargin_ = margin;
    }
    UpdateButtonProperties();
}

// The rows show and measure this result, while searches use the stored text.
CString OVListBox::TranslatedString(const CString& text) { return text; }

void OVListBox::ForeColor(COLORREF colour) {
    CEControl::ForeColor(colour);
    UpdateButtonProperties();
}

void OVListBox::BackColorSelected(COLORREF colour) {
    backColorSelected_ = colour;
    UpdateButtonProperties();
}

void OVListBox::DownTextColor(COLORREF colour) {
    downTextColor_ = colour;
    UpdateButtonProperties();
}

void OVListBox::MultiSelect(bool multi) {
    multiSelect_ = multi;
    // Choosing an item during a scroll would toggle it in multiple selection, so that is switched
    // off, and leaving multiple selection does not switch it back on. Call this before the rows
    // are made: they take their groups from multiSelect_ at that moment.
    if (multi) selectionOnScroll_ = false;
}

int OVListBox::TopOfPageIndex(int index) const { return scrollBar_ ? scrollBar_->TopOfPageIndex(index) : 0; }
