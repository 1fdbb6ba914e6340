/*
 * Shows the subfolders of a root folder as categories and the pictures of the chosen category as a
 * grid of buttons. SetCategoryDir sets the root and file patterns, and SetCategory collects the
 * matching files and hands them to the graphics list. That list makes one page of cells and reuses
 * them: the scroll bar's value gives the first file, and SetButtons refills the cells from there.
 * A pressed cell turns its place on the page into a file index and reports it.
 */
#include "ovcontrols/ov_category_list.h"

#include <algorithm>

#include "app/cwait_cursor.h"
#include "hostlayer/ce_file.h"
#include "ovcontrols/ov_settings.h"
#include "list_parts.h"
#include "ov_look.h"

IMPLEMENT_DYNAMIC(OVPanelCategoriesList, OVListBox)
IMPLEMENT_DYNAMIC(OVPanelGraphicsList, OVPanel)

namespace look = ovcontrols::look;

namespace {

// The names of what a pattern matches: the folders (or the files).
std::vector<CString> Matches(const CString& pattern, bool folders) {
    std::vector<CString> names;
    CCeFileFind find;
    BOOL more = find.FindFile(pattern);
    while (more) {
        // As with MFC's CFileFind, an entry can be read only after this call, and a result of
        // FALSE still comes with the last entry. The name is therefore taken after the call and
        // the result tested only in the next round.
        more = find.FindNextFileW();
        if (bool(find.IsDirectory()) == folders) names.push_back(find.GetFileName());
    }
    return names;
}

// A template's placeholder (the empty picture, the empty sign header) stands
// for a picture still to be chosen: it is no picture to choose itself.
bool IsPlaceholderPicture(const CString& name) {
    const OVSettings& settings = *OrviaSettings();
    return name.CompareNoCase(settings.EmptyGraphicFileName) == 0 ||
           name.CompareNoCase(settings.EmptySignHeaderFileName) == 0;
}

}  // namespace

// --- categories ---

