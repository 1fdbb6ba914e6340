#pragma once
// The stream-driver calling convention of the device manager: a driver
// library exports its entry points under its device prefix ("PRN_Init",
// "PRN_Open", ...) with C linkage, taking and returning 32-bit values.
#include <cstdint>

namespace devicehost {

using DriverInit = std::uint32_t (*)(const wchar_t* activeKey, const void* busContext);
using DriverDeinit = std::int32_t (*)(std::uint32_t deviceContext);
using DriverOpen = std::uint32_t (*)(std::uint32_t deviceContext, std::uint32_t accessCode, std::uint32_t shareMode);
using DriverClose = std::int32_t (*)(std::uint32_t openContext);
using DriverRead = std::uint32_t (*)(std::uint32_t openContext, void* buffer, std::uint32_t count);
using DriverWrite = std::uint32_t (*)(std::uint32_t openContext, const void* buffer, std::uint32_t count);
using DriverIoControl = std::int32_t (*)(std::uint32_t openContext, std::uint32_t code, const std::uint8_t* in,
                                         std::uint32_t inSize, std::uint8_t* out, std::uint32_t outSize,
                                         std::uint32_t* returned);

// What PRN_Read and PRN_Write return on failure.
inline constexpr std::uint32_t kTransferFailed = 0xFFFFFFFFu;

}  // namespace devicehost
