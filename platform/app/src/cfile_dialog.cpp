// The framework's open-file dialog over a template made in code.
#include "app/cfile_dialog.h"

#include <algorithm>

#include "app/cdata_exchange.h"
#include "app/file_calls.h"
#include "app/kernel_handles.h"
#include "app/messages.h"
#include "app/resource_files.h"
#include "app/system_calls.h"
#include "app/window_styles.h"

namespace {

// Lets the user browse folders and choose a file, using a dialog whose template is built in code.
// DoModal picks the starting folder and runs the base dialog, and OnInitDialog binds the controls
// and lists the folder. Choosing a folder row lists that folder, while choosing a file row copies
// its name to the edit field. OnOK turns the field into path_ or moves into a typed folder. list_
// and entries_ must stay in step, row for row. This variable keeps the result for
// CommDlgExtendedError.
DWORD g_lastError = 0;

constexpr char16_t kSeparator = u'\\';

CString WithoutTrailingSeparator(CString folder) {
    while (folder.GetLength() > 1 && folder.Right(1) == CString(u"\\")) folder = folder.Left(folder.GetLength() - 1);
    return folder.IsEmpty() ? CString(u"\\") : folder;
}

CString Join(const CString& folder, const CString& name) {
    // The root already ends in a separator, so joining it with x gives \x and not a doubled
    // separator.
    return folder.Right(1) == CString(u"\\") ? folder + name : folder + u"\\" + name;
}

bool IsFolder(const CString& path) {
    const DWORD attributes = ::GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The extensions of a filter: "Text|*.a;*.b|" or "a;b", lower case.
std::vector<CString> ExtensionsOf(LPCTSTR filter) {
    // An empty result means that every file matches.
    std::vector<CString> out;
    if (!filter) return out;
    CString text(filter);
    const int bar = text.Find(u'|');
    if (bar >= 0) {
        // The text between the first two bars is used, so later pairs in a filter have no effect.
        // Without a bar the whole string is the pattern list.
        text = text.Mid(bar + 1);
        const int end = text.Find(u'|');
        if (end >= 0) text = text.Left(end);
    }
    int start = 0;
    // The condition allows start to equal the length, so an empty last part is still visited and
    // then dropped. For *.a;*.B the parts become a and b.
    while (start <= text.GetLength()) {
        int end = text.Find(u';', start);
        if (end < 0) end = text.GetLength();
        CString part = text.Mid(start, end - start);
        part.Trim();
        if (part.Left(2) == CString(u"*.")) part = part.Mid(2);
        part.MakeLower();
        // One wildcard makes the other patterns pointless. *.* also arrives here as * once its
        // first two characters are removed.
        if (part == CString(u"*")) return {};
        if (!part.IsEmpty()) out.push_back(part);
        start = end + 1;
    }
    return out;
}

// The dialog's template, in dialog units: the folder over the list, the
// name under it, OK and Cancel at the bottom.
app::DialogTemplate FileDialogTemplate(const CString& caption) {
    constexpr int kWidth = 300, kHeight = 200, kGap = 6, kButtonWidth = 60, kButtonHeight = 20;
    app::DialogTemplate dialog;
    dialog.size = CSize(kWidth, kHeight);
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.caption = caption;
    const auto add = [&](app::ControlKind kind, int id, CRect rect, DWORD style, const char16_t* text) {
        app::ControlTemplate control;
        control.kind = kind;
        control.id = id;
        control.rect = rect;
        control.style = style;
        control.text = CString(text);
        dialog.controls.push_back(control);
    };
    // The layout is worked out from the bottom up. The buttons start at 200 - 6 - 20 = 174 and the
    // name field at 174 - 6 - 14 = 154, which leaves the list 20 to 148.
    const int buttonsTop = kHeight - kGap - kButtonHeight;
    const int nameTop = buttonsTop - kGap - 14;
    add(app::ControlKind::kStatic, CFileDialog::kFolderId, CRect(kGap, kGap, kWidth - kGap, kGap + 10), 0, u"");
    // The list has no LBS_SORT style. A list that sorted itself would no longer match the order of
    // entries_.
    add(app::ControlKind::kListBox, CFileDialog::kListId, CRect(kGap, kGap + 14, kWidth - kGap, nameTop - kGap),
        LBS_NOTIFY | WS_BORDER | WS_TABSTOP, u"");
    add(app::ControlKind::kEdit, CFileDialog::kNameId, CRect(kGap, nameTop, kWidth - kGap, nameTop + 14),
        WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"");
    // Two buttons, each with a gap on its right: 300 - 2 * 66 = 168 for OK, and Cancel follows at
    // 234.
    const int left = kWidth - 2 * (kButtonWidth + kGap);
    add(app::ControlKind::kButton, IDOK, CRect(left, buttonsTop, left + kButtonWidth, buttonsTop + kButtonHeight),
        WS_TABSTOP | BS_DEFPUSHBUTTON, u"OK");
    add(app::ControlKind::kButton, IDCANCEL,
        CRect(left + kButtonWidth + kGap, buttonsTop, left + 2 * kButtonWidth + kGap, buttonsTop + kButtonHeight),
        WS_TABSTOP, u"Cancel");
    return dialog;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
ON_LBN_SELCHANGE(CFileDialog::kListId, &CFileDialog::OnListChange)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter, CWnd* parent)
    : patterns_(ExtensionsOf(filter)) {
    m_pParentWnd = parent;
    m_ofn.Flags = flags;
    // The pointer itself is stored and read again in OnOK, so the caller's string must outlive the
    // dialog. The filter, by contrast, has already been parsed into patterns_.
    m_ofn.lpstrDefExt = defaultExt;
    if (fileName) name_ = fileName;
}

// Without a separator ReverseFind gives -1, so the whole of path_ is returned.
CString CFileDialog::GetFileName() const { return path_.Mid(path_.ReverseFind(kSeparator) + 1); }

INT_PTR CFileDialog::DoModal() {
    g_lastError = 0;
    // The folder and title are read from m_ofn now, so a caller sets them before this call.
    const CString start = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString(u"\\");
    folder_ = IsFolder(start) ? WithoutTrailingSeparator(start) : CString(u"\\");
    const INT_PTR result =
        DoModalIndirect(FileDialogTemplate(m_ofn.lpstrTitle ? CString(m_ofn.lpstrTitle) : CString(u"Open")));
    // The base returns -1 when the dialog couldn't be built. A cancelled dialog leaves the error
    // at 0.
    if (result == -1) g_lastError = CDERR_INITIALIZATION;
    return result;
}

BOOL CFileDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The members must be bound before ShowFolder, which fills the list and the folder text
    // through them.
    folderText_.SubclassDlgItem(kFolderId, this);
    list_.SubclassDlgItem(kListId, this);
    nameEdit_.SubclassDlgItem(kNameId, this);
    nameEdit_.SetWindowText(name_);
    ShowFolder(folder_);
    return TRUE;
}

bool CFileDialog::Matches(const CString& name) const {
    if (patterns_.empty()) return true;
    const int dot = name.ReverseFind(u'.');
    // With patterns set, a name without a dot can't match. Otherwise the text after the last dot
    // counts, so a.b.TXT is compared as txt.
    if (dot < 0) return false;
    CString extension = name.Mid(dot + 1);
    extension.MakeLower();
    return std::find(patterns_.begin(), patterns_.end(), extension) != patterns_.end();
}

void CFileDialog::ShowFolder(const CString& folder) {
    // The parameter may refer to folder_ itself or to an element of entries_. It is copied here,
    // before the clear below would destroy that element.
    folder_ = WithoutTrailingSeparator(folder);
    entries_.clear();
    std::vector<CString> folders, files;
    WIN32_FIND_DATA found;
    const HANDLE find = ::FindFirstFile(Join(folder_, u"*"), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const CString name(found.cFileName);
            if (name == CString(u".") || name == CString(u"..")) continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                folders.push_back(name);
            else if (Matches(name))
                files.push_back(name);
        } while (::FindNextFile(find, &found));
        ::FindClose(find);
    }
    const auto byName = [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    if (!GetSafeHwnd()) return;
    list_.ResetContent();
    if (folder_ != CString(u"\\")) {
        list_.AddString(u"[..]");
        // The parent is everything before the last separator, but at least one character: \a\b
        // gives \a, and \a gives the root.
        entries_.push_back(folder_.Left(std::max(folder_.ReverseFind(kSeparator), 1)));
    }
    for (const CString& name : folders) {
        list_.AddString(CString(u"[") + name + u"]");
        // A full path marks a folder row. File rows hold an empty string, which is how
        // OnListChange tells them apart.
        entries_.push_back(Join(folder_, name));
    }
    for (const CString& name : files) {
        list_.AddString(name);
        entries_.push_back(CString());  // a file: its name goes to the name field
    }
    folderText_.SetWindowText(folder_);
}

void CFileDialog::OnListChange() {
    const int index = list_.GetCurSel();
    // No selection gives a negative index.
    if (index < 0 || index >= int(entries_.size())) return;
    if (!entries_[std::size_t(index)].IsEmpty()) {
        ShowFolder(entries_[std::size_t(index)]);
        // The rows have been rebuilt by now, so index no longer refers to the row that was chosen.
        return;
    }
    CString name;
    list_.GetText(index, name);
    nameEdit_.SetWindowText(name);
}

void CFileDialog::OnOK() {
    CString name;
    nameEdit_.GetWindowText(name);
    name.Trim();
    // An empty name keeps the dialog open.
    if (name.IsEmpty()) return;
    // A typed name without an extension takes the default one.
    if (name.Find(u'.') < 0 && m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt) name += CString(u".") + m_ofn.lpstrDefExt;
    // A name that starts with a separator is taken as a full path, and other names are relative to
    // the folder shown.
    const CString path = name.Left(1) == CString(u"\\") ? name : Join(folder_, name);
    if (IsFolder(path)) {
        nameEdit_.SetWindowText(u"");
        ShowFolder(path);
        return;
    }
    // Without OFN_FILEMUSTEXIST a name that doesn't exist is accepted too.
    if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && ::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
        ::MessageBeep(0);
        return;
    }
    path_ = path;
    CDialog::OnOK();
}

DWORD CommDlgExtendedError() { return g_lastError; }
