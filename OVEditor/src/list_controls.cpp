// The editor's lists: file names by patterns, font names, barcode
// symbologies, and the list-selection popup.
#include "oveditor/list_controls.h"

#include <algorithm>

#include "app/cdata_exchange.h"
#include "app/cwin_app.h"
#include "hostlayer/ce_file.h"
#include "hostlayer/clanguage_ini.h"
#include "hostlayer/host_core.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(OVFileNameList, OVListBoxControl)
IMPLEMENT_DYNAMIC(OVFontNameList, OVListBoxControl)
IMPLEMENT_DYNAMIC(OVSymbologiesList, CEStatic)
IMPLEMENT_DYNAMIC(OVPopupListSelection, OVDialog)

namespace {

struct SymbologyRow {
    UINT textId;
    int number;
};

// The symbologies offered on the touch screen, in list order.
constexpr SymbologyRow kSymbologies[] = {
    {9272, 5},   // Code 39
    {9273, 8},   // Code 128 Auto
    {9282, 3},   // EAN/JAN-13
    {9274, 7},   // Interleaved 2-of-5
    {9283, 1},   // UPCA
    {9340, 54},  // QR Code (2D)
    {9348, 16},  // PDF417 (2D)
};
constexpr int kCode39 = 5;

// The row of `names` equal to `name` without regard to case; -1 for none.
int FindNoCase(const CStringArray& names, const CString& name) {
    for (int i = 0; i < int(names.GetSize()); ++i)
        if (names[i].CompareNoCase(name) == 0) return i;
    return -1;
}

}  // namespace

// --- OVFileNameList -------------------------------------------------------

OVFileNameList::OVFileNameList(int placeholderId) : OVListBoxControl(placeholderId, false) {}

// Cuts the pattern list at its commas and trims each piece, so "*.a, *.b" searches for "*.a" and
// then "*.b". Old patterns are dropped first, and the list is refilled at once.
void OVFileNameList::FolderAndPatterns(const CString& folder, const CString& patterns) {
    folder_ = folder;
    patterns_.RemoveAll();
    CString rest = patterns;
    while (!rest.IsEmpty()) {
        const int comma = rest.Find(u',');
        CString pattern = comma < 0 ? rest : rest.Left(comma);
        rest = comma < 0 ? CString() : rest.Mid(comma + 1);
        patterns_.Add(pattern.Trim());
    }
    Refill();
}

void OVFileNameList::Refill() {
    names_.RemoveAll();
    // Empties the visible list before the folder is searched; the found names go in with the
    // second call.
    ShowNames();
    for (const CString& pattern : patterns_) {
        CCeFileFind finder;
        if (!finder.FindFile(folder_ + CString(u"\\") + pattern)) continue;
        bool more = true;
        while (more) {
            // FindNextFileW has to run before the found file can be asked about, and it returns
            // FALSE already for the last file, so that file is still handled before the loop ends.
            more = finder.FindNextFileW() != FALSE;
            if (!finder.IsDirectory()) names_.Add(finder.GetFileName());
        }
    }
    names_.Sort();
    ShowNames();
}

// Takes names out of the current list only; the next Refill can bring them back. With
// ignoreExtension both sides lose their extension first, so removing "a.x" also drops "A.y".
void OVFileNameList::RemoveNames(const CStringArray& names, bool ignoreExtension) {
    const auto comparable = [&](const CString& name) {
        return ignoreExtension ? CEFile::GetNameNoExtension(name) : name;
    };
    for (const CString& removed : names) {
        // Runs from the end because RemoveAt shifts the later names down; going upwards would skip
        // the one after each removal.
        for (int i = int(names_.GetSize()) - 1; i >= 0; --i)
            if (comparable(names_[i]).CompareNoCase(comparable(removed)) == 0) names_.RemoveAt(i);
    }
    ShowNames();
}

void OVFileNameList::ShowNames() { Items(names_, false); }

CString OVFileNameList::SelectedPath() const {
    if (!ListBox()) return CString();
    return folder_ + CString(u"\\") + SelectedString();
}

// --- OVFontNameList -------------------------------------------------------

OVFontNameList::OVFontNameList(int placeholderId, bool cutFontsOnly)
    : OVListBoxControl(placeholderId, false), cutFontsOnly_(cutFontsOnly) {}

