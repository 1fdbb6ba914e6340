#pragma once
// The calling thread's last error code, as the device's system calls leave
// it, with the handful of codes the printer's code tests for.
#include <cstdint>

namespace platform {

constexpr std::uint32_t kErrorSuccess = 0;
constexpr std::uint32_t kErrorFileNotFound = 2;
constexpr std::uint32_t kErrorPathNotFound = 3;
constexpr std::uint32_t kErrorAccessDenied = 5;
constexpr std::uint32_t kErrorInvalidHandle = 6;
constexpr std::uint32_t kErrorNotEnoughMemory = 8;
constexpr std::uint32_t kErrorWriteFault = 29;
constexpr std::uint32_t kErrorReadFault = 30;
constexpr std::uint32_t kErrorHandleDiskFull = 39;
constexpr std::uint32_t kErrorInvalidParameter = 87;
constexpr std::uint32_t kErrorBrokenPipe = 109;
constexpr std::uint32_t kErrorDiskFull = 112;
constexpr std::uint32_t kErrorDirNotEmpty = 145;
constexpr std::uint32_t kErrorAlreadyExists = 183;
constexpr std::uint32_t kErrorTimeout = 1460;
constexpr std::uint32_t kErrorGenFailure = 31;

std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);

// The code for a C library errno value (kErrorGenFailure when unmapped).
std::uint32_t ErrorFromErrno(int errnoValue);
// Sets the last error from errno and returns it.
std::uint32_t SetLastErrorFromErrno();

}  // namespace platform
