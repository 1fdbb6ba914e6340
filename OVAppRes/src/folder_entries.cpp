// Folder listings and whole-file reads for the library's choosers and lists.
#include "folder_entries.h"

#include <string>

#include "app/cfile.h"
#include "app/file_calls.h"

namespace ovappres {

// Lists folders through the Win32 find calls, joins paths and reads whole files into memory. Both
// readers report failure as an empty result, so a caller cannot tell a missing folder or file from
// an empty one.
std::vector<CString> FolderEntries(const CString& pattern, EntryKind kind) {
    std::vector<CString> names;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const CString name(data.cFileName);
        if (name == CString(u".") || name == CString(u"..")) continue;
        const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if ((kind == EntryKind::kFolders && !folder) || (kind == EntryKind::kFiles && folder)) continue;
        names.push_back(name);
    } while (FindNextFile(find, &data));
    FindClose(find);
    return names;
}

CString JoinPath(const CString& folder, const CString& rest) {
    CString left = folder;
    CString right = rest;
    left.TrimRight(u'\\');
    right.TrimLeft(u'\\');
    // Nothing left of the second part gives the folder without its trailing backslashes.
    if (right.IsEmpty()) return left;
    return left + u"\\" + right;
}

std::string ReadDeviceFile(const CString& path) {
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead, &error)) return {};
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), UINT(bytes.size()));
    // Cut to the count really read, so a short read leaves no zero bytes at the end of the text.
    bytes.resize(read);
    file.Abort();
    return bytes;
}

}  // namespace ovappres
