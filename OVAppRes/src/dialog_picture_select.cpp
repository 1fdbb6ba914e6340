// The picture chooser: categories, pages of six thumbnails, single and
// multiple choice.
#include "ovappres/dialog_picture_select.h"

#include <algorithm>

#include "app/cdata_exchange.h"
#include "app/message_box.h"
#include "app/system_calls.h"
#include "folder_entries.h"
#include "library_texts.h"
#include "hostlayer/host_core.h"
#include "ovappres/dialog_text_list.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/doc_type_file.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "renderbase/vinterface.h"

// Lets the user browse a category of pictures a page at a time and pick one or collect several. A
// category name is resolved to a folder under the hard disk or the program folder, that folder
// fills the file list, and six thumbnails show the part of the list starting at the first index.
// Paging moves that index, while clicks either end the dialog or toggle a path in the chosen set.
// The picture base folder and the current category must both be set before pictures are loaded,
// because the folder path is built from them.
BEGIN_MESSAGE_MAP(DialogPictureSelect, VDialog)
    ON_MESSAGE(kStaticClickedMessage, &DialogPictureSelect::OnThumbnailClicked)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(DialogPictureSelect, VDialog)

namespace {

using ovappres::kFinishImages;
using ovappres::kFinishText;
using ovappres::kOkText;
using ovappres::LoadedText;
using ovappres::SetImages;

constexpr UINT kChosenCountText = 28;
constexpr UINT kPageForwardImages[] = {5376, 5377, 5378};
constexpr UINT kPageBackImages[] = {5373, 5374, 5375};
constexpr UINT kCategoryImages[] = {5252, 5253, 5254};

constexpr const char16_t* kHardDisk = u"\\Hard Disk";
constexpr const char16_t* kGraphics = u"\\Graphics";
constexpr const char16_t* kPicturePatterns[] = {u"*.wmf", u"*.bmp"};

// Builds the marker that starts a language-specific folder name, such as "#English#" when the
// model's language is "English". Without a current model the language part is empty and the result
// is "##".
CString LanguagePrefix() {
    VInterface* model = VResInterface::CurrentModel();
    return CString(u"#") + (model ? model->GetLanguage() : CString()) + u"#";
}

// The part after the second "#" of a "#Language#Name" folder.
CString WithoutLanguage(const CString& name) {
    // The search starts at index 1 to step over the leading "#". In "#English#Arrows" it finds the
    // second one at 8, so Mid(9) gives "Arrows"; a name without a further "#" comes back whole.
    const int second = name.Find(u'#', 1);
    return second < 0 ? name : name.Mid(second + 1);
}

}  // namespace

// Copies the picture base folder when the chooser is made, so a later change made directly on the
// interface does not reach this dialog. The model's document type path is saved before it is
// replaced, since the destructor puts that saved value back.
DialogPictureSelect::DialogPictureSelect(CWnd* parent) : VDialog(kTemplateId, parent) {
    if (VResInterface* res = VResInterface::Current()) pictureBaseDirectory_ = res->GetPictureBaseDirectory();
    // Category names are translated from the graphics folder's "doctype.ini"
    // while the chooser is open.
    if (VInterface* model = GetEditorVInterface()) {
        savedDocTypePath_ = model->GetDocTypePath();
        const CString docType = CDocTypeFile::GetDocTypeFileFromLabelOrDir(OrviaSettings()->GraphicsFolder);
        // An empty result means no document type file was found, and the model then keeps the path
        // it has.
        if (!docType.IsEmpty()) model->SetDocTypePath(docType);
    }
}

DialogPictureSelect::~DialogPictureSelect() {
    if (VInterface* model = GetEditorVInterface()) model->SetDocTypePath(savedDocTypePath_);
}

