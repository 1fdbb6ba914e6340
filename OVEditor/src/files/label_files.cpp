// Label files by category: names, paths, saving, deleting and categories.
#include "oveditor/label_files.h"

#include <filesystem>

#include "hostlayer/ce_file.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/rb_support.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"

namespace {

// Characters that the printer's file system refuses in a name.
constexpr char16_t kRefusedCharacters[] = u"\\/:*?\"<>|";

// The platform layer takes the device path as UTF-8 text. Exists and IsFolder both go through
// here, so they resolve a path in the same way.
std::filesystem::path HostPath(const CString& devicePath) {
    return platform::ResolveDevicePath(app::ToUtf8(devicePath.View()));
}

// The overload with an error code makes a failed query read as false instead of throwing, so a
// caller cannot tell it from a path that is not there.
bool Exists(const CString& devicePath) {
    std::error_code error;
    return std::filesystem::exists(HostPath(devicePath), error);
}

bool IsFolder(const CString& devicePath) {
    std::error_code error;
    return std::filesystem::is_directory(HostPath(devicePath), error);
}

// The folder comes by value because TrimRight changes it. The whole run of separators at the end
// goes, so callers can append exactly one of their own.
CString WithoutTrailingSeparator(CString folder) {
    folder.TrimRight(u'\\');
    return folder;
}

// A name cut before the "." found, when that "." is not its first character.
CString CutAt(const CString& name, int dot) { return dot >= 1 ? name.Left(dot) : name; }

}  // namespace

// Takes a bare name, not a path: the separator "\" is itself among the refused characters, as is
// the colon.
bool LabelFiles::NameIsAllowed(const CString& name) {
    if (name.IsEmpty() || name == CString(u".") || name == CString(u"..")) return false;
    for (char16_t c : name.View()) {
        if (c < 0x20 || c == 0x7F) return false;
        if (std::u16string_view(kRefusedCharacters).find(c) != std::u16string_view::npos) return false;
    }
    return true;
}

// Cuts at the last dot, so "a.b.c" gives "a.b", while ".b" has its dot at 0 and stays whole.
CString LabelFiles::LabelNameOf(const CString& typed) { return CutAt(typed, typed.ReverseFind(u'.')); }

// Cuts at the first dot, so "a.b.c" gives "a" where LabelNameOf gives "a.b".
CString LabelFiles::CategoryNameOf(const CString& typed) { return CutAt(typed, typed.Find(u'.')); }

CString LabelFiles::LabelPath(const CString& categoryFolder, const CString& name) {
    const CString path = WithoutTrailingSeparator(categoryFolder) + u"\\" + name + u"." +
                         OrviaSettings()->DocumentExtension;
    return CEFile::RealPathName(path, false);
}

// The results of creating the folders are not looked at, so a caller that depends on one must
// check for it.
void LabelFiles::CreateLabelDirsIfNeeded(const CString& folder) {
    const OVSettings& settings = *OrviaSettings();
    for (const CString& standard : {settings.SavedFilesFolder, settings.MyLabelsFolder,
                                    settings.ExternalSavedFilesFolder, settings.ExternalMyLabelsFolder}) {
        // Folders of a missing USB drive are not made: the drive's root must
        // be there already.
        const CString parent = WithoutTrailingSeparator(standard);
        // For "\A\B" the cut is 2 and "\A" must already be a folder. For "\A" the cut is 0 and the
        // folder is made without that test.
        const int cut = parent.ReverseFind(u'\\');
        if (cut > 0 && !IsFolder(parent.Left(cut))) continue;
        CEFile::CreateDirectoryW(parent);
    }
    if (!folder.IsEmpty()) CEFile::CreateDirectoryW(WithoutTrailingSeparator(folder));
}

bool LabelFiles::ExternalStorageExists() { return IsFolder(OrviaSettings()->ExternalSavedFilesFolder); }

bool LabelFiles::SaveCurrentLabel(VInterface& model, const CString& path) {
    // Asked before saving, because afterwards a file may be there in either case.
    const bool replacing = Exists(path);
    if (model.SaveToFile(path, CString(), 0) != 0) {
        model.SetModifiedFlag(0);
        // The thumbnail was made from the former contents and no longer matches the saved label.
        CEFile::DeleteFileW(RBSupport::MakeThumbnailName(path));
        return true;
    }
    // The label model writes through a temporary file, so an old label is
    // untouched; a new name may have left a file behind.
    if (!replacing) CCeFileFind::DeleteFileEvenIfReadOnly(path);
    return false;
}

void LabelFiles::DeleteLabel(const CString& path) {
    CCeFileFind::DeleteFileEvenIfReadOnly(path);
    CCeFileFind::DeleteFileEvenIfReadOnly(RBSupport::MakeThumbnailName(path));
}

// The "my labels" category is kept even when empty, and its name is compared without regard to
// case.
bool LabelFiles::RemoveCategoryIfEmpty(const CString& savedFilesFolder, const CString& category) {
    if (category.IsEmpty() || category.CompareNoCase(OrviaSettings()->MyLabelsName) == 0) return false;
    const CString folder = WithoutTrailingSeparator(savedFilesFolder) + u"\\" + category;
    if (!IsFolder(folder) || RBSupport::GetFileCount(folder) != 0) return false;
    return CEFile::RemoveDirectoryW(folder) != FALSE;
}

// A typed "Food.old" becomes the category "Food", and the checks run on that shortened name.
// `created` is written only on success.
LabelFiles::CategoryResult LabelFiles::CreateCategory(const CString& savedFilesFolder, const CString& typed,
                                                      CString& created) {
    const CString name = CategoryNameOf(typed);
    if (!NameIsAllowed(name)) return CategoryResult::kNameRefused;
    const CString folder = WithoutTrailingSeparator(savedFilesFolder) + u"\\" + name;
    // Exists is also true for a plain file of that name, so such a name is answered with kExists
    // too.
    if (Exists(folder)) return CategoryResult::kExists;
    if (!CEFile::CreateDirectoryW(folder)) return CategoryResult::kFailed;
    created = name;
    return CategoryResult::kCreated;
}
