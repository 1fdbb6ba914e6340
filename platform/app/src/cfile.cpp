// CFile over POSIX file descriptors, with device paths resolved under the
// device root.
#include "app/cfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "app/last_error.h"
#include "device_paths.h"

namespace {

using app::detail::HostPathOf;

// Reads, writes and manages files through POSIX descriptors while reporting failures as
// CFileException causes and last-error codes. Names pass through HostPathOf before they reach the
// system. An errno becomes a cause here, and ErrorOf turns the cause into the last-error code.
// Open reports failure by its return value, while the transfer and positioning methods throw
// through Fail. An object holds at most one descriptor in fd_, with hFileNull meaning closed.
int CauseOf(int errnoValue) {
    switch (errnoValue) {
    case ENOENT: return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return CFileException::badPath;
    case EMFILE:
    case ENFILE: return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return CFileException::accessDenied;
    case EBADF: return CFileException::invalidFile;
    case EINVAL: return CFileException::badSeek;
    case EIO: return CFileException::hardIO;
    case ENOSPC:
    case EDQUOT: return CFileException::diskFull;
    default: return CFileException::genericException;
    }
}

// The last-error code of a failure: the cause's own where it has one.
DWORD ErrorOf(int cause, int errnoValue) {
    // Causes without a case here, such as a full disk, take their code straight from errno.
    switch (cause) {
    case CFileException::fileNotFound: return ERROR_FILE_NOT_FOUND;
    case CFileException::badPath: return ERROR_PATH_NOT_FOUND;
    case CFileException::tooManyOpenFiles: return 4;
    case CFileException::accessDenied: return ERROR_ACCESS_DENIED;
    case CFileException::invalidFile: return ERROR_INVALID_HANDLE;
    default: return platform::ErrorFromErrno(errnoValue);
    }
}

// A missing folder on the way is a bad path, a missing last name a missing file.
int OpenCause(int errnoValue, const std::filesystem::path& host) {
    // The error_code form keeps the check from throwing, and a check that fails counts as no
    // folder. With folder a missing, opening \a\b.txt gives badPath; with a present and b.txt
    // missing, it gives fileNotFound.
    std::error_code ec;
    if (errnoValue == ENOENT && !std::filesystem::is_directory(host.parent_path(), ec)) return CFileException::badPath;
    return CauseOf(errnoValue);
}

CTime TimeOf(const timespec& t) { return CTime(t.tv_sec); }

}  // namespace

// The exception is thrown as a pointer to a heap object, so handlers catch CFileException* and are
// responsible for deleting it.
void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName) { throw new CFileException(cause, osError, fileName); }

namespace {

// Sets the last error and throws.
[[noreturn]] void Fail(int cause, int errnoValue, LPCTSTR fileName) {
    DWORD code = ErrorOf(cause, errnoValue);
    SetLastError(code);
    AfxThrowFileException(cause, LONG(code), fileName);
}

}  // namespace