// Sets up collecting before the dialog is shown. The category has to be stored before
// CategoryFolder is called, because that method builds its path from it. The earlier choice is
// copied, so toggling pictures here leaves the caller's array alone.
void DialogPictureSelect::PrepareMultiple(const CString& folder, const CStringArray& chosen) {
    multiple_ = collecting_ = true;
    currentCategory_ = folder;
    categoryOnHardDisk_ = HostCore::DirExists(CategoryFolder(kHardDisk)) != FALSE;
    chosen_.Copy(chosen);
}

void DialogPictureSelect::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    // The frames' control ids must be consecutive, as frame k is looked up as kFirstFrameId + k.
    for (int k = 0; k < kThumbnails; ++k) DDX_Control(dx, kFirstFrameId + k, frames_[k]);
    DDX_Control(dx, kGroupId, group_);
    DDX_Control(dx, kCategoryId, category_);
    DDX_Control(dx, kCounterId, counter_);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kPageForwardId, pageForward_);
    DDX_Control(dx, kPageBackId, pageBack_);
    DDX_Control(dx, kCategoryButtonId, categoryButton_);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, kNextId, next_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL DialogPictureSelect::OnInitDialog() {
    VDialog::OnInitDialog();
    SetImages(pageForward_, kPageForwardImages);
    SetImages(pageBack_, kPageBackImages);
    SetImages(categoryButton_, kCategoryImages);
    for (CEThreeStateButton* button : {static_cast<CEThreeStateButton*>(&pageForward_),
                                       static_cast<CEThreeStateButton*>(&pageBack_),
                                       static_cast<CEThreeStateButton*>(&categoryButton_),
                                       static_cast<CEThreeStateButton*>(&back_),
                                       static_cast<CEThreeStateButton*>(&next_)})
        button->ButtonDownHandler(&DialogPictureSelect::ButtonHandler, this);

    // Next has a use only in a multi-step or keep-choice run. In a plain single choice a click on
    // a picture ends the dialog, so the button is disabled and hidden.
    if (multiple_ || keepChoice_) {
        if (stepNumber_ == stepCount_ && !collecting_) FinishLook();
        if (showTitle_) SetWindowText(ovappres::StepTitle(stepNumber_, stepCount_));
    } else {
        next_.Enabled(false);
        next_.Visible(false);
        next_.Text(LoadedText(kOkText));
        SetImages(next_, kFinishImages);
    }
    if (keepChoice_) {
        FinishLook();
        // With a limit, Next stays disabled until that many pictures are chosen: limit 3 with 2
        // chosen disables it, 3 chosen enables it. A limit below 1 leaves it enabled from the
        // start. Clicked enables it later when the limit is reached.
        next_.Enabled(!(limit_ >= 1 && chosen_.GetSize() < limit_));
    }
    if (hideCancel_) cancel_.Visible(false);

    for (int k = 0; k < kThumbnails; ++k) {
        CRect area;
        frames_[k].GetClientRect(&area);
        // Thumbnail ids start at 1, so the id posted on a click is one more than the thumbnail's
        // array index; Clicked subtracts that one again.
        thumbnails_[k].Create(u"", WS_CHILD | WS_VISIBLE, area, &frames_[k], UINT(k + 1));
        thumbnails_[k].NotifyWindow(this);
        thumbnails_[k].Themed(true);
    }

    ChooseStartCategory();
    // The user may have cancelled the category list during ChooseStartCategory, which ends the
    // dialog. Without a window there is nothing left to label.
    if (!GetSafeHwnd()) return TRUE;

    VResInterface* res = VResInterface::Current();
    if (res) res->InternationalizePromptText(initialCategory_);
    currentCategory_ = initialCategory_;
    category_.Text(initialCategory_);
    UpdateCounter();
    if (mode_ == 1) cancel_.Text(LoadedText(kFinishText));
    return TRUE;
}

