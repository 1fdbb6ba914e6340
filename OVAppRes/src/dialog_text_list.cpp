// The text list chooser and the category lists it fills.
#include "ovappres/dialog_text_list.h"

#include <algorithm>

#include "app/cdata_exchange.h"
#include "folder_entries.h"
#include "library_texts.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/host_core.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/doc_type_file.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

// Shows one list of names and returns the picked entry; the mode decides where the names come from
// and what the pick yields. Opening the dialog creates the list box, fills it for the mode and
// selects the first entry. The fill methods keep the shown texts and, for categories and
// templates, the real folder names in parallel vectors, so one list index finds both. Pick turns
// that index into the result strings and ends the dialog, with wizard steps getting their own end
// codes.
BEGIN_MESSAGE_MAP(DialogTextList, VDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(DialogTextList, VDialog)

namespace {

using ovappres::kFinishImages;
using ovappres::kFinishText;
using ovappres::kOkText;
using ovappres::LoadedText;

constexpr UINT kIsoCategoriesTitle = 3;
constexpr UINT kCategoriesTitle = 11;
constexpr UINT kTemplatesTitle = 12;
constexpr UINT kNextText = 14;
constexpr UINT kCategoryHeader = 29;

constexpr const char16_t* kSavedLists = u"\\Saved Lists";
constexpr const char16_t* kCutGraphics = u"\\Cut Graphics";
constexpr const char16_t* kMyTemplates = u"\\Applications\\MyTemplates\\Templates";
constexpr const char16_t* kHardDisk = u"\\Hard Disk";

// Tells whether a folder name is among the allowed ones, ignoring case as Windows folder names do.
bool Contains(const CStringArray& names, const CString& name) {
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0) return true;
    return false;
}

CStringArray ToArray(const std::vector<CString>& names) {
    CStringArray array;
    for (const CString& name : names) array.Add(name);
    return array;
}

}  // namespace

DialogTextList::DialogTextList(CWnd* parent) : VDialog(kTemplateId, parent) {}

DialogTextList::~DialogTextList() = default;

void DialogTextList::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kHeaderId, header_);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, kNextId, next_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kOrderListId, orderList_);
}

BOOL DialogTextList::OnInitDialog() {
    VDialog::OnInitDialog();
    // The list box must exist before the switch below, since the fill methods write straight into
    // it.
    list_ = std::make_unique<OVListBox>(OVListBox::kTemplateId, this, kListPlaceholderId);
    list_->Create(OVListBox::kTemplateId, this);
    list_->Visible(true);
    list_->SelectionHandler(&DialogTextList::SelectionHandler, this);
    back_.ButtonDownHandler(&DialogTextList::ButtonHandler, this);
    next_.ButtonDownHandler(&DialogTextList::ButtonHandler, this);
    orderList_.SetFont(&OrviaSettings()->MediumFont);
    orderList_.ShowWindow(SW_HIDE);

    switch (mode_) {
        case kSavedLists:
        case kGivenTexts: FillSimpleList(); break;
        case kPictureCategories:
        case kCutCategories: {
            VResInterface* res = VResInterface::Current();
            // Cut categories have a fixed base folder. Picture categories use the interface's
            // current one, which the picture chooser sets just before it opens this dialog.
            const CString base = mode_ == kCutCategories ? CString(kCutGraphics)
                                 : res                   ? res->GetPictureBaseDirectory()
                                                         : CString();
            FillCategories(base);
            // This must be spelled the way DialogPictureSelect::ChooseCategory builds its ISO base
            // folder, or the list gets the general title instead of the ISO one.
            const CString isoBase = CString(u"\\Graphics\\") + OrviaSettings()->IsoGraphicsName;
            const bool iso = res && res->GetPictureBaseDirectory() == isoBase;
            title_.Text(LoadedText(iso ? kIsoCategoriesTitle : kCategoriesTitle));
            header_.Text(LoadedText(kCategoryHeader));
            break;
        }
        case kTemplates:
            FillTemplates();
            title_.Text(LoadedText(kTemplatesTitle));
            break;
        default: break;
    }
    selected_ = 0;
    // Selecting the first entry lets the user press Next at once; on an empty list Pick then finds
    // no entry and returns.
    list_->SelectedIndex(0, false);

    if (wizard_) {
        header_.Visible(true);
        // Step -1 marks a wizard page outside the numbered steps: it gets the Next text and keeps
        // the title set for its mode. Numbered steps replace that title with the step title, and
        // the last one shows the finishing text.
        if (stepNumber_ == -1) next_.Text(LoadedText(kNextText));
        if (stepNumber_ == stepCount_) next_.Text(LoadedText(kFinishText));
        if (stepNumber_ != -1) title_.Text(ovappres::StepTitle(stepNumber_, stepCount_));
    } else {
        back_.Visible(false);
        next_.Text(LoadedText(kOkText));
        ovappres::SetImages(next_, kFinishImages);
    }
    return TRUE;
}

