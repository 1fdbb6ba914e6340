/*
 * Tells folders from files by the directory attribute in the framework's file status. A path whose
 * status cannot be read is neither.
 */
#include "file_status.h"

#include "app/cfile.h"
#include "app/file_calls.h"

namespace ovcontrols {

namespace {

bool Status(const CString& path, CFileStatus& status) { return CFile::GetStatus(path, status) != FALSE; }

}  // namespace

bool IsFolder(const CString& path) {
    CString folder = path;
    // A lone "\" is kept, since cutting it would leave an empty path.
    if (folder.GetLength() > 1 && folder.Right(1) == CString(u"\\")) folder = folder.Left(folder.GetLength() - 1);
    CFileStatus status;
    return Status(folder, status) && (status.m_attribute & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const CString& path) {
    CFileStatus status;
    return Status(path, status) && !(status.m_attribute & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace ovcontrols
