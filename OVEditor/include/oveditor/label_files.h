#pragma once
// Label files by category, on internal memory and on the USB drive: the
// names a user types, the label's path in its category, saving the current
// label over an old one, deleting a label with its thumbnail and its
// emptied category, and new categories. The file popups run these.
//
// A typed name only ever names a file or folder inside the category folder:
// names holding a path separator, the names "." and "..", and characters
// that the printer's file system refuses are not accepted.
#include "app/cstring.h"

class VInterface;

class LabelFiles {
public:
    // The name of a label or category may be used as it is typed.
    static bool NameIsAllowed(const CString& name);
    // A typed label name cut before its last "." (a leading "." stays).
    static CString LabelNameOf(const CString& typed);
    // A typed category name cut before its first "." (a leading "." stays).
    static CString CategoryNameOf(const CString& typed);
    // The label file `name` of the category folder: folder\name.lbl.
    static CString LabelPath(const CString& categoryFolder, const CString& name);

    // Makes the saved-files folders and their "My Labels" folders on internal
    // memory and on the USB drive, and `folder`; folders that cannot be made
    // (no USB drive) are skipped.
    static void CreateLabelDirsIfNeeded(const CString& folder);
    // The saved-files folder of the USB drive exists.
    static bool ExternalStorageExists();

    // Writes the model's current label to `path`. On success the label is
    // unmodified and the old thumbnail beside it is gone (it showed the old
    // label). A failed save leaves an old label and its thumbnail as they
    // were and removes only what it created.
    static bool SaveCurrentLabel(VInterface& model, const CString& path);
    // Deletes the label (read-only or not) and its thumbnail.
    static void DeleteLabel(const CString& path);
    // Removes the category folder of `savedFilesFolder` when it is empty,
    // unless it is "My Labels"; true when it was removed.
    static bool RemoveCategoryIfEmpty(const CString& savedFilesFolder, const CString& category);

    enum class CategoryResult { kCreated, kExists, kNameRefused, kFailed };
    // Makes the category typed as `typed` in `savedFilesFolder`; its name
    // (cut at its first ".") goes to `created`.
    static CategoryResult CreateCategory(const CString& savedFilesFolder, const CString& typed, CString& created);
};
