#pragma once
// The label file: our own versioned JSON format (README.md of this library
// describes it), used for labels, templates and pipe-marker documents.
// Reading is all or nothing: a damaged, truncated or newer file gives an
// error and no label, never part of one. Members this version does not know
// are kept with the label and its objects and written again on save.
#include <optional>
#include <string>
#include <string_view>

#include "app/cstring.h"
#include "renderbase/label.h"

namespace renderbase {

constexpr int kLabelFileVersion = 1;

enum class FileError {
    kNone,
    kNotFound,       // no such file
    kUnreadable,     // the file cannot be read (rights, a folder)
    kDamaged,        // not JSON, truncated, or a value of the wrong kind
    kNotALabel,      // JSON, but not a label file
    kNewerVersion,   // written by a later version of this format
    kBadPath,        // a path that leaves the device root
    kWriteFailed,    // the file could not be written (the old one is unchanged)
};

struct FileResult {
    FileError error = FileError::kNone;
    std::string message;   // for people and the log; empty on success
    explicit operator bool() const { return error == FileError::kNone; }
};

// The label as the file's text, and back.
std::string LabelToText(const Label& label);
std::optional<Label> LabelFromText(std::string_view text, FileResult& result);

// Files named by device path ("\Store\Labels\a.lbl") or by a host path
// inside the device root.
std::optional<Label> ReadLabelFile(const CString& path, FileResult& result);
// Writes a temporary file beside the target, flushes it to the disk and
// renames it over the target, so the file is either the old or the new one.
FileResult WriteLabelFile(const Label& label, const CString& path);

// The host path of a device path under the device root; nullopt when the
// path would leave the root (or cannot be mapped).
std::optional<std::string> HostPathOf(const CString& devicePath);

}  // namespace renderbase
