// The file popups: open, save and delete labels by category on internal
// memory or the USB drive, the demo labels, and new categories.
#include "oveditor/file_popups.h"

#include "app/cdata_exchange.h"
#include "app/cwin_app.h"
#include "app/file_calls.h"
#include "hostlayer/ce_file.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/label_files.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"

BEGIN_MESSAGE_MAP(PopupFileBase, PopupGraphicsSelector)
    ON_EN_CHANGE(PopupFileBase::kFileNameId, &PopupFileBase::OnEnChangeOvEditFilename)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(PopupDeleteFile, PopupFileBase)
    ON_MESSAGE(PopupFileBase::kRefreshCategoryListMessage, &PopupDeleteFile::OnRefreshCategoryListMessage)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(PopupCreateCategory, OVIMEAwareDialog)
    ON_EN_CHANGE(PopupCreateCategory::kNameId, &PopupCreateCategory::OnEnChangeOvEditName)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(PopupFileBase, PopupGraphicsSelector)
IMPLEMENT_DYNAMIC(PopupSaveFile, PopupFileBase)
IMPLEMENT_DYNAMIC(PopupOpenFile, PopupFileBase)
IMPLEMENT_DYNAMIC(PopupDeleteFile, PopupFileBase)
IMPLEMENT_DYNAMIC(PopupOpenDemoFile, PopupOpenFile)
IMPLEMENT_DYNAMIC(PopupCreateCategory, OVIMEAwareDialog)