// Resolves the category to open with and loads its first page. A single choice without a category
// asks the user at once, and SetCategory then does the loading, which is why that branch returns
// early.
void DialogPictureSelect::ChooseStartCategory() {
    if (currentCategory_.IsEmpty() && !multiple_) {
        if (!ChooseCategory()) EndDialog(IDCANCEL);
        return;
    }
    if (!multiple_ && !collecting_) {
        currentCategory_ = FindCategory(currentCategory_);
    } else {
        // A folder for the current language is preferred to the plain name. For "Arrows" in
        // English, "#English#Arrows" is looked for under both roots, and only if neither has it
        // does FindCategory search for "Arrows".
        const CString local = LanguagePrefix() + currentCategory_;
        const bool localExists = HostCore::DirExists(ovappres::JoinPath(
                                     ovappres::JoinPath(kHardDisk, pictureBaseDirectory_), local)) ||
                                 HostCore::DirExists(ovappres::JoinPath(
                                     ovappres::JoinPath(OrviaSettings()->ProgramFolder, pictureBaseDirectory_), local));
        currentCategory_ = localExists ? local : FindCategory(currentCategory_);
        initialCategory_ = currentCategory_;
    }
    // A starting name that carries a language is switched to the current one: "#German#Arrows"
    // becomes a search for "#English#Arrows" when the language is English. The shown name then
    // loses its prefix, while the folder name keeps it.
    if (initialCategory_.Left(1) == CString(u"#")) {
        currentCategory_ = FindCategory(LanguagePrefix() + WithoutLanguage(initialCategory_));
        initialCategory_ = WithoutLanguage(currentCategory_);
    }
    LoadPictures();
    ShowPage();
}

// Looks for the folder without regard to case, on the hard disk first and then in the program
// folder. A match under the second root still beats the fallback, which is the first folder met
// under either root. The result is empty only when no folder exists at all.
CString DialogPictureSelect::FindCategory(const CString& name) const {
    CString first;
    for (const CString& root : {CString(kHardDisk), OrviaSettings()->ProgramFolder}) {
        const CString base = ovappres::JoinPath(root, pictureBaseDirectory_);
        for (const CString& folder : ovappres::FolderEntries(base + u"\\*.*", ovappres::EntryKind::kFolders)) {
            if (folder.CompareNoCase(name) == 0) return folder;
            if (first.IsEmpty()) first = folder;
        }
    }
    return first;
}

CString DialogPictureSelect::CategoryFolder(const CString& root) const {
    return ovappres::JoinPath(ovappres::JoinPath(root, pictureBaseDirectory_), currentCategory_);
}

void DialogPictureSelect::LoadPictures() {
    files_.clear();
    const CString onHardDisk = CategoryFolder(kHardDisk);
    categoryOnHardDisk_ = HostCore::DirExists(onHardDisk) != FALSE;
    // The hard disk folder replaces the program folder's one of the same name; their pictures are
    // not merged.
    const CString folder = categoryOnHardDisk_ ? onHardDisk : CategoryFolder(OrviaSettings()->ProgramFolder);
    // Full paths are stored, the .wmf files ahead of the .bmp files, so this order also decides
    // which pictures share a page.
    for (const char16_t* pattern : kPicturePatterns)
        for (const CString& name : ovappres::FolderEntries(folder + u"\\" + pattern, ovappres::EntryKind::kFiles))
            files_.push_back(folder + u"\\" + name);
    firstIndex_ = 0;
}

bool DialogPictureSelect::IsChosen(const CString& path) const {
    // Paths are compared without regard to case, as Windows file names are, so differently cased
    // spellings count as one picture.
    for (INT_PTR i = 0; i < chosen_.GetSize(); ++i)
        if (chosen_[i].CompareNoCase(path) == 0) return true;
    return false;
}

