#pragma once
// Stagehand's access to the power manager, used for one job: resetting the
// device after a failed hand-over. Building the notifier first repairs the
// registry value of the default suspend state, so that the device comes
// back up with a valid setting.
#include <cstdint>
#include <memory>

#include "thread_factory.h"

namespace stagehand {

class PowerStatusNotifier {
public:
    virtual ~PowerStatusNotifier() = default;
    // True when the power manager took the forced reset (on a device the
    // caller then ends with the reset).
    virtual bool InitiateSystemReboot() = 0;
};

// The key and value of the default suspend state, under the local machine.
inline constexpr const char* kSuspendStateKey = "SYSTEM\\CurrentControlSet\\Control\\Power\\State\\Suspend";
inline constexpr const char* kSuspendStateValue = "Default";
// The value that marks a broken setting, and the one written in its place.
inline constexpr std::uint32_t kBrokenSuspendState = 0xFFFFFFFE;
inline constexpr std::uint32_t kRepairedSuspendState = 3;

class WecPowerStatusNotifier final : public PowerStatusNotifier {
public:
    // Keeps the factory for its life and repairs the suspend state.
    explicit WecPowerStatusNotifier(std::shared_ptr<ThreadFactory> factory);
    ~WecPowerStatusNotifier() override;

    void DoPowerRegistryCheck();
    bool InitiateSystemReboot() override;

private:
    std::shared_ptr<ThreadFactory> factory_;
};

}  // namespace stagehand