namespace {

constexpr UINT kOpenFileTitle = 9219;

// The name a person knows a label file by: its file name without the
// folder and the extension.
CString NameOfLabelFile(const CString& path) {
    return LabelFiles::LabelNameOf(CEFile::GetFilePart(CEFile::UserPathName(path)));
}
constexpr UINT kCategoryExistsText = 9220;
constexpr UINT kErrorTitle = 9221;
constexpr UINT kCategoryNotCreatedText = 9237;
constexpr UINT kFileExistsTitle = 9238;
constexpr UINT kReplaceText = 9239;
constexpr UINT kReadOnlyText = 9240;
constexpr UINT kDeleteFileTitle = 9243;
constexpr UINT kDeleteText = 9244;
constexpr UINT kSaveFailedTitle = 9316;
constexpr UINT kSaveFailedText = 9317;
constexpr UINT kReplaceCaption = 9393;
constexpr UINT kNoCaption = 9396;
constexpr UINT kCancelCaption = 9399;
constexpr UINT kNameRuleText = 9586;
// Normal, down and disabled picture, in the order in which SetImages reads them.
constexpr UINT kStorageImages[] = {5004, 5005, 5006};
constexpr UINT kNewCategoryImages[] = {5007, 5008, 5009};
constexpr int kStorageGroup = 1;

CString LoadedString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// The string loaded for id is itself the format and name its only argument, so a string used here
// may hold no more than one text placeholder.
CString Formatted(UINT id, const CString& name) {
    CString text;
    text.Format(LoadedString(id), static_cast<LPCTSTR>(name));
    return text;
}

// The part after the last "\" (when there is one), cut before the last ".".
CString NameOfPath(const CString& path) {
    // Both cuts need an index of at least 1, so a mark in first place does not count: ".lbl" stays
    // whole. "\Labels\Box.v2.lbl" has its last backslash at 7, which leaves "Box.v2.lbl", and the
    // last dot at 6 then gives "Box.v2".
    const int slash = path.ReverseFind(u'\\');
    CString name = slash >= 1 ? path.Mid(slash + 1) : path;
    const int dot = name.ReverseFind(u'.');
    return dot >= 1 ? name.Left(dot) : name;
}

bool IsReadOnly(const CString& path) {
    const DWORD attributes = ::GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing file would
    // count as read-only.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

CString EditText(const CWnd& edit) {
    CString text;
    // A control that has no window yet reads as empty text.
    if (edit.GetSafeHwnd()) edit.GetWindowText(text);
    return text;
}

// Taking the array by reference with its size makes the compiler refuse a list that does not hold
// exactly three pictures.
void SetImages(CEThreeStateButton& button, const UINT (&images)[3]) {
    button.ImageNormal(images[0]);
    button.ImageDown(images[1]);
    button.ImageDisabled(images[2]);
    button.BottomJustified(false);
}

}  // namespace

// --- PopupFileBase --------------------------------------------------------

PopupFileBase::PopupFileBase(CWnd* parent)
    : PopupGraphicsSelector(parent, GetLastSavedFileDirectory(), false,
                            unsigned(OrviaSettings()->LabelThumbnailSize), OrviaSettings()->DocumentFilePattern,
                            &RBSupport::LabelThumbnailMaker, OrviaSettings()->LabelThumbnailSize, nullptr,
                            &OrviaSettings()->LastLabelCategory, nullptr, int(kTemplateId), true) {
    InterIconSpacing(unsigned(OrviaSettings()->LabelThumbnailSpacing));
    okAllowed_ = true;
    // The label's open text is closed and nothing stays selected while the
    // label is saved or replaced.
    if (VInterface* model = GetEditorVInterface(); model && model->GetSelectionCount() == 1) {
        // This block runs only for exactly one selected object; with several selected, the
        // selection, the edit flag and the tool stay as they are.
        if (model->IsSelectedOpen()) {
            model->CloseSelected(0);
            if (auto* main = dynamic_cast<OVMainWnd*>(AfxGetMainWnd())) main->UpdateControls(true);
        }
        RBSupport::GetPreferencesOrvia()->editFlag = 0;
        model->SetToolSelect(0);
        model->DeselectAll();
    }
}

// The remembered folder can be gone by now, for example with an unplugged drive, so it is used
// only while it exists. The standard folder is returned without such a test.
CString PopupFileBase::GetLastSavedFileDirectory() {
    const OVSettings& settings = *OrviaSettings();
    return OVMainWnd::DirExists(settings.LastSavedFilesFolder) ? settings.LastSavedFilesFolder
                                                               : settings.SavedFilesFolder;
}

bool PopupFileBase::CreateLabelDirsIfNeeded(const CString& folder) {
    LabelFiles::CreateLabelDirsIfNeeded(folder);
    return true;
}

void PopupFileBase::SetStorageDir(const CString& folder) {
    // For a folder that does not exist the popup keeps showing the one it had. Otherwise the label
    // folders are created first, so that they are in place when SetCategoryDir switches to the
    // folder.
    if (!OVMainWnd::DirExists(folder)) return;
    CreateLabelDirsIfNeeded(folder);
    SetCategoryDir(folder);
}

CString PopupFileBase::SavedFileFullPath() const {
    // Empty until OnOK has written a label, which makes it the sign of a successful save.
    return savedFile_.IsEmpty() ? CString() : CEFile::UserPathName(savedFile_);
}

void PopupFileBase::DoDataExchange(CDataExchange* dx) {
    PopupGraphicsSelector::DoDataExchange(dx);
    DDX_Control(dx, kInternalId, internal_);
    DDX_Control(dx, kExternalId, external_);
    DDX_Control(dx, kNewCategoryId, newCategory_);
    DDX_Control(dx, kFileNameCaptionId, fileNameCaption_);
    DDX_Control(dx, kFileNameId, fileName_);
    DDX_Control(dx, IDOK, ok_);
}

BOOL PopupFileBase::OnInitDialog() {
    CreateLabelDirsIfNeeded(CategoryFolder());
    // The base call comes before any use of the buttons below, since they work only once
    // DoDataExchange has bound them to their controls.
    PopupGraphicsSelector::OnInitDialog();
    // Both storage buttons share one group and one handler. BtnHandler is static, so it gets the
    // popup through the pointer handed over here.
    for (OVThreeStateRadioButton* storage : {&internal_, &external_}) {
        SetImages(*storage, kStorageImages);
        storage->ButtonDownHandler(&PopupFileBase::BtnHandler, this);
        storage->GroupID(kStorageGroup);
    }
    SetImages(newCategory_, kNewCategoryImages);
    newCategory_.ButtonDownHandler(&PopupFileBase::BtnHandler, this);
    fileName_.ShowWindow(SW_SHOW);
    UpdateControls(false);
    return TRUE;
}

// OnInitDialog of this class does not call this; each derived popup does so itself, after hiding
// the controls it has no use for.
void PopupFileBase::FinishOnInitDialog() { PopupGraphicsSelector::FinishOnInitDialog(); }

// Turns the save layout into one for picking only. With the name field hidden, FileNameShown gives
// false, so GetShortNameSpecifiedNoExt takes the name from the picked label and UpdateControls
// leaves the keys to the grid.
void PopupFileBase::HideSaveControls(UINT titleId) {
    fileName_.ShowWindow(SW_HIDE);
    fileNameCaption_.ShowWindow(SW_HIDE);
    newCategory_.ShowWindow(SW_HIDE);
    ok_.ShowWindow(SW_HIDE);
    LabelText(int(titleId));
    // Nothing to type into: no input method.
    if (HostCore::IMEIsSupported()) HideIMEButton();
}

void PopupFileBase::UpdateControls(bool force) {
    if (!GetSafeHwnd()) return;
    // Only emptiness is tested while typing; whether the name is allowed is decided in OnOK.
    ok_.Enabled(!EditText(fileName_).IsEmpty());
    if (!LabelFiles::ExternalStorageExists()) {
        // BtnHandler ends in UpdateControls, so if checking internal_ sets it off, this method is
        // entered again. The guard makes the inner call skip this block instead of repeating it.
        if (!updateGuard_) {
            updateGuard_ = true;
            external_.Enabled(false);
            // Once internal memory is shown, choosing a category must not
            // switch back to "My Labels".
            if (!internal_.Checked()) internal_.Checked(true, true);
            updateGuard_ = false;
        }
    } else {
        // The checks follow the folder that is shown, compared without regard to letter case. If
        // it is neither of the two, both buttons end up unchecked, and GetCurrentSelectedDirectory
        // then answers with the external path.
        external_.Checked(CategoryFolder().CompareNoCase(CategoryExternalPath()) == 0, false);
        internal_.Checked(CategoryFolder().CompareNoCase(CategoryInternalPath()) == 0, false);
    }
    // The name takes the keys while it is shown; else the grid does.
    if (FileNameShown())
        fileName_.SetFocus();
    else
        PopupGraphicsSelector::UpdateControls(force);
}

bool PopupFileBase::FileNameShown() const {
    // Reads the control's own style bit. IsWindowVisible would also ask the parent windows and
    // give false while the popup itself is still hidden, as it can be during OnInitDialog.
    return fileName_.GetSafeHwnd() && (fileName_.GetStyle() & WS_VISIBLE) != 0;
}

void PopupFileBase::BtnHandler(CEThreeStateButton* button, void* popup) {
    // The pointer is cast back from void, so it must have been registered as a PopupFileBase, as
    // OnInitDialog does with this.
    auto* self = static_cast<PopupFileBase*>(popup);
    if (button == &self->newCategory_) {
        PopupCreateCategory create(self->GetCurrentSelectedDirectory(), self);
        // The popup's own window can be gone by the time the modal one returns, hence the second
        // test.
        if (create.DoModal() == IDOK && self->GetSafeHwnd()) {
            // The list is brought up to date before the new category is selected by name, since it
            // has to be in the list to be found.
            self->UpdateCategoryList();
            if (self->Categories()) self->Categories()->SelectedString(create.DirectoryName(), true);
        }
    } else {
        self->UpdateCategoryList();
        // reload_ is set only for the length of this selection. PopupDeleteFile instead leaves it
        // set until its posted message arrives.
        self->reload_ = true;
        if (self->Categories()) self->Categories()->SelectedString(self->CategoryName(), true);
        self->reload_ = false;
    }
    if (self->GetSafeHwnd()) self->UpdateControls(false);
}

CString PopupFileBase::GetCurrentSelectedDirectory() {
    return internal_.Checked() ? CategoryInternalPath() : CategoryExternalPath();
}

void PopupFileBase::UpdateCategoryList() {
    const CString folder = GetCurrentSelectedDirectory();
    // The choice is remembered even if the folder turns out not to exist. That does no harm to the
    // next popup, because GetLastSavedFileDirectory tests the folder again before using it.
    OrviaSettings()->LastSavedFilesFolder = folder;
    if (!OVMainWnd::DirExists(folder)) return;
    CreateLabelDirsIfNeeded(folder);
    SetCategoryDir(folder);
}

CString PopupFileBase::CategoryInternalPath() { return OrviaSettings()->SavedFilesFolder; }
CString PopupFileBase::CategoryExternalPath() { return OrviaSettings()->ExternalSavedFilesFolder; }
CString PopupFileBase::CategoryName() { return OrviaSettings()->MyLabelsName; }

CString PopupFileBase::GetShortNameSpecifiedNoExt() {
    CString name;
    // Only a picked file has its folder cut off here. Typed text goes on without that cut, and
    // OnOK checks the resulting name before a path is built from it.
    if (FileNameShown()) {
        name = EditText(fileName_);
    } else {
        name = GraphicsFilename();
        const int slash = name.ReverseFind(u'\\');
        if (slash >= 1) name = name.Mid(slash + 1);
    }
    return LabelFiles::LabelNameOf(name);
}

CString PopupFileBase::GetFilePathSpecified() {
    const CString name = GetShortNameSpecifiedNoExt();
    // The extension from the settings is added to the bare name, so typing "Box" and picking the
    // label of that name lead to the same path.
    return CEFile::RealPathName(Grid()->MakeImageFullPath(name) + u"." + OrviaSettings()->DocumentExtension, false);
}

void PopupFileBase::ShowError(UINT textId, const CString& name) {
    OVErrorMsgDlg(this, LoadedString(kErrorTitle), Formatted(textId, name), OVErrorMsgDlg::kOK,
                  OVErrorMsgDlg::eIconWarning)
        .DoModal();
}

void PopupFileBase::RemoveEmptiedCategory() {
    if (!selectedCategory_) return;
    // Only when the category was really removed is its name replaced, because it would otherwise
    // go on naming a folder that is gone. The write goes through the pointer and so changes the
    // string it refers to, not a copy.
    if (LabelFiles::RemoveCategoryIfEmpty(CategoryFolder(), *selectedCategory_))
        *selectedCategory_ = OrviaSettings()->MyLabelsName;
}

void PopupFileBase::OnOK() {
    const CString name = GetShortNameSpecifiedNoExt();
    // A typed name may only name a label inside the category.
    if (!LabelFiles::NameIsAllowed(name)) {
        ShowError(kNameRuleText, name);
        return;
    }
    const CString path = GetFilePathSpecified();
    // An existing file is replaced only with consent. A read-only one ends the attempt with a
    // message, and any answer but Yes returns as well; in both cases the popup stays open, so
    // another name can be typed.
    if (::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
        if (IsReadOnly(path)) {
            ShowError(kReadOnlyText, name);
            return;
        }
        OVErrorMsgDlg ask(this, LoadedString(kFileExistsTitle), Formatted(kReplaceText, name), kReplaceCaption,
                          kNoCaption, kCancelCaption, OVErrorMsgDlg::kYesNoCancel, OVErrorMsgDlg::eIconStop);
        if (ask.DoModal() != IDYES) return;
    }
    VInterface* model = GetEditorVInterface();
    if (model && LabelFiles::SaveCurrentLabel(*model, path)) {
        savedFile_ = path;
    } else {
        // After a failed save the chosen category is removed if it holds nothing, and the
        // selection goes back to "My Labels".
        RemoveEmptiedCategory();
        OVErrorMsgDlg(this, kSaveFailedTitle, kSaveFailedText, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconWarning)
            .DoModal();
    }
    // Reached after a failed save too, so the popup closes once its message has been read. The
    // call goes straight to CDialog, past PopupGraphicsSelector.
    CDialog::OnOK();
}

void PopupFileBase::OnEnChangeOvEditFilename() {
    UpdateControls(false);
    ForgetFocusedEdit();
}

// --- the four popups ------------------------------------------------------

bool PopupSaveFile::SaveCurrentLabel(CWnd* parent) {
    PopupSaveFile popup(parent);
    // OnOK ends with IDOK after a failed save as well, so the path has to be tested too before a
    // save is reported.
    return popup.DoModal() == IDOK && !popup.SavedFileFullPath().IsEmpty();
}

BOOL PopupSaveFile::OnInitDialog() {
    PopupFileBase::OnInitDialog();
    FinishOnInitDialog();
    // A label opened from a file is offered under its own name, saving it
    // again being what is meant most often; the name is selected, so that a
    // name typed takes its place.
    const VInterface* model = GetEditorVInterface();
    const CString opened = model ? model->GetDocumentPathName() : CString();
    const CString extension = u"." + OrviaSettings()->DocumentExtension;
    // The path must end in the extension, in any letter case, and have something before it. If the
    // extension is "lbl", then "Box.LBL" passes with 7 characters against 4, while ".lbl" alone
    // has just 4 and leaves the name field untouched.
    if (opened.GetLength() > extension.GetLength() && opened.Right(extension.GetLength()).CompareNoCase(extension) == 0) {
        fileName_.SetWindowText(NameOfLabelFile(opened));
        UpdateControls(false);
        fileName_.SetSel(0, -1);
    }
    return TRUE;
}

bool PopupSaveFile::SelectionMadeByUser() {
    // Picking an existing label only copies its name into the field. Saving, and the question
    // whether to replace the file, are left to OnOK.
    fileName_.SetWindowText(NameOfLabelFile(GraphicsFilename()));
    UpdateControls(false);
    return false;
}

BOOL PopupOpenFile::OnInitDialog() {
    PopupFileBase::OnInitDialog();
    HideSaveControls(kOpenFileTitle);
    FinishOnInitDialog();
    return TRUE;
}

bool PopupOpenFile::SelectionMadeByUser() {
    // Not const, because VerifyLabelMismatch gets its address; OpenLabel then uses whatever path
    // stands there afterwards.
    CString path = GetFilePathSpecified();
    VInterface* model = GetEditorVInterface();
    if (model) model->PrepareForRibbonChangeComparison();
    auto* main = dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd());
    bool opened = false;
    // The mismatch check is made only when checkLabelMismatch_ is set. If it refuses, nothing is
    // opened and the method returns false.
    if (main && (!checkLabelMismatch_ || main->VerifyLabelMismatch(0x1F, this, &path))) {
        main->OpenLabel(path);
        opened = true;
    }
    // Runs whether or not a label was opened. The pointer was fetched before OpenLabel, so the
    // model object has to stay alive through the opening.
    if (model) model->PrepareForRibbonChangeComparison();
    return opened;
}

