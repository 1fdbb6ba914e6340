#pragma once
// CFileNameManager: the numbered names under which the labels of a marker
// are stored one by one ("file_001" ...), and the count of a folder's
// entries.
#include "app/cstring.h"

class CFileNameManager {
public:
    virtual ~CFileNameManager() = default;

    // "file_" and the three-digit number text of n.
    CString GetFileNumName(int n) const;
    // n in three digits for 0 to 999; "999" for anything else.
    CString NumberText(int n) const;
    // Files and folders in the folder (device path); 0 when it is missing.
    int GetFileCount(const CString& folder) const;
};
