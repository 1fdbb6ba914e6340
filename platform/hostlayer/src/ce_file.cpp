/*
 * Gives the programs device-style file calls on the host's file system: path text helpers,
 * whole-text reading, a small read or write file object and a folder search. Paths are UTF-16
 * text; Open and ReadTextFile turn them into a host path through HostFileOf and give up when that
 * is empty. A search collects its matches when it starts, and FindNextFileW then steps through
 * that list, so the name getters have something to tell only after the first step. The recursive
 * delete and find at the end are built on this same search.
 */
#include "hostlayer/ce_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "app/file_calls.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/ini_document.h"
#include "platform/whole_file.h"

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The folder part of a pattern or path, ending in "\" (empty when none).
std::u16string FolderOf(const std::u16string& path) {
    // The cut stops just after the last separator: for "\a\b.txt" it ends at 3, which gives "\a\".
    std::size_t cut = path.size();
    while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
    return path.substr(0, cut);
}

struct Entry {
    CString name;
    bool directory = false;
};

}  // namespace

// CEFile

CEFile::~CEFile() { Close(); }

CString CEFile::RealPathName(const CString& path, bool makeFolders) {
    std::u16string text = path.Str();
    // Slashes are turned first, so the folder walk below has one kind of separator to look for.
    for (auto& c : text)
        if (c == u'/') c = u'\\';
    if (text.empty() || text.front() != u'\\') text.insert(text.begin(), u'\\');
    if (makeFolders) {
        // The search starts at 1 to pass over the leading backslash. "\a\b\c.txt" makes "\a" and
        // then "\a\b", parents first; the last part is not made, as no separator follows it.
        // Results are not looked at, so a folder that exists already does not stop the walk.
        for (std::size_t at = text.find(u'\\', 1); at != std::u16string::npos; at = text.find(u'\\', at + 1))
            ::CreateDirectory(CString(text.substr(0, at)), nullptr);
    }
    return CString(text);
}

CString CEFile::UserPathName(const CString& path) {
    std::u16string text = path.Str();
    while (!text.empty() && IsSeparator(text.front())) text.erase(text.begin());
    return CString(text);
}

CString CEFile::GetFilePart(const CString& path) {
    // A path that ends in a separator has no file part and gives empty text.
    const std::u16string text = path.Str();
    return CString(text.substr(FolderOf(text).size()));
}

CString CEFile::GetNameNoExtension(const CString& name) {
    const std::u16string text = GetFilePart(name).Str();
    const std::size_t dot = text.rfind(u'.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A dot in first place belongs to the
    // name, so ".cfg" stays whole.
    return CString(dot == std::u16string::npos || dot == 0 ? text : text.substr(0, dot));
}

BOOL CEFile::CreateDirectoryW(const CString& folder) { return ::CreateDirectory(folder, nullptr); }
BOOL CEFile::RemoveDirectoryW(const CString& folder) { return ::RemoveDirectory(folder); }
BOOL CEFile::CopyFileW(const CString& source, const CString& destination, bool failIfExists) {
    return ::CopyFile(source, destination, failIfExists ? TRUE : FALSE);
}
BOOL CEFile::Remove(const CString& path) { return ::DeleteFile(path); }
BOOL CEFile::DeleteFileW(const CString& path) { return ::DeleteFile(path); }

CString CEFile::ReadTextFile(const CString& path) {
    const auto file = hostlayer::HostFileOf(path);
    std::string bytes;
    if (file.empty() || !platform::ReadWholeFile(file, bytes)) return CString();
    // The ini engine knows the three encodings; its lines are the text.
    hostlayer::IniDocument text;
    text.Parse(bytes);
    // Set before serializing, because FromUtf8 below needs UTF-8 bytes whatever encoding the file
    // was read in.
    text.SetEncoding(hostlayer::TextEncoding::Utf8);
    return app::FromUtf8(text.Serialize());
}

// Takes lines off the front of text until one holds more than spaces and tabs. From "\r\n
// \r\nA\r\nB" it returns "A" and leaves "B" in text for the next call. On FALSE text is empty and
// line is left as it was.
BOOL CEFile::GetNextNonBlankLine(CString& text, CString& line) {
    std::u16string rest = text.Str();
    while (!rest.empty()) {
        std::size_t end = rest.find(u'\n');
        std::u16string candidate = rest.substr(0, end);
        rest = end == std::u16string::npos ? std::u16string() : rest.substr(end + 1);
        if (!candidate.empty() && candidate.back() == u'\r') candidate.pop_back();
        if (candidate.find_first_not_of(u" \t") != std::u16string::npos) {
            line = CString(candidate);
            text = CString(rest);
            return TRUE;
        }
    }
    text = CString();
    return FALSE;
}

// The earlier file is closed first, so an object can be reused without losing a descriptor; after
// a failed open it is simply closed.
BOOL CEFile::Open(const CString& path, UINT mode) {
    Close();
    const auto file = hostlayer::HostFileOf(path);
    if (file.empty()) return FALSE;
    // Writing empties an existing file. A mode other than modeCreateWrite opens for reading.
    fd_ = mode == modeCreateWrite ? ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                                  : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0 ? TRUE : FALSE;
}

// A single read may bring fewer bytes than asked, so it is repeated until count is reached. A
// short result means the end of the file or an error; the two are not told apart.
UINT CEFile::Read(void* buffer, UINT count) {
    if (fd_ < 0) return 0;
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
        if (n <= 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

// Repeats after partial writes. FALSE can come after some of the bytes have already gone out.
BOOL CEFile::Write(const void* data, UINT count) {
    if (fd_ < 0) return FALSE;
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, static_cast<const char*>(data) + done, count - done);
        if (n <= 0) return FALSE;
        done += static_cast<UINT>(n);
    }
    return TRUE;
}

void CEFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    // The -1 marks the object as closed, so the destructor may call Close again after an explicit
    // one.
    fd_ = -1;
}