BOOL PopupDeleteFile::OnInitDialog() {
    PopupFileBase::OnInitDialog();
    HideSaveControls(kDeleteFileTitle);
    FinishOnInitDialog();
    return TRUE;
}

bool PopupDeleteFile::ConfirmDelete(const CString& path, OVDialog* parent) {
    OVErrorMsgDlg ask(parent, LoadedString(kDeleteFileTitle), Formatted(kDeleteText, NameOfPath(path)),
                      OVErrorMsgDlg::kYesNo, OVErrorMsgDlg::eIconStop);
    return ask.DoModal() == IDYES;
}

bool PopupDeleteFile::SelectionMadeByUser() {
    const CString path = GetFilePathSpecified();
    // The question names the file in its user form, while the handler and the deletion work with
    // the real path.
    if (!ConfirmDelete(CEFile::UserPathName(path), this)) return false;
    // The handler is told before the deletion, while the file is still there.
    if (deleteHandler_) deleteHandler_(path, deleteUser_);
    LabelFiles::DeleteLabel(path);
    // Deleting the last label of a category can take the category along, and the selection then
    // falls back to "My Labels".
    if (selectedCategory_ &&
        LabelFiles::RemoveCategoryIfEmpty(CategoryFolder(), *selectedCategory_))
        *selectedCategory_ = OrviaSettings()->MyLabelsName;
    reload_ = true;
    // Posted, not sent, so the category list is refreshed only after this method has returned and
    // the message loop runs again.
    PostMessage(kRefreshCategoryListMessage, 0, 0);
    return false;
}

