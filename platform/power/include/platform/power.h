#pragma once
// The power manager. Nothing here ever resets, suspends or powers off the
// machine: a reset is recorded under the device root and ends the calling
// process at once, as the reset of the device would.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::power {

// Power states and options of a request.
inline constexpr std::uint32_t kPowerStateOn = 0x00010000;
inline constexpr std::uint32_t kPowerStateSuspend = 0x00200000;
inline constexpr std::uint32_t kPowerStateReset = 0x00800000;
inline constexpr std::uint32_t kPowerForce = 0x00001000;

// The exit status of a process that a reset ended.
inline constexpr int kResetExitStatus = 86;

inline constexpr std::uint32_t kErrorNotSupported = 50;

// Asks for a system power state. A reset is appended to
// "\System\PowerRequests.log" ("reset forced=1 image=<program>") and ends the
// process with kResetExitStatus; it returns only when refused, with an
// error code: while the file "\System\RefuseReset" exists, or when the
// request cannot be recorded. Any other state is refused with
// kErrorNotSupported. A named state is not supported either.
std::uint32_t SetSystemPowerState(std::optional<std::string_view> stateName, std::uint32_t state,
                                  std::uint32_t options);

}  // namespace platform::power