// Redraws the page from files_, firstIndex_ and chosen_ alone. Callers change those first and then
// call this, which also resets any check mark a thumbnail gave itself.
void DialogPictureSelect::ShowPage() {
    if (!GetSafeHwnd()) return;
    for (int k = 0; k < kThumbnails; ++k) {
        const std::size_t index = std::size_t(firstIndex_ + k);
        const bool shown = index < files_.size();
        frames_[k].Visible(shown);
        if (shown) thumbnails_[k].SetPicture(files_[index]);
    }
    for (int k = 0; k < kThumbnails; ++k) {
        const std::size_t index = std::size_t(firstIndex_ + k);
        if (index < files_.size() && IsChosen(files_[index]))
            thumbnails_[k].Check();
        else
            thumbnails_[k].Uncheck();
    }
    pageBack_.Enabled(firstIndex_ != 0);
    // Forward is open only while files remain past this page. With 8 files and six thumbnails,
    // index 0 leaves 8 and enables it; index 2 leaves 6 and disables it.
    pageForward_.Enabled(int(files_.size()) - firstIndex_ > kThumbnails);
}

// Returns false only when the first list is cancelled and no category was set before, which tells
// the caller to close the chooser. Cancelling with a category in place keeps the current pictures.
bool DialogPictureSelect::ChooseCategory() {
    VResInterface* res = VResInterface::Current();
    const CString isoName = OrviaSettings()->IsoGraphicsName;
    auto setBase = [&](const CString& base) {
        // The list dialog takes its base folder from the interface, not from this dialog, so both
        // copies must be set before DoModal.
        if (res) res->SetPictureBaseDirectory(base);
        pictureBaseDirectory_ = base;
    };
    const CString oldBase = pictureBaseDirectory_;
    for (;;) {
        setBase(kGraphics);
        DialogTextList categories(this);
        categories.SetMode(DialogTextList::kPictureCategories);
        if (!allowedCategories_.IsEmpty()) categories.AllowedNames(&allowedCategories_);
        if (categories.DoModal() != IDOK) {
            pictureBaseDirectory_ = oldBase;
            return !currentCategory_.IsEmpty();
        }
        // The raw folder name is compared, not the translated text shown in the list. The ISO
        // entry opens a second list one folder deeper, and its "up" entry goes round the loop to
        // the first list.
        if (categories.PickedValue() != isoName) {
            SetCategory(categories.PickedValue(), categories.Result());
            return true;
        }
        setBase(CString(kGraphics) + u"\\" + isoName);
        DialogTextList isoCategories(this);
        isoCategories.SetMode(DialogTextList::kPictureCategories);
        if (isoCategories.DoModal() != IDOK) {
            pictureBaseDirectory_ = oldBase;
            return true;
        }
        if (isoCategories.PickedValue() != OrviaSettings()->UpEntryText) {
            SetCategory(isoCategories.PickedValue(), isoCategories.Result());
            return true;
        }
    }
}

void DialogPictureSelect::SetCategory(const CString& folder, const CString& shown) {
    // The folder name may carry a language prefix that the shown text lacks, so paths use the
    // folder name. The shown text stands in only when no folder name came with it.
    currentCategory_ = folder.IsEmpty() ? shown : folder;
    initialCategory_ = shown;
    if (GetSafeHwnd()) category_.Text(shown);
    LoadPictures();
    ShowPage();
}

void DialogPictureSelect::FinishLook() {
    next_.Text(LoadedText(kFinishText));
    SetImages(next_, kFinishImages);
}

void DialogPictureSelect::UpdateCounter() {
    if (!collecting_) {
        counter_.Text(idleCounterText_);
        return;
    }
    CString count;
    // With 2 pictures chosen this reads "2 / 5" for a limit of 5, and just "2" when there is no
    // limit.
    if (limit_ > 0)
        count.Format(u"%d / %d", int(chosen_.GetSize()), limit_);
    else
        count.Format(u"%d", int(chosen_.GetSize()));
    counterText_ = LoadedText(kChosenCountText) + count;
    counter_.Text(counterText_);
}

void DialogPictureSelect::NextPressed() {
    if (!multiple_ && !keepChoice_) return;
    if (keepChoice_)
        EndDialog(IDOK);
    else if (collecting_)
        EndDialog(kNextResult);
    else
        EndDialog(stepNumber_ == stepCount_ ? kLastStepResult : kNextResult);
}

