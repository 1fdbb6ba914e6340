#pragma once
// CFile: a file named by a device path ("\Store\x.txt", or a host path that
// already lies under the device root), read and written in bytes. Opening
// with the constructor, reading and writing raise a CFileException, thrown
// as a pointer the catcher deletes:
//
//   try {
//       CFile file(u"\\Store\\out.bin", CFile::modeCreate | CFile::modeWrite);
//       file.Write(bytes, count);
//   } catch (CFileException* e) {
//       Report(e->m_cause);
//       e->Delete();
//   }
//
// Open() reports failure by its result instead. Share modes are accepted and
// not enforced: the device's programs do not depend on them.
#include <cstdint>

#include "app/cstring.h"
#include "app/ctime.h"
#include "app/win_types.h"

using ULONGLONG = std::uint64_t;
using LONGLONG = std::int64_t;
constexpr int _MAX_PATH = 260;

// The framework's exception base: thrown by pointer, freed with Delete().
class CException {
public:
    virtual ~CException() = default;
    void Delete() { delete this; }
};

class CFileException : public CException {
public:
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };
    explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    int m_cause;
    LONG m_lOsError;  // the last-error code of the failure
    CString m_strFileName;
};

// Throws a new CFileException.
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);

struct CFileStatus {
    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;
    TCHAR m_szFullName[_MAX_PATH] = {};
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08, directory = 0x10, archive = 0x20 };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens the file or throws a CFileException.
    CFile(LPCTSTR fileName, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause in `error` when given.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual void Close();  // throws when closing fails
    void Abort();          // closes, never throws

    // The bytes read: fewer than asked at the end of the file, 0 after it.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual void Flush();
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);

    CString GetFilePath() const { return path_; }
    CString GetFileName() const;
    BOOL GetStatus(CFileStatus& status) const;
    // The status of a file or folder; FALSE when it does not exist.
    static BOOL GetStatus(LPCTSTR fileName, CFileStatus& status);
    static void Remove(LPCTSTR fileName);                        // throws
    static void Rename(LPCTSTR oldName, LPCTSTR newName);        // throws

    static constexpr int hFileNull = -1;

private:
    [[noreturn]] void Throw(int errnoValue) const;

    int fd_ = hFileNull;
    CString path_;
};
