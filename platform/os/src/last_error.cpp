/*
 * Keeps one error code per thread and translates errno values into it. SetLastErrorFromErrno has
 * to follow the failed call directly, before a close or another call can change errno.
 */
#include "platform/last_error.h"

#include <cerrno>

namespace platform {
namespace {
thread_local std::uint32_t lastError = kErrorSuccess;
}

std::uint32_t GetLastError() { return lastError; }

void SetLastError(std::uint32_t code) { lastError = code; }

// Several errno values share one code, so the way back is ambiguous: EACCES, EPERM and EROFS all
// become access denied.
std::uint32_t ErrorFromErrno(int e) {
    switch (e) {
    case 0: return kErrorSuccess;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrorAccessDenied;
    case EBADF: return kErrorInvalidHandle;
    case ENOMEM: return kErrorNotEnoughMemory;
    case EINVAL: return kErrorInvalidParameter;
    case EPIPE:
    case ECONNRESET: return kErrorBrokenPipe;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    case ENOTEMPTY: return kErrorDirNotEmpty;
    case EEXIST: return kErrorAlreadyExists;
    // A socket read or write that runs into its receive or send time limit reports EAGAIN, hence
    // the timeout.
    case ETIMEDOUT:
    case EAGAIN: return kErrorTimeout;
    default: return kErrorGenFailure;
    }
}

std::uint32_t SetLastErrorFromErrno() {
    const std::uint32_t code = ErrorFromErrno(errno);
    SetLastError(code);
    return code;
}

}  // namespace platform