// CCeFileFind

struct CCeFileFind::Matches {
    // Keeps its ending separator, so GetFilePath can put a name straight after it.
    std::u16string folder;
    std::vector<Entry> entries;
    std::size_t next = 0;      // the entry FindNextFileW makes current
    std::size_t current = 0;   // valid once next > 0
};

CCeFileFind::CCeFileFind() = default;
CCeFileFind::~CCeFileFind() = default;

BOOL CCeFileFind::FindFile(const CString& pattern) {
    Close();
    WIN32_FIND_DATA data;
    HANDLE find = ::FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return FALSE;
    auto matches = std::make_unique<Matches>();
    matches->folder = FolderOf(pattern.Str());
    // FindFirstFile has already filled in the first match, so it is stored before the next is
    // asked for.
    do {
        matches->entries.push_back({CString(data.cFileName), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (::FindNextFile(find, &data));
    ::FindClose(find);
    if (matches->entries.empty()) return FALSE;
    matches_ = std::move(matches);
    return TRUE;
}

// The result tells whether another entry follows, not whether this step worked. With two matches
// the first call returns TRUE and the second FALSE, yet the second entry is then current and still
// has to be handled.
BOOL CCeFileFind::FindNextFileW() {
    if (!matches_ || matches_->next >= matches_->entries.size()) return FALSE;
    matches_->current = matches_->next++;
    return matches_->next < matches_->entries.size() ? TRUE : FALSE;
}

BOOL CCeFileFind::IsDirectory() const {
    return matches_ && matches_->next > 0 && matches_->entries[matches_->current].directory;
}

CString CCeFileFind::GetFileName() const {
    if (!matches_ || matches_->next == 0) return CString();
    return matches_->entries[matches_->current].name;
}

CString CCeFileFind::GetFilePath() const {
    if (!matches_ || matches_->next == 0) return CString();
    return CString(matches_->folder + matches_->entries[matches_->current].name.Str());
}

void CCeFileFind::Close() { matches_.reset(); }

namespace {

std::u16string WithoutTrailingSeparators(const CString& folder) {
    std::u16string text = folder.Str();
    while (!text.empty() && IsSeparator(text.back())) text.pop_back();
    return text;
}

// The entries of a folder, "." and ".." left out.
std::vector<Entry> EntriesOf(const std::u16string& folder) {
    std::vector<Entry> entries;
    CCeFileFind find;
    BOOL more = find.FindFile(CString(folder + u"\\*"));
    while (more) {
        // Stepping comes before the entry is used, and more is tested only afterwards; that way
        // the last entry, for which the step returns FALSE, is not lost.
        more = find.FindNextFileW();
        const CString name = find.GetFileName();
        if (name == CString(".") || name == CString("..")) continue;
        entries.push_back({name, find.IsDirectory() != FALSE});
    }
    return entries;
}

}  // namespace

BOOL CCeFileFind::DeleteDirectory(const CString& folder) {
    const std::u16string base = WithoutTrailingSeparators(folder);
    bool all = true;
    // The list is complete before the first deletion, so no search is running in a folder while it
    // is being emptied.
    for (const Entry& entry : EntriesOf(base)) {
        const CString path(base + u"\\" + entry.name.Str());
        // The deletion stands left of && so that it runs even after an earlier failure. As much as
        // possible is removed, but the folder itself only when everything in it went.
        all = (entry.directory ? DeleteDirectory(path) : DeleteFileEvenIfReadOnly(path)) && all;
    }
    return all && ::RemoveDirectory(CString(base)) ? TRUE : FALSE;
}

// The attributes are reset first because a read-only file would refuse deletion. Only the deletion
// decides the result.
BOOL CCeFileFind::DeleteFileEvenIfReadOnly(const CString& path) {
    ::SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
    return ::DeleteFile(path);
}

// Looks through a whole folder before going down into its subfolders, one branch at a time. With
// "x\y\n" and "z\n", and x listed first, it returns the one under x. Folders match as well as
// files, and the result carries the spelling found on disk.
CString CCeFileFind::RecursiveFind(const CString& folder, const CString& name) {
    const std::u16string base = WithoutTrailingSeparators(folder);
    const std::vector<Entry> entries = EntriesOf(base);
    for (const Entry& entry : entries)
        if (entry.name.CompareNoCase(name) == 0) return CString(base + u"\\" + entry.name.Str());
    for (const Entry& entry : entries) {
        if (!entry.directory) continue;
        const CString found = RecursiveFind(CString(base + u"\\" + entry.name.Str()), name);
        if (!found.IsEmpty()) return found;
    }
    return CString();
}