// Lists either the entries of the saved-lists folder or the pieces of itemText_, which are
// separated by "^".
void DialogTextList::FillSimpleList() {
    shown_.clear();
    if (mode_ == kSavedLists) {
        const CString folder = ovappres::JoinPath(OrviaSettings()->ProgramFolder, kSavedLists);
        shown_ = ovappres::FolderEntries(folder + u"\\*.*", ovappres::EntryKind::kAny);
    } else {
        // The template's list box puts the pieces in its own order.
        orderList_.ResetContent();
        CString rest = itemText_;
        // Each pass cuts off the text before the first "^": "a^b^c" adds "a" and "b" here, and the
        // remaining "c" is added after the loop. A text without "^" becomes a single entry.
        for (int at = rest.Find(u'^'); at >= 0; at = rest.Find(u'^')) {
            orderList_.AddString(rest.Left(at));
            rest = rest.Mid(at + 1);
        }
        orderList_.AddString(rest);
        // The pieces are read back from the hidden list box so that shown_ has the same order as
        // the visible list, which Pick relies on.
        for (int i = 0; i < orderList_.GetCount(); ++i) {
            CString text;
            orderList_.GetText(i, text);
            shown_.push_back(text);
        }
    }
    list_->Items(ToArray(shown_), false);
}

// Collects the category folders below both roots, drops those not meant for the current language,
// and translates the rest for display. An entry goes into folderNames_ and shown_ together, so
// equal indexes always mean the same folder.
void DialogTextList::FillCategories(const CString& base) {
    list_->ResetContent();
    folderNames_.clear();
    shown_.clear();
    VResInterface* res = VResInterface::Current();
    VInterface* model = VResInterface::CurrentModel();
    const CString language = model ? model->GetLanguage() : CString();
    const CString prefix = CString(u"#") + language + u"#";
    CDocTypeFile docType(model ? model->GetDocTypePath() : CString());
    const OVSettings& settings = *OrviaSettings();
    const bool allowedOnly = allowedNames_ && !allowedNames_->IsEmpty();

    const CString programBase = ovappres::JoinPath(settings.ProgramFolder, base);
    for (const CString& root : {ovappres::JoinPath(kHardDisk, base), programBase}) {
        for (const CString& name : ovappres::FolderEntries(root + u"\\*.*", ovappres::EntryKind::kFolders)) {
            if (name.CompareNoCase(settings.HotShapesCategory) == 0) continue;
            // A given list of allowed names decides alone, and the language filter of the document
            // type file is then not asked. Without one, a folder whose section names no languages
            // is open to all of them.
            if (allowedOnly) {
                if (!Contains(*allowedNames_, name)) continue;
            } else {
                docType.CurrentSection(name);
                const CString languages = docType.GetStringValue(CIniFile::LanguageFilterKey());
                if (!languages.IsEmpty() && !CDocTypeFile::ListsLanguage(languages, language)) continue;
            }
            CString shown = name;
            // With language "English" the prefix is "#English#", 9 characters, so
            // "#English#Arrows" is shown as "Arrows". "#German#Arrows" is skipped by the next
            // test, and a plain "Arrows" is shown as it is.
            if (name.Find(prefix) >= 0)
                shown = name.Mid(prefix.GetLength());
            else if (name.Left(1) == CString(u"#"))
                continue;  // another language's folder
            if (res) res->InternationalizePromptText(shown);
            // The untouched name is kept for building paths, since the shown text may by now be
            // both shortened and translated.
            folderNames_.push_back(name);
            shown_.push_back(shown);
        }
    }
    // By character code, the folder names following their shown names.
    for (std::size_t i = 0; i < shown_.size(); ++i)
        for (std::size_t j = i + 1; j < shown_.size(); ++j)
            if (shown_[j] < shown_[i]) {
                std::swap(shown_[i], shown_[j]);
                std::swap(folderNames_[i], folderNames_[j]);
            }
    if (HostCore::DirExists(programBase)) list_->Items(ToArray(shown_), false);
}