OVFontNameList::~OVFontNameList() = default;

void OVFontNameList::PreSubclassWindow() {
    OVListBoxControl::PreSubclassWindow();
    InitFontList();
}

// Builds the list from the language file where it can: with an input method, the fonts of its
// language in use; otherwise the current locale's fonts, provided the hidden-font filter is on.
// System fonts follow, and if nothing was added they are the whole list.
void OVFontNameList::InitFontList() {
    names_.RemoveAll();
    fromLanguageFile_ = false;
    auto* main = dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd());
    const CLanguageIni* languages = main ? main->GetlanguageInfo() : nullptr;
    CStringArray listed;
    if (HostCore::IMEIsSupported()) {
        // The fonts of the input method's language in use come first; the
        // other language's fonts are not offered at all.
        const bool active = main && main->IMEActive();
        if (main && languages->GetFontsForLanguage(main->IMELanguage(active), listed)) {
            fromLanguageFile_ = true;
            for (const CString& face : listed) AddFontToList(face);
            CStringArray other;
            languages->GetFontsForLanguage(main->IMELanguage(!active), other);
            // The other language's faces join the listed ones only so that AddSystemFonts skips
            // them; they aren't added to names_ here.
            listed.Append(other);
            AddSystemFonts(languages, listed);
        }
    } else if (languages && languages->HiddenFontFilter() && languages->GetFontsForCurrentLocale(listed)) {
        fromLanguageFile_ = true;
        for (const CString& face : listed) AddFontToList(face);
        AddSystemFonts(languages, listed);
    }
    // Also reached when AddFontToList refused every candidate. The empty array means no face is
    // skipped as listed, though hidden ones still are when the filter is on.
    if (names_.IsEmpty()) {
        fromLanguageFile_ = false;
        AddSystemFonts(languages, CStringArray());
    }
    Items(names_, true);
}

void OVFontNameList::AddSystemFonts(const CLanguageIni* languages, const CStringArray& listed) {
    const bool filter = languages && languages->HiddenFontFilter();
    for (int i = 0; i < systemFonts_.GetCount(); ++i) {
        const CString face(systemFonts_.GetAt(i)->lfFaceName);
        const bool isListed = std::any_of(listed.begin(), listed.end(),
                                          [&](const CString& name) { return name == face; });
        if (isListed || (filter && languages->IsHiddenFont(face))) continue;
        AddFontToList(face);
    }
}

void OVFontNameList::AddFontToList(const CString& name) {
    if (cutFontsOnly_) {
        // Only faces the cutter has outlines for can be cut.
        VInterface* model = GetEditorVInterface();
        CString file;
        // Zero from the lookup refuses the face; without a label model no face passes, which
        // leaves a cut-only list empty.
        if (!model || model->GetCutVectorFileName(file, name, 0) == 0) return;
    }
    names_.Add(name);
}

// --- OVSymbologiesList ----------------------------------------------------

OVSymbologiesList::OVSymbologiesList(int placeholderId) : placeholderId_(placeholderId) {}

OVSymbologiesList::~OVSymbologiesList() = default;

// The list box is created as a child of this control's parent, not of the control itself, and
// InitSymbologiesList runs last because it fills that list.
void OVSymbologiesList::PreSubclassWindow() {
    CEStatic::PreSubclassWindow();
    CWnd* parentWnd = CWnd::FromHandle(::GetParent(m_hWnd));
    list_ = std::make_unique<OVListBox>(OVListBox::kTemplateId, dynamic_cast<CEDialog*>(parentWnd), placeholderId_);
    list_->Create(OVListBox::kTemplateId, parentWnd);
    list_->Visible(true);
    list_->SelectionHandler(&OVSymbologiesList::SelHandler, this);
    InitSymbologiesList();
}

