#pragma once
// The entries of a device folder as the file search returns them, without
// "." and "..".
#include <vector>

#include "app/cstring.h"

namespace ovappres {

enum class EntryKind { kAny, kFolders, kFiles };

// The names of the entries matching `pattern` (a folder followed by
// "\*.*", "\*.wmf" and the like).
std::vector<CString> FolderEntries(const CString& pattern, EntryKind kind);

// `folder` and `rest` joined by one backslash, however many either brings.
CString JoinPath(const CString& folder, const CString& rest);

// The text of a device file, byte for byte; empty when it cannot be read.
std::string ReadDeviceFile(const CString& path);

}  // namespace ovappres
