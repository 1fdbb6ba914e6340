#pragma once
// Files and folders of the user interface on device paths: path helpers,
// folder and file calls, a simple file object, whole text files, and a file
// finder that walks a pattern's matches in the order the file system gives.
#include <memory>

#include "app/cstring.h"
#include "app/win_types.h"

class CEFile {
public:
    static constexpr UINT modeRead = 0x0000;
    static constexpr UINT modeCreateWrite = 0x1001;

    CEFile() = default;
    ~CEFile();
    CEFile(const CEFile&) = delete;
    CEFile& operator=(const CEFile&) = delete;

    // The device path written with "\" and a leading "\"; with
    // `makeFolders`, the folders above it are made.
    static CString RealPathName(const CString& path, bool makeFolders);
    // The path as the user sees it: without its leading separator.
    static CString UserPathName(const CString& path);
    // The last part of a path (after the last separator).
    static CString GetFilePart(const CString& path);
    // The name without its last extension.
    static CString GetNameNoExtension(const CString& name);
    static BOOL CreateDirectoryW(const CString& folder);
    static BOOL RemoveDirectoryW(const CString& folder);
    static BOOL CopyFileW(const CString& source, const CString& destination, bool failIfExists);
    static BOOL Remove(const CString& path);
    static BOOL DeleteFileW(const CString& path);
    static BOOL DeleteFile(const CString& path) { return DeleteFileW(path); }
    // The whole file as text (UTF-16 with its mark, UTF-8, else 8-bit);
    // empty when it cannot be read.
    static CString ReadTextFile(const CString& path);
    // Takes the next line holding more than blanks off the front of `text`
    // into `line` (without its line end); FALSE when none is left.
    static BOOL GetNextNonBlankLine(CString& text, CString& line);
    // A check of the memory heap; nothing to check here.
    static void CheckHeap() {}

    // 0 to read, 0x1001 to create (or empty) and write.
    BOOL Open(const CString& path, UINT mode);
    UINT Read(void* buffer, UINT count);
    BOOL Write(const void* data, UINT count);
    void Close();

private:
    int fd_ = -1;
};

class CCeFileFind {
public:
    CCeFileFind();
    ~CCeFileFind();
    CCeFileFind(const CCeFileFind&) = delete;
    CCeFileFind& operator=(const CCeFileFind&) = delete;

    // Non-zero when the pattern ("\Store\*.lbl") matches at least one entry;
    // FindNextFileW then makes the first match current.
    BOOL FindFile(const CString& pattern);
    // Makes the next match current; 0 when that match is the last (it is
    // still to be processed).
    BOOL FindNextFileW();
    BOOL IsDirectory() const;
    CString GetFilePath() const;
    CString GetFileName() const;
    void Close();

    // Deletes the folder with everything in it.
    static BOOL DeleteDirectory(const CString& folder);
    // Deletes a file, read-only or not.
    static BOOL DeleteFileEvenIfReadOnly(const CString& path);
    // The path of the first entry named `name` in the folder or below it
    // (names matched ignoring case); empty when there is none.
    static CString RecursiveFind(const CString& folder, const CString& name);

private:
    struct Matches;
    std::unique_ptr<Matches> matches_;
};
