#pragma once
// Whether a device path names a folder or a file, by the framework's file
// status query.
#include "app/cstring.h"

namespace ovcontrols {

// A trailing "\" is ignored.
bool IsFolder(const CString& path);
bool IsFile(const CString& path);

}  // namespace ovcontrols