OVPanelCategoriesList::OVPanelCategoriesList(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVListBox(dialogId, parent, placeholderId), docType_(std::make_unique<look::DocTypeTexts>()) {}

OVPanelCategoriesList::~OVPanelCategoriesList() = default;

BOOL OVPanelCategoriesList::OnInitDialog() {
    OVListBox::OnInitDialog();
    SelectedIndex(0, false);
    return TRUE;
}

void OVPanelCategoriesList::DirFilter(DirFilterFn filter, void* user) {
    // The filter is consulted while folders are being read, so a change shows only after the
    // categories are read again.
    dirFilter_ = filter;
    dirFilterUser_ = user;
}

void OVPanelCategoriesList::SetCategoryDir(const CString& folder, const CString& patterns, bool reload) {
    rootFolder_ = folder;
    // Category names and patterns are appended directly to the root, so it has to end in a
    // backslash.
    if (rootFolder_.Right(1) != CString(u"\\")) rootFolder_ += u"\\";
    patterns_.RemoveAll();
    const std::u16string& text = patterns.Str();
    std::size_t start = 0;
    while (start < text.size()) {
        // "*.bmp, *.jpg," gives two patterns: spaces are trimmed and empty pieces dropped. Without
        // a further comma the piece runs to the end of the text, and start then lies beyond it,
        // which ends the loop.
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        CString piece(text.substr(start, comma - start));
        piece.Trim();
        if (!piece.IsEmpty()) patterns_.Add(piece);
        start = comma + 1;
    }
    docType_->LoadFolder(folder);
    // Without reload the old categories stay listed until ResetCategoryNames is called.
    if (reload) ResetCategoryNames();
}

void OVPanelCategoriesList::AddCategoryDir(const CString& folder) {
    rootFolder_ = folder;
    AddCategoriesToList();
}

void OVPanelCategoriesList::ResetCategoryNames() {
    // AddCategoriesToList only appends, so the names of the former root must go first.
    categoryNames_.RemoveAll();
    AddCategoriesToList();
}

void OVPanelCategoriesList::AddCategoriesToList() {
    // No category counts as current now, so the next SetCategory is not skipped because its index
    // happens to equal the old one.
    currentCategory_ = -1;
    for (const CString& name : Matches(rootFolder_ + u"*.*", true))
        if (!dirFilter_ || dirFilter_(name, dirFilterUser_)) categoryNames_.Add(name);
    // Sorting comes before Items so that rows and categoryNames_ share one order; SetCategory uses
    // its index on the array.
    categoryNames_.Sort();
    Items(categoryNames_, true);
}

void OVPanelCategoriesList::AddFilenamesWithPattern(const CString& category, const CString& pattern) {
    // Names without a dot are left out, even if the pattern matches them.
    for (const CString& name : Matches(rootFolder_ + category + u"\\" + pattern, false))
        if (name.Find(u'.') >= 0 && !IsPlaceholderPicture(name)) dataFileNames_.Add(name);
}

void OVPanelCategoriesList::SetCategory(int index, bool force) {
    CWaitCursor wait;
    const int count = NumCategories();
    if (count == 0) return;
    // An index out of range is moved to the nearest category: with 5 of them, 9 becomes 4 and -1
    // becomes 0.
    index = std::min(std::max(index, 0), count - 1);
    // Choosing the current category again does nothing unless forced, which spares reading the
    // folder and making the pictures anew.
    if (!graphicsList_ || (index == currentCategory_ && !force)) return;
    const CString name = categoryNames_[index];
    dataFileNames_.RemoveAll();
    for (const CString& pattern : patterns_) AddFilenamesWithPattern(name, pattern);
    dataFileNames_.Sort();
    // The folder goes over first, because the next call can already build picture paths from it.
    graphicsList_->SetCategoryDir(rootFolder_);
    graphicsList_->SetCategory(name, dataFileNames_, force);
    currentCategory_ = std::max(ovcontrols::FindExact(categoryNames_, 0, name), 0);
}

CString OVPanelCategoriesList::GetCategoryName(int index, bool translate) const {
    const CString name = ovcontrols::ItemAt(categoryNames_, index);
    return translate ? docType_->Translated(name) : name;
}

CString OVPanelCategoriesList::GetDataFileName(int index) const { return ovcontrols::ItemAt(dataFileNames_, index); }

void OVPanelCategoriesList::SelectedDataFile(const CString& fileName) {
    if (!graphicsList_) return;
    // Case is ignored, and an unknown name leaves the selection as it is.
    const int index = ovcontrols::FindExact(dataFileNames_, 0, fileName);
    if (index >= 0) graphicsList_->SelectItem(index);
}

CString OVPanelCategoriesList::TranslatedString(const CString& key) { return docType_->Translated(key); }

// --- picture grid ---

OVPanelGraphicsList::OVPanelGraphicsList(int iconSize, UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId),
      iconSize_(iconSize),
      interIconSpacing_(look::InterIconSpacing()),
      thumbnailSize_(look::ThumbnailSize()) {}

OVPanelGraphicsList::~OVPanelGraphicsList() {
    // The bar goes first, as its handler holds a pointer to this list. The buttons go before the
    // images, since they point to them.
    scrollBar_.reset();
    buttons_.clear();
    DeleteImages();
}

BOOL OVPanelGraphicsList::OnInitDialog() {
    OVPanel::OnInitDialog();
    scrollBar_ = ovcontrols::MakeListScrollbar(this);
    SetScrollbarSizeAndPosition();
    scrollBar_->ScrollHandler(&OVPanelGraphicsList::ScrollHandler, this);
    scrollBar_->IndicateThumbByPages(true);
    BackColor(look::Theme().ListboxNonSelectedItemColor);
    return TRUE;
}

void OVPanelGraphicsList::SetScrollbarSizeAndPosition() {
    if (scrollBar_) ovcontrols::PlaceScrollbar(*this, *scrollBar_);
}

void OVPanelGraphicsList::SelectionHandler(SelectionHandlerFn handler, void* user) {
    selectionHandler_ = handler;
    selectionUser_ = user;
}

void OVPanelGraphicsList::ThumbnailMaker(ThumbnailMakerFn maker) { thumbnailMaker_ = maker; }

void OVPanelGraphicsList::CalcSpacing(int extent, int& count, int& first, int& step, bool withNames) const {
    const int cell = iconSize_ + (withNames ? kNameHeight : 0);
    const int pitch = cell + int(interIconSpacing_);
    // One pixel is kept free at either end. With an extent of 300, a cell of 80 and a spacing of
    // 10, the count is 298 / 90 = 3.
    count = pitch > 0 ? std::max(extent - 2, 0) / pitch : 0;
    // The room left over is spread evenly between and around the cells.
    const int gap = count > 0 ? (extent - cell * count - 2) / count : 0;
    first = gap / 2 + 1;
    step = cell + gap;
}

void OVPanelGraphicsList::SetCategory(const CString& categoryName, const CStringArray& fileNames, bool force) {
    // A changed file list under the same category name is taken over only with force.
    if (categoryName == currentCategory_ && !force) return;
    currentCategory_ = categoryName;
    fileNames_.Copy(fileNames);
    buttons_.clear();
    DeleteImages();
    // Without a window or bar the names are stored, but no cells are made.
    if (!m_hWnd || !scrollBar_) return;

    CRect client;
    GetClientRect(&client);
    const int cellWidth = iconSize_;
    const int cellHeight = iconSize_ + (showFileNames_ ? kNameHeight : 0);
    const int spacing = int(interIconSpacing_);
    const auto fits = [](int extent, int pitch) { return pitch > 0 ? std::max(extent - 2, 0) / pitch : 0; };
    // The estimate uses the full width, as if there were no bar. Only when the files do not fit in
    // that is the bar shown and its width taken off the room for columns.
    const int estimate = fits(client.Width(), cellWidth + spacing) * fits(client.Height(), cellHeight + spacing);
    const bool barShown = fileNames_.GetSize() > estimate;
    scrollBar_->Visible(barShown);
    const int available = client.Width() - (barShown ? scrollBar_->Width() : 0);
    int columns = 0, firstX = 0, stepX = 0, rows = 0, firstY = 0, stepY = 0;
    CalcSpacing(available, columns, firstX, stepX, false);
    CalcSpacing(client.Height(), rows, firstY, stepY, showFileNames_);
    // One cell is made for each place on a page, not for each file; scrolling changes what the
    // cells show.
    pageLength_ = columns * rows;

    int x = firstX;
    int y = firstY;
    for (int position = 0; position < pageLength_; ++position) {
        auto button = std::make_unique<OVThreeStateRadioButton>();
        button->CreateResizable(CRect(x, y, x + cellWidth, y + cellHeight), this, OVListBox::kFirstButtonId + position,
                                true);
        button->BackColorNormal(BackColor());
        button->BackColorDisabled(BackColor());
        button->BackColorDown(look::Theme().ListboxSelectedItemColor);
        button->ForeColor(look::Theme().ListboxTextColor);
        button->DownTextColor(look::Theme().ListboxSelectedTextColor);
        button->UseTransparency(false, true);
        // The place on the page, not the file index; DoButtonDown adds topIndex_ to get the file.
        button->UserValue(position);
        button->ButtonDownHandler(&OVPanelGraphicsList::BtnHandler, this);
        button->Font(look::PromptFont());
        buttons_.push_back(std::move(button));
        // Images and buttons are added in pairs, so that one position serves for both vectors.
        images_.push_back(std::make_unique<CImage>());
        x += stepX;
        // firstX is counted again as the right margin. With 300 available, a cell at 208 needs 208
        // + 80 + 10 = 298 and fits, while 307 starts a new row.
        if (x + cellWidth + firstX > available) {
            x = firstX;
            y += stepY;
        }
    }

    // SetButtons returns early when the top has not changed; -1 matches no real top, so the new
    // cells get filled.
    topIndex_ = -1;
    ovcontrols::SetPages(*scrollBar_, int(fileNames_.GetSize()), pageLength_, true);
}

CString OVPanelGraphicsList::MakeImageFullPath(const CString& fileName) const {
    return CEFile::RealPathName(categoryFolder_ + currentCategory_ + u"\\" + fileName, false);
}

void OVPanelGraphicsList::ScrollHandler(OVVerticalScrollbar* bar, void* user) {
    auto* list = static_cast<OVPanelGraphicsList*>(user);
    if (list && list->scrollBar_.get() == bar) list->DoScrollChange();
}

void OVPanelGraphicsList::DoScrollChange() {
    if (!scrollBar_) return;
    const int page = std::max(scrollBar_->PageSize(), 1);
    // Rounds the value down to the start of its page: with a page of 12, a value of 30 gives top
    // 24.
    const int top = page * ((scrollBar_->Value() - scrollBar_->Minimum()) / page);
    SetButtons(top);
    topIndex_ = top;
}

void OVPanelGraphicsList::SetButtons(int top) {
    if (top == topIndex_) return;
    CWaitCursor wait;
    topIndex_ = top;
    for (int position = 0; position < int(buttons_.size()); ++position) {
        OVThreeStateRadioButton& button = *buttons_[std::size_t(position)];
        const int index = top + position;
        // A last page may be partly filled. With 30 files, a page of 12 and top 24, the positions
        // 6 to 11 are hidden.
        if (index >= int(fileNames_.GetSize())) {
            button.Visible(false);
            continue;
        }
        const CString& name = fileNames_[index];
        CString label;
        if (showFileNames_) {
            const int dot = name.ReverseFind(u'.');
            // The label drops the extension, so "logo.png" shows as "logo". A name whose only dot
            // comes first is kept whole.
            label = dot > 0 ? name.Left(dot) : name;
        }
        button.Text(label);
        button.BottomJustified(showFileNames_);
        button.Visible(true);
        if (thumbnailMaker_) {
            CImage& image = *images_[std::size_t(position)];
            image.Destroy();
            if (thumbnailMaker_(MakeImageFullPath(name), thumbnailSize_, &image)) button.BackgroundImagePtr(&image);
        }
    }
}

void OVPanelGraphicsList::SelectItem(int index) {
    if (!scrollBar_ || index < 0 || index >= int(fileNames_.GetSize())) return;
    const int page = std::max(scrollBar_->PageSize(), 1);
    const int pageNumber = (index - scrollBar_->Minimum()) / page;
    // The page has to turn before the button is checked, because the cells stand for other files
    // until then.
    scrollBar_->Value(index, true);
    // For index 30 and a page of 12 the page number is 2, so the cell is 30 - 24 = 6.
    const int position = index - page * pageNumber;
    if (position < int(buttons_.size())) buttons_[std::size_t(position)]->Checked(true, false);
}

void OVPanelGraphicsList::ClearSelection() {
    // Works on the cells of the current page and touches only those that are checked.
    for (auto& button : buttons_)
        if (button->Checked()) button->Checked(false, false);
}

void OVPanelGraphicsList::DeleteImages() {
    // No cell keeps a picture that is about to go.
    for (auto& button : buttons_) button->BackgroundImagePtr(nullptr);
    for (auto& image : images_) image->Destroy();
    images_.clear();
}

void OVPanelGraphicsList::BtnHandler(CEThreeStateButton* button, void* user) {
    if (user) static_cast<OVPanelGraphicsList*>(user)->DoButtonDown(button);
}

// Position 6 on a page that starts at 24 is file 30.
void OVPanelGraphicsList::DoButtonDown(CEThreeStateButton* button) { HandleSelection(button->UserValue() + topIndex_); }

void OVPanelGraphicsList::HandleSelection(int index) {
    // A selection handler takes the place of the general control handler; the two are not both
    // called.
    if (selectionHandler_)
        selectionHandler_(index, selectionUser_);
    else
        InvokeControlHandler(index);
}

int OVPanelGraphicsList::GetSelecteditem() const { return buttons_.empty() ? -1 : buttons_[0]->CheckedUserValue(); }