CFile::CFile(LPCTSTR fileName, UINT openFlags) {
    CFileException error;
    // A constructor can't return FALSE, so the details that Open filled in are thrown instead.
    if (!Open(fileName, openFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// Abort ignores an error from closing. A caller that needs to know about one must call Close
// first.
CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
    // A file that is already open is closed first, even if the new open then fails.
    Abort();
    // The last error is set in every failing case. The exception object is filled only if the
    // caller passed one.
    auto fail = [&](int cause, int errnoValue) {
        SetLastError(ErrorOf(cause, errnoValue));
        if (error) *error = CFileException(cause, LONG(GetLastError()), fileName);
        return FALSE;
    };
    std::optional<std::filesystem::path> host = HostPathOf(fileName);
    if (!host) return fail(CFileException::badPath, ENOENT);
    int flags = O_CLOEXEC;
    // The low two bits choose the access mode, and anything other than the two write modes opens
    // for reading.
    switch (openFlags & 0x3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    // Creating empties an existing file unless modeNoTruncate is also given.
    if (openFlags & modeCreate) flags |= O_CREAT | ((openFlags & modeNoTruncate) ? 0 : O_TRUNC);
    int fd = ::open(host->c_str(), flags, 0666);
    if (fd < 0) {
        // errno is saved because the folder check in OpenCause makes system calls that may change
        // it.
        int saved = errno;
        return fail(OpenCause(saved, *host), saved);
    }
    fd_ = fd;
    path_ = fileName;
    return TRUE;
}

void CFile::Close() {
    if (fd_ == hFileNull) return;
    int fd = fd_;
    // The object is marked closed before the call that may fail, so the destructor won't close the
    // same descriptor number again after a throw.
    fd_ = hFileNull;
    if (::close(fd) != 0) Throw(errno);
}

void CFile::Abort() {
    if (fd_ != hFileNull) ::close(fd_);
    fd_ = hFileNull;
}

void CFile::Throw(int errnoValue) const { Fail(CauseOf(errnoValue), errnoValue, path_); }

UINT CFile::Read(void* buffer, UINT count) {
    if (fd_ == hFileNull) Throw(EBADF);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
        // A signal that interrupts the call before any data has moved is not an error, so the call
        // is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Throw(errno);
        // End of file ends the loop, so a result below count means that the file ran out. Asking
        // for 100 bytes with 30 left returns 30.
        if (n == 0) break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count) {
    if (fd_ == hFileNull) Throw(EBADF);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Throw(errno);
        // A write that accepts nothing would repeat for ever, so it is reported as a full disk.
        if (n == 0) Throw(ENOSPC);
        done += UINT(n);
    }
}

void CFile::Flush() {
    if (fd_ == hFileNull) return;
    // EINVAL means that the descriptor's target doesn't support syncing, which is not treated as a
    // failure.
    if (::fsync(fd_) != 0 && errno != EINVAL) Throw(errno);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (fd_ == hFileNull) Throw(EBADF);
    // Any value of from other than current and end counts from the start of the file.
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t at = ::lseek(fd_, off_t(offset), whence);
    if (at < 0) Throw(errno);
    return ULONGLONG(at);
}

ULONGLONG CFile::GetPosition() const {
    if (fd_ == hFileNull) Throw(EBADF);
    // Moving by zero from the current position reports the offset without changing it.
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0) Throw(errno);
    return ULONGLONG(at);
}

ULONGLONG CFile::GetLength() const {
    struct stat st{};
    if (fd_ == hFileNull || ::fstat(fd_, &st) != 0) Throw(fd_ == hFileNull ? EBADF : errno);
    return ULONGLONG(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
    // Growing the file fills the new part with zeros, and the file position stays where it was,
    // even beyond a shortened end.
    if (fd_ == hFileNull || ::ftruncate(fd_, off_t(length)) != 0) Throw(fd_ == hFileNull ? EBADF : errno);
}

CString CFile::GetFileName() const {
    // Both kinds of slash are accepted. With neither present the position is -1, so Mid starts at
    // 0 and returns the whole name.
    int slash = std::max(path_.ReverseFind(u'\\'), path_.ReverseFind(u'/'));
    return path_.Mid(slash + 1);
}

// The status is looked up by the name given to Open, not through the descriptor.
BOOL CFile::GetStatus(CFileStatus& status) const { return fd_ != hFileNull && GetStatus(path_, status); }

BOOL CFile::GetStatus(LPCTSTR fileName, CFileStatus& status) {
    std::optional<std::filesystem::path> host = HostPathOf(fileName);
    struct stat st{};
    if (!host || ::stat(host->c_str(), &st) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    status.m_ctime = TimeOf(st.st_ctim);
    status.m_mtime = TimeOf(st.st_mtim);
    status.m_atime = TimeOf(st.st_atim);
    // A folder reports size 0, not the size the host keeps for its directory entry.
    status.m_size = S_ISDIR(st.st_mode) ? 0 : ULONGLONG(st.st_size);
    status.m_attribute = S_ISDIR(st.st_mode) ? directory : normal;
    if (!(st.st_mode & S_IWUSR)) status.m_attribute |= readOnly;
    std::u16string_view name(fileName);
    // A name that is too long is cut to leave room for the terminator.
    std::size_t n = std::min<std::size_t>(name.size(), _MAX_PATH - 1);
    std::copy_n(name.begin(), n, status.m_szFullName);
    status.m_szFullName[n] = 0;
    return TRUE;
}

void CFile::Remove(LPCTSTR fileName) {
    std::optional<std::filesystem::path> host = HostPathOf(fileName);
    if (!host) Fail(CFileException::badPath, ENOENT, fileName);
    if (::unlink(host->c_str()) != 0) Fail(OpenCause(errno, *host), errno, fileName);
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName) {
    std::optional<std::filesystem::path> from = HostPathOf(oldName);
    std::optional<std::filesystem::path> to = HostPathOf(newName);
    if (!from || !to) Fail(CFileException::badPath, ENOENT, oldName);
    // Renaming never replaces a file that exists, as on the device.
    struct stat st{};
    // An existing target is refused as accessDenied, because POSIX rename would silently replace
    // it.
    if (::stat(to->c_str(), &st) == 0) Fail(CFileException::accessDenied, EEXIST, oldName);
    if (::rename(from->c_str(), to->c_str()) != 0) Fail(OpenCause(errno, *from), errno, oldName);
}
