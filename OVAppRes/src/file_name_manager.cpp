// Numbered file names and folder counts.
#include "ovappres/file_name_manager.h"

#include "folder_entries.h"

// Turns a number into a fixed-width file name and counts folder entries, subfolders included; 7
// becomes "file_007", and any number outside 0 to 999 becomes "file_999".
CString CFileNameManager::GetFileNumName(int n) const { return CString(u"file_") + NumberText(n); }

CString CFileNameManager::NumberText(int n) const {
    if (n < 0 || n > 999) return CString(u"999");
    CString text;
    text.Format(u"%03d", n);
    return text;
}

int CFileNameManager::GetFileCount(const CString& folder) const {
    return int(ovappres::FolderEntries(folder + u"\\*.*", ovappres::EntryKind::kAny).size());
}