void DialogTextList::FillTemplates() {
    values_.clear();
    shown_.clear();
    VResInterface* res = VResInterface::Current();
    // Folders below the user's own templates keep their names as they are; elsewhere the names are
    // looked up for translation.
    const bool translate = templateFolder_ != CString(kMyTemplates);
    const CString programBase = ovappres::JoinPath(OrviaSettings()->ProgramFolder, templateFolder_);
    for (const CString& root : {ovappres::JoinPath(kHardDisk, templateFolder_), programBase}) {
        for (const CString& name : ovappres::FolderEntries(root + u"\\*.*", ovappres::EntryKind::kFolders)) {
            CString shown = name;
            if (translate && res) res->InternationalizePromptText(shown);
            // The real folder name goes into values_ at the same index as its shown text, because
            // Pick returns the real one.
            values_.push_back(name);
            shown_.push_back(shown);
        }
    }
    if (HostCore::DirExists(programBase)) list_->Items(ToArray(shown_), false);
}

// Reads the selection from the list box itself and fills the result before ending the dialog, as
// the list box is destroyed with the window while the strings stay readable.
void DialogTextList::Pick() {
    const int index = list_ ? list_->SelectedIndex() : -1;
    // A pick from an empty list does nothing.
    if (index < 0 || std::size_t(index) >= shown_.size()) return;
    pickedName_ = shown_[std::size_t(index)];
    switch (mode_) {
        case kSavedLists:
            // A saved list is returned as a full path below the program folder.
            result_ = ovappres::JoinPath(OrviaSettings()->ProgramFolder, kSavedLists) + u"\\" + pickedName_;
            break;
        case kPictureCategories:
        case kCutCategories:
            // Categories return both names: picking the folder "#English#Arrows" gives "Arrows" as
            // the result and the full folder name as the picked value. The picture chooser needs
            // the latter to recognize the ISO folder and to build paths.
            result_ = pickedName_;
            pickedValue_ = folderNames_[std::size_t(index)];
            break;
        case kTemplates: result_ = values_[std::size_t(index)]; break;
        default: result_ = pickedName_; break;
    }
    // Outside a wizard the answer is plain IDOK, which the picture chooser tests for. In a wizard
    // the last step ends with its own code, so the caller can tell it from a step with more to
    // follow.
    if (!wizard_)
        EndDialog(IDOK);
    else
        EndDialog(stepCount_ == stepNumber_ ? kLastStepResult : kNextResult);
}

void DialogTextList::ButtonHandler(CEThreeStateButton* button, void* dialog) {
    auto* self = static_cast<DialogTextList*>(dialog);
    if (button == &self->back_)
        self->EndDialog(kBackId);
    else if (button == &self->next_)
        self->Pick();
}

void DialogTextList::SelectionHandler(OVListBox* list, void* dialog) {
    static_cast<DialogTextList*>(dialog)->selected_ = list->SelectedIndex();
}

// The list box is released once the base class has handled the destruction. Pick checks list_ for
// null, so it does nothing after this.
void DialogTextList::OnDestroy() {
    VDialog::OnDestroy();
    list_.reset();
}