LRESULT PopupDeleteFile::OnRefreshCategoryListMessage(WPARAM, LPARAM) {
    // The folder or the window may have gone while the message was waiting. reload_ is cleared in
    // any case, so a further message without a new deletion does nothing.
    if (reload_ && OVMainWnd::DirExists(CategoryFolder()) && GetSafeHwnd()) SetLastCategorySelected();
    reload_ = false;
    return 0;
}

BOOL PopupOpenDemoFile::OnInitDialog() {
    // Calls PopupFileBase directly, past PopupOpenFile, so that external_ can be disabled before
    // FinishOnInitDialog runs; the open popup's version would already have finished.
    PopupFileBase::OnInitDialog();
    HideSaveControls(kOpenFileTitle);
    external_.Enabled(false);
    FinishOnInitDialog();
    return TRUE;
}

void PopupOpenDemoFile::UpdateControls(bool) {
    // Here the guard covers the whole method: checking internal_ can lead through BtnHandler back
    // to this point, and the inner call then returns at once.
    if (!GetSafeHwnd() || updateGuard_) return;
    updateGuard_ = true;
    if (!internal_.Checked()) internal_.Checked(true, true);
    updateGuard_ = false;
}

void PopupOpenDemoFile::UpdateCategoryList() {
    // Unlike the base version, this neither writes LastSavedFilesFolder nor creates folders, so
    // showing the demo labels here does not change where the next save popup starts.
    const CString folder = CategoryInternalPath();
    if (OVMainWnd::DirExists(folder)) SetCategoryDir(folder);
}