// Fills three arrays in step, so one row index gives the shown name, the model's name and the
// number. Without a model the shown name serves as both.
void OVSymbologiesList::InitSymbologiesList() {
    translatedNames_.RemoveAll();
    untranslatedNames_.RemoveAll();
    symbologyNumbers_.clear();
    VInterface* model = GetEditorVInterface();
    for (const SymbologyRow& row : kSymbologies) {
        CString shown;
        shown.LoadString(row.textId);
        translatedNames_.Add(shown);
        untranslatedNames_.Add(model ? model->GetBarcodeSymbologyName(row.number) : shown);
        symbologyNumbers_.push_back(row.number);
    }
    // Filling the list may select its first row; a symbology set before
    // the list existed is kept.
    const CString preset = symbology_;
    list_->Items(translatedNames_, true);
    // SelHandler can overwrite symbology_ during Items, hence the copy; an empty preset leaves the
    // list's own selection.
    if (!preset.IsEmpty()) Symbology(preset);
}

// The user pointer is the control registered in PreSubclassWindow. The choice is stored under its
// untranslated name before anyone is told, so a handler already finds the new symbology_.
void OVSymbologiesList::SelHandler(OVListBox* list, void* user) {
    auto* self = static_cast<OVSymbologiesList*>(user);
    if (!list) return;
    self->symbology_ = self->UntranslatedSymbologyName(list->SelectedString());
    if (list != self->list_.get()) return;
    // A handler set by SelectionHandler replaces the general control handler; they aren't both
    // called.
    if (self->selectionHandler_)
        self->selectionHandler_(self, self->selectionUser_);
    else
        self->InvokeControlHandler(0);
}

int OVSymbologiesList::SelectedIndex() const { return list_ ? list_->SelectedIndex() : -1; }

CString OVSymbologiesList::SelectedString() const { return list_ ? list_->SelectedString() : CString(); }

void OVSymbologiesList::SelectedString(const CString& text) {
    if (list_) list_->SelectedString(text, false);
}

// Row 2, for instance, gives 3 (EAN/JAN-13). A missing list gives index -1 and so Code 39, which a
// caller can't tell from a real choice of it.
int OVSymbologiesList::SelectedID() const {
    const int index = SelectedIndex();
    if (index < 0 || index >= int(symbologyNumbers_.size())) return kCode39;
    return symbologyNumbers_[std::size_t(index)];
}

// Can be called before the list exists: the name is stored and InitSymbologiesList selects it
// later.
void OVSymbologiesList::Symbology(const CString& untranslatedName) {
    symbology_ = untranslatedName;
    if (list_ && list_->GetSafeHwnd()) list_->SelectedString(TranslatedSymbologyName(untranslatedName), false);
}

void OVSymbologiesList::SelectionHandler(SelectionHandlerFn handler, void* user) {
    selectionHandler_ = handler;
    selectionUser_ = user;
}

// A name that matches no row comes back unchanged, here and in the reverse lookup.
CString OVSymbologiesList::UntranslatedSymbologyName(const CString& name) const {
    const int row = FindNoCase(translatedNames_, name);
    return row < 0 ? name : untranslatedNames_[row];
}

CString OVSymbologiesList::TranslatedSymbologyName(const CString& name) const {
    const int row = FindNoCase(untranslatedNames_, name);
    return row < 0 ? name : translatedNames_[row];
}

// --- OVPopupListSelection -------------------------------------------------

OVPopupListSelection::OVPopupListSelection(const CString& title, const CString& prompt, const CStringArray& items,
                                           CWnd* parent)
    : OVDialog(kTemplateId, parent), list_(kListId, false), title_(title), prompt_(prompt), items_(&items) {}

OVPopupListSelection::~OVPopupListSelection() = default;

void OVPopupListSelection::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, titleStatic_);
    DDX_Control(dx, kPromptId, promptStatic_);
    DDX_Control(dx, kListId, list_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

// A preset string wins over a preset index, and -1 means no index was given. The items_ member
// only points at the caller's array, so that array must live until this has run.
BOOL OVPopupListSelection::OnInitDialog() {
    OVDialog::OnInitDialog();
    titleStatic_.Text(title_);
    promptStatic_.Text(prompt_);
    list_.Items(*items_, false);
    if (!selectedString_.IsEmpty())
        list_.SelectedString(selectedString_);
    else if (selectedIndex_ != -1)
        list_.SelectedIndex(selectedIndex_, false);
    return TRUE;
}

// The choice is read before the base OnOK ends the dialog, while the list can still be asked.
void OVPopupListSelection::OnOK() {
    selectedIndex_ = list_.SelectedIndex();
    selectedString_ = list_.SelectedString();
    OVDialog::OnOK();
}
