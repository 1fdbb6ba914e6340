// The chooser by category and thumbnail, with the graphics folder's nested
// "ISO Graphics" folder and the language filter of picture categories.
#include "oveditor/popup_graphics_selector.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_file.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_scroll_bar.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/popup_chinese_ime.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"

// WM_DESTROY is handled so that the two list panels, which are children of this window, are
// released along with it.
BEGIN_MESSAGE_MAP(PopupGraphicsSelector, OVIMEAwareDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(PopupGraphicsSelector, OVIMEAwareDialog)

namespace {

constexpr UINT kShowAllLanguagesText = 9346;
constexpr UINT kCategoryHeaderText = 9410;
constexpr UINT kIsoHeaderText = 9411;
constexpr CEControl::Alignment_t kCategoryTextAlignment = CEControl::ALIGN_LEFT;
constexpr int kCategoryTextIndent = 4;
constexpr COLORREF kGridBackground = 0xFFFFFF;
constexpr COLORREF kUpEntryBackground = 0x606060;

// Windows label text treats a single ampersand as the mark of a shortcut letter. Doubling it makes
// "Food & Drink" appear as written instead of losing the sign.
CString WithAmpersandsDoubled(CString text) {
    text.Replace(u"&", u"&&");
    return text;
}

CString LoadedString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

// The caller's category string is kept by pointer and rewritten as the selection moves, so it must
// outlive the popup; null means that no category is handed back. The initial data file is copied
// and may go away after the call.
PopupGraphicsSelector::PopupGraphicsSelector(CWnd* parent, CString categoryFolder, bool includeImportedPictures,
                                             unsigned iconSize, CString filePatterns, ThumbnailMakerFn thumbnailMaker,
                                             int thumbnailSize, FolderFilterFn folderFilter,
                                             CString* selectedCategory, CString* initialDataFile, int dialogId,
                                             bool showFileNames)
    : OVIMEAwareDialog(UINT(dialogId), parent),
      selectedCategory_(selectedCategory),
      categoryFolder_(categoryFolder),
      initialDataFile_(initialDataFile ? *initialDataFile : CString()),
      filePatterns_(filePatterns),
      thumbnailMaker_(thumbnailMaker),
      thumbnailSize_(thumbnailSize),
      iconSize_(iconSize),
      showFileNames_(showFileNames),
      includeImportedPictures_(includeImportedPictures),
      folderFilter_(folderFilter),
      interIconSpacing_(unsigned(OrviaSettings()->GraphicsThumbnailSpacing)) {
    // The folder ends in a backslash from here on, because category names are appended to it
    // directly: "C:\Art" becomes "C:\Art\".
    if (categoryFolder_.Right(1) != CString(u"\\")) categoryFolder_ += u"\\";
    // The file supplies the language lists that GraphicsCategoryLanguageDirFilter looks up, so it
    // is loaded just for choosers that filter folders.
    if (folderFilter_) docTypeFile_.LoadIniFileInDirectory(categoryFolder_);
    // Both flags live in the shared settings, not in the popup, so they are cleared before this
    // popup's first selection.
    OrviaSettings()->ScrolledUp = false;
    OrviaSettings()->NavigationGuard = false;
}

PopupGraphicsSelector::~PopupGraphicsSelector() = default;

void PopupGraphicsSelector::DoDataExchange(CDataExchange* dx) {
    OVIMEAwareDialog::DoDataExchange(dx);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kTitleId, title_);
    // While OK is not allowed, a saving exchange is made to fail; a loading exchange is
    // unaffected.
    if (dx->m_bSaveAndValidate && !okAllowed_) dx->Fail();
    DDX_Control(dx, kExtraButtonId, extraButton_);
    DDX_Control(dx, kCategoriesHeaderId, categoriesHeader_);
    DDX_Control(dx, kGridHeaderId, gridHeader_);
    // The dialog template is the caller's choice and may lack the checkbox, so its presence is
    // recorded and tested wherever the control is used.
    hasCheckbox_ = GetDlgItem(kExtraCheckboxId) != nullptr;
    if (hasCheckbox_) DDX_Control(dx, kExtraCheckboxId, extraCheckbox_);
}

// Creates the two panels and connects them, but leaves the category list unfilled;
// FinishOnInitDialog does that once the window stands.
BOOL PopupGraphicsSelector::OnInitDialog() {
    OVIMEAwareDialog::OnInitDialog();
    if (titleTextId_ > 0) title_.Text(LoadedString(UINT(titleTextId_)));
    extraButton_.Visible(false);
    // Starts hidden; the language filter reveals it when it meets a category that has a language
    // list.
    if (hasCheckbox_) extraCheckbox_.Visible(false);
    if (tieCheckboxToLanguageFilter_ && hasCheckbox_) {
        extraCheckbox_.Text(LoadedString(kShowAllLanguagesText));
        // The checkbox offers all languages, so it is the inverse of the setting: ticked means
        // that the filter is off.
        extraCheckbox_.Checked(!OrviaSettings()->LanguageFilter, false);
    }
    categories_ = std::make_unique<OVPanelCategoriesList>(OVListBox::kTemplateId, this, kCategoriesId);
    categories_->Create(OVListBox::kTemplateId, this);
    categories_->Visible(true);
    grid_ = std::make_unique<OVPanelGraphicsList>(int(iconSize_), OVPanelGraphicsList::kTemplateId, this, kGridId);
    grid_->Create(OVPanelGraphicsList::kTemplateId, this);
    grid_->Visible(true);

    grid_->InterIconSpacing(interIconSpacing_);
    grid_->ShowFileNames(showFileNames_);
    grid_->ThumbnailMaker(thumbnailMaker_);
    grid_->ThumbnailSize(thumbnailSize_);
    // The category list is given a plain pointer to the grid, which stays owned by the popup.
    // OnDestroy therefore releases the list first.
    categories_->PanelGraphicsList(grid_.get());
    // The popup goes along as the filter's user pointer, which GraphicsCategoryLanguageDirFilter
    // casts back.
    categories_->DirFilter(folderFilter_, this);
    categories_->SelectionHandler(&PopupGraphicsSelector::CategorySelectionHandler, this);
    categories_->TextAlignment(kCategoryTextAlignment, kCategoryTextIndent);
    categories_->TopOfPageOKHandler(&PopupGraphicsSelector::TopOfPageOKHandler, this);
    grid_->SelectionHandler(&PopupGraphicsSelector::GraphicsSelectionHandler, this);
    OpenOnTemplatesCategory();
    return TRUE;
}

// Replaces the caller's category with the one named by the template's selected object, if that
// folder exists. Without a caller's string or a category in the template, the choice stays as it
// was.
void PopupGraphicsSelector::OpenOnTemplatesCategory() {
    CString prompt, category;
    if (!selectedCategory_ || !RBSupport::GetTemplateObjectPromptData(prompt, category) || category.IsEmpty()) return;
    if (OVMainWnd::DirExists(categoryFolder_ + category)) {
        *selectedCategory_ = category;
        // A match in the current folder wins, so the graphics folder is not tried.
        return;
    }
    // A chooser of a graphics sub-folder moves up to the graphics folder.
    CString parent = categoryFolder_.Left(categoryFolder_.ReverseFind(u'\\'));
    // For "C:\Art\Iso\" the line above leaves "C:\Art\Iso" and this one gives "C:\Art\", the form
    // needed for the comparison with the graphics folder.
    parent = parent.Left(parent.ReverseFind(u'\\')) + u"\\";
    CString graphics = OrviaSettings()->GraphicsFolder;
    if (graphics.Right(1) != CString(u"\\")) graphics += u"\\";
    // The chooser moves up just when the parent is the graphics folder itself and the category
    // exists there; otherwise both folder and category remain.
    if (parent.CompareNoCase(graphics) == 0 && OVMainWnd::DirExists(graphics + category)) {
        categoryFolder_ = graphics;
        *selectedCategory_ = category;
    }
}

// Second half of the set-up: it fills the list and selects the starting category. The window is
// painted first, so the popup is visible while the folders are read.
void PopupGraphicsSelector::FinishOnInitDialog() {
    UpdateWindow();
    if (OVMainWnd::DirExists(categoryFolder_) && GetSafeHwnd()) {
        ResetCategoryList();
        SelectCallersCategory();
    }
    // Comes after the categories are filled, since the file is looked for through the list.
    if (!initialDataFile_.IsEmpty() && categories_) categories_->SelectedDataFile(initialDataFile_);
}

// Goes by name when the caller keeps a category, else to the first entry.
void PopupGraphicsSelector::SelectCallersCategory() {
    if (!categories_) return;
    if (selectedCategory_)
        categories_->SelectedString(*selectedCategory_, true);
    else
        categories_->SetCategory(0, false);
}

void PopupGraphicsSelector::ResetCategoryList() {
    if (!categories_) return;
    const OVSettings& settings = *OrviaSettings();
    categories_->SetCategoryDir(categoryFolder_, filePatterns_, true);
    // Imported pictures lie under a root of their own and are added as one more category, but not
    // inside the nested ISO folder.
    if (includeImportedPictures_ && !ShowsIsoFolder())
        categories_->AddCategoryDir(HostCore::StripTrailingDirSep(settings.ImportedGraphicsRoot) + u"\\");
}

// Switches the chooser to another folder. A folder that does not exist returns false and changes
// nothing.
bool PopupGraphicsSelector::SetCategoryDir(const CString& folder) {
    if (!OVMainWnd::DirExists(folder)) return false;
    categoryFolder_ = folder;
    if (categoryFolder_.Right(1) != CString(u"\\")) categoryFolder_ += u"\\";
    // Before the window exists the folder is merely remembered, and FinishOnInitDialog fills the
    // list from it later.
    if (GetSafeHwnd()) {
        ResetCategoryList();
        SelectCallersCategory();
    }
    return true;
}

void PopupGraphicsSelector::SetLastCategorySelected() {
    ResetCategoryList();
    SelectCallersCategory();
}

void PopupGraphicsSelector::LabelText(int id) {
    titleTextId_ = id;
    // Without a window the id alone is stored, and OnInitDialog sets the title from it.
    if (GetSafeHwnd() && id > 0) title_.Text(LoadedString(UINT(id)));
}

bool PopupGraphicsSelector::ShowsIsoFolder() const {
    return categoryFolder_.CompareNoCase(OrviaSettings()->IsoGraphicsFolder) == 0;
}

bool PopupGraphicsSelector::SelectedEntryIs(const CString& name) const {
    return categories_ && categories_->SelectedString().CompareNoCase(name) == 0;
}

// The folder behind the selected entry: the imported pictures have their own root, while other
// entries belong to the chooser's folder.
CString PopupGraphicsSelector::CategoryDir() const {
    const OVSettings& settings = *OrviaSettings();
    if (SelectedEntryIs(settings.ImportedGraphicsName))
        return HostCore::StripTrailingDirSep(settings.ImportedGraphicsRoot) + u"\\";
    return categoryFolder_;
}

// Reacts to a new selection in the category list. It first follows the entries that lead into or
// out of the ISO folder, then brings the headers, the list and the grid into line with wherever
// that ended.
void PopupGraphicsSelector::UpdateSelectedCategory() {
    OVSettings& settings = *OrviaSettings();
    // Switching folders selects entries in code, and a callback from that must not begin a second
    // switch; the guard turns it away.
    if (settings.NavigationGuard || !categories_) return;
    const bool inGraphics = categoryFolder_.CompareNoCase(settings.GraphicsFolder) == 0;

    if (settings.ScrolledUp) {
        // The flag serves one selection, so it is cleared whether or not the "Up" entry was
        // reached.
        settings.ScrolledUp = false;
        if (ShowsIsoFolder() && SelectedEntryIs(settings.UpEntryText)) {
            // Paging up onto "-- Up" stays inside the nested folder.
            if (selectedCategory_) *selectedCategory_ = categories_->GetCategoryName(1, false);
            // Refills the list and selects the name just stored, so with a caller's string the
            // selection has left "Up" before the tests below.
            SetCategoryDir(settings.IsoGraphicsFolder);
            settings.LastGraphicsFolder = settings.IsoGraphicsFolder;
        }
    }
    if (inGraphics && SelectedEntryIs(settings.IsoGraphicsName)) {
        settings.NavigationGuard = true;
        // Remembered for the way back, where the entry beside this one is selected.
        savedCategoryIndex_ = categories_->SelectedIndex();
        // The old name belongs to the folder being left and would not be found in the new one.
        if (selectedCategory_) selectedCategory_->Empty();
        SetCategoryDir(settings.IsoGraphicsFolder);
        if (selectedCategory_) *selectedCategory_ = categories_->GetCategoryName(1, false);
        // The first call had to fill the list before entry 1 could be named; this second call
        // selects that entry.
        SetCategoryDir(settings.IsoGraphicsFolder);
        settings.LastGraphicsFolder = settings.IsoGraphicsFolder;
        settings.NavigationGuard = false;
    } else if (ShowsIsoFolder() && SelectedEntryIs(settings.UpEntryText)) {
        settings.NavigationGuard = true;
        if (selectedCategory_) selectedCategory_->Empty();
        SetCategoryDir(settings.GraphicsFolder);
        settings.LastGraphicsFolder = settings.GraphicsFolder;
        settings.NavigationGuard = false;
        // The neighbour of "ISO Graphics" on its page: below it when it
        // heads the page, else above it.
        const OVVerticalScrollbar* bar = categories_->Scrollbar();
        const int top = bar ? bar->TopOfPageIndex(savedCategoryIndex_) : 0;
        // Landing on "ISO Graphics" itself would lead straight back into it. With the saved index
        // 8 on a page starting at 8, entry 9 is taken; with 10 on that same page, it is again 9.
        const int next = top == savedCategoryIndex_ ? savedCategoryIndex_ + 1 : savedCategoryIndex_ - 1;
        categories_->SelectedIndex(next, false);
    }

    // Read after the switches above, so the header names the folder now shown.
    categoriesHeader_.Text(WithAmpersandsDoubled(LoadedString(ShowsIsoFolder() ? kIsoHeaderText : kCategoryHeaderText)));
    categories_->SetCategoryDir(CategoryDir(), filePatterns_, false);
    // No selection, a negative index, is treated as the first entry.
    const int index = std::max(categories_->SelectedIndex(), 0);
    categories_->SetCategory(index, reload_);
    if (selectedCategory_) {
        *selectedCategory_ = categories_->GetCategoryName(index, false);
        // The "Up" entry is a way out rather than a category, so the grid header is blanked and
        // the darker background set.
        if (ShowsIsoFolder() && SelectedEntryIs(settings.UpEntryText)) {
            gridHeader_.Text(CString());
            grid_->BackColor(kUpEntryBackground);
        } else {
            gridHeader_.Text(WithAmpersandsDoubled(categories_->GetCategoryName(index, true)));
            grid_->BackColor(kGridBackground);
        }
    }
    UpdateControls(false);
}

void PopupGraphicsSelector::ClearSelection() {
    if (grid_) grid_->ClearSelection();
}

// Tells the list whether an entry may stand at the top of a page; the ISO folder's entry may not.
// An empty list accepts any index.
bool PopupGraphicsSelector::TopOfPageOK(int index) const {
    if (!categories_ || categories_->NumCategories() == 0) return true;
    const CString isoName = CEFile::GetFilePart(HostCore::StripTrailingDirSep(OrviaSettings()->IsoGraphicsFolder));
    return categories_->SelectedString(index).CompareNoCase(isoName) != 0;
}

void PopupGraphicsSelector::CategorySelectionHandler(OVListBox*, void* user) {
    static_cast<PopupGraphicsSelector*>(user)->UpdateSelectedCategory();
}

bool PopupGraphicsSelector::TopOfPageOKHandler(OVListBox*, int index, void* user) {
    return static_cast<PopupGraphicsSelector*>(user)->TopOfPageOK(index);
}

// Takes the picture chosen in the grid and closes the popup, provided that the user made the
// choice. A negative index is ignored.
void PopupGraphicsSelector::GraphicsSelectionHandler(int index, void* user) {
    auto* self = static_cast<PopupGraphicsSelector*>(user);
    if (index >= 0 && self->grid_ && self->categories_) {
        self->chosenFile_ = self->grid_->MakeImageFullPath(self->categories_->GetDataFileName(index));
        // Read before the popup may end: the folder outlives the window.
        const CString folder = self->categoryFolder_;
        OVSettings& settings = *OrviaSettings();
        const bool pictures = folder.CompareNoCase(settings.GraphicsFolder) == 0 ||
                              folder.CompareNoCase(settings.IsoGraphicsFolder) == 0;
        // The last folder is remembered just for the two picture folders, so a chooser opened on
        // another folder does not disturb it.
        if (pictures) settings.LastGraphicsFolder = folder;
        if (self->SelectionMadeByUser())
            self->EndDialog(IDOK);
        else
            self->ClearSelection();
    }
}

// Decides whether a category folder is listed; true keeps it. The folder's name is the section
// under which its languages are stored, and a folder without a list, or a call without a popup, is
// kept.
bool PopupGraphicsSelector::GraphicsCategoryLanguageDirFilter(const CString& folderName, void* selector) {
    auto* self = static_cast<PopupGraphicsSelector*>(selector);
    if (!self) return true;
    self->docTypeFile_.CurrentSection(folderName);
    const CString languages = self->docTypeFile_.GetStringValue(CIniFile::LanguageFilterKey());
    if (languages.IsEmpty()) return true;
    // Done before the setting is tested, so the checkbox also appears while the filter is off and
    // can turn it on again.
    if (self->tieCheckboxToLanguageFilter_ && self->hasCheckbox_) self->extraCheckbox_.Visible(true);
    if (!OrviaSettings()->LanguageFilter) return true;
    VInterface* model = GetEditorVInterface();
    const CString language = model ? model->GetLanguage() : CString();
    return CDocTypeFile::ListsLanguage(languages, language);
}

BOOL PopupGraphicsSelector::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return OVIMEAwareDialog::PreTranslateMessage(msg);
    // A visible input window gets the keys first, apart from left and right, which go on to the
    // switch below.
    if (msg->wParam != VK_LEFT && msg->wParam != VK_RIGHT && IMEPopup() && IMEPopup()->GetSafeHwnd() &&
        IMEPopup()->IsWindowVisible())
        return OVIMEAwareDialog::PreTranslateMessage(msg);  // the pinyin window takes the keys
    switch (msg->wParam) {
        case VK_LEFT:
        case VK_RIGHT:
            // Left and right are swallowed here, so they never reach the controls.
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            if (!categories_) return TRUE;
            categories_->SetCategory(categories_->GetCategory() + (msg->wParam == VK_DOWN ? 1 : -1), false);
            // The highlight follows the category the list reports after the step, not the number
            // asked for.
            categories_->SelectedIndex(categories_->GetCategory(), false);
            UpdateSelectedCategory();
            return TRUE;
        default:
            return OVIMEAwareDialog::PreTranslateMessage(msg);
    }
}

// Handles the language checkbox alone; false leaves other controls to the caller.
bool PopupGraphicsSelector::DoControlHandler(CEControl* control, int) {
    if (!hasCheckbox_ || control != &extraCheckbox_) return false;
    OrviaSettings()->LanguageFilter = !extraCheckbox_.Checked();
    // Refilling runs the folder filter again with the new setting, so it must follow the
    // assignment above.
    ResetCategoryList();
    UpdateSelectedCategory();
    return true;
}

void PopupGraphicsSelector::UpdateControls(bool) {
    if (GetSafeHwnd() && grid_) grid_->SetFocus();
}

void PopupGraphicsSelector::OnDestroy() {
    OVIMEAwareDialog::OnDestroy();
    // The list goes before the grid because it was given a pointer to it.
    categories_.reset();
    grid_.reset();
}