CString PopupOpenDemoFile::CategoryInternalPath() { return OrviaSettings()->DemoLabelsFolder; }
CString PopupOpenDemoFile::CategoryName() { return OrviaSettings()->DemoLabelsName; }

// --- PopupCreateCategory --------------------------------------------------

PopupCreateCategory::PopupCreateCategory(const CString& parentFolder, CWnd* parent)
    : OVIMEAwareDialog(kTemplateId, parent), parentFolder_(parentFolder) {}

void PopupCreateCategory::DoDataExchange(CDataExchange* dx) {
    OVIMEAwareDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kNameCaptionId, caption_);
    DDX_Control(dx, kNameId, name_);
}

BOOL PopupCreateCategory::OnInitDialog() {
    OVIMEAwareDialog::OnInitDialog();
    // The name is normally still empty at this point, so OK starts out disabled.
    UpdateControls(true);
    // The name takes the keys from the start: a person types it at once.
    GotoDlgCtrl(&name_);
    // FALSE tells the system to leave the focus where GotoDlgCtrl put it; with TRUE it would set
    // the default focus itself.
    return FALSE;
}

void PopupCreateCategory::UpdateControls(bool force) {
    OVIMEAwareDialog::UpdateControls(force);
    if (GetSafeHwnd()) ok_.Enabled(!EditText(name_).IsEmpty());
}

void PopupCreateCategory::OnEnChangeOvEditName() { UpdateControls(true); }

void PopupCreateCategory::OnOK() {
    CString created;
    const auto result = LabelFiles::CreateCategory(parentFolder_, EditText(name_), created);
    // The text for kFailed, which sets none of its own below; the other refusals replace it.
    UINT textId = kCategoryNotCreatedText;
    switch (result) {
        case LabelFiles::CategoryResult::kCreated:
            // Keeps the name as CreateCategory reported it, which need not be the text as typed.
            created_ = created;
            // Only a created category closes the popup. The other results go on to the message
            // below and leave the popup open with the typed name, ready for another try.
            OVIMEAwareDialog::OnOK();
            return;
        case LabelFiles::CategoryResult::kExists:
            textId = kCategoryExistsText;
            break;
        case LabelFiles::CategoryResult::kNameRefused:
            textId = kNameRuleText;
            break;
        case LabelFiles::CategoryResult::kFailed:
            break;
    }
    OVErrorMsgDlg(this, LoadedString(kErrorTitle), Formatted(textId, LabelFiles::CategoryNameOf(EditText(name_))),
                  OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconWarning)
        .DoModal();
}