void DialogPictureSelect::Clicked(int k) {
    // Thumbnail 2 on a page starting at index 6 stands for file 6 + 2 - 1 = 7. Ids outside the
    // page and empty places are dropped on the next line.
    const std::size_t index = std::size_t(firstIndex_ + k - 1);
    if (k < 1 || k > kThumbnails || index >= files_.size()) return;
    clicked_ = k;
    if (!collecting_) {
        if (!multiple_ || keepChoice_)
            EndDialog(IDOK);
        else
            EndDialog(stepNumber_ == stepCount_ ? kLastStepResult : kNextResult);
        return;
    }
    const CString& path = files_[index];
    bool removed = false;
    // A second click on a chosen picture takes it out again; otherwise the path is added below.
    for (INT_PTR i = 0; i < chosen_.GetSize(); ++i)
        if (chosen_[i].CompareNoCase(path) == 0) {
            chosen_.RemoveAt(i);
            removed = true;
            break;
        }
    if (!removed) {
        if (limit_ > 0 && chosen_.GetSize() >= limit_) {
            // The thumbnail has already checked itself on release, so the page is redrawn from
            // chosen_ to clear that mark when the limit refuses the picture.
            ShowPage();
            MessageBeep(MB_ICONEXCLAMATION);
        } else {
            chosen_.Add(path);
        }
    }
    UpdateCounter();
    if (keepChoice_ && chosen_.GetSize() >= limit_) next_.Enabled(true);
}

CString DialogPictureSelect::ChosenFile() const {
    // Uses the same sum as Clicked, so it is right only while firstIndex_ and files_ are as they
    // were at the click. Before any click the result is empty.
    const std::size_t index = std::size_t(firstIndex_ + clicked_ - 1);
    return clicked_ >= 1 && index < files_.size() ? files_[index] : CString();
}

void DialogPictureSelect::ButtonHandler(CEThreeStateButton* button, void* dialog) {
    auto* self = static_cast<DialogPictureSelect*>(dialog);
    const int count = int(self->files_.size());
    if (button == &self->back_) {
        self->EndDialog(kBackId);
    } else if (button == &self->next_) {
        self->NextPressed();
    } else if (button == &self->categoryButton_) {
        if (!self->ChooseCategory() && self->GetSafeHwnd()) self->EndDialog(IDCANCEL);
    } else if (button == &self->pageForward_) {
        // The last page is kept full instead of starting at a multiple of six. With 8 files,
        // forward from 0 gives min(6, 2) = 2 and shows files 2 to 7; the outer max keeps short
        // lists at 0.
        self->firstIndex_ = std::max(std::min(self->firstIndex_ + kThumbnails, count - kThumbnails), 0);
        self->ShowPage();
    } else if (button == &self->pageBack_) {
        self->firstIndex_ = std::max(self->firstIndex_ - kThumbnails, 0);
        self->ShowPage();
    }
}

LRESULT DialogPictureSelect::OnThumbnailClicked(WPARAM id, LPARAM) {
    // This id is a request to read the folder again, not a thumbnail. It returns to the first page
    // and leaves the chosen pictures as they are.
    if (int(id) == kReload) {
        LoadPictures();
        ShowPage();
        return 0;
    }
    Clicked(int(id));
    return 0;
}

void DialogPictureSelect::OnLButtonUp(UINT, CPoint) {
    for (VPreviewPicture& thumbnail : thumbnails_) {
        // A press that ends off its thumbnail would leave it drawn pressed, so those not checked
        // are released here.
        if (!thumbnail.IsChecked()) thumbnail.Down(false);
        if (thumbnail.GetSafeHwnd()) thumbnail.Invalidate(FALSE);
    }
}

// In mode 1 the Cancel button carries the finishing text, so pressing it reports the last step as
// done instead of a cancel.
void DialogPictureSelect::OnCancel() { EndDialog(mode_ == 1 ? kLastStepResult : IDCANCEL); }
