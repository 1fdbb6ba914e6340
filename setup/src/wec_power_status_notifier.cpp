/*
 * Repairs a broken suspend value in the registry on construction and asks the system for a forced
 * reset on request. The repair therefore comes before any reset asked of the same object.
 */
#include "platform/power.h"
#include "platform/registry.h"
#include "power_status_notifier.h"
#include "trace.h"

namespace stagehand {

WecPowerStatusNotifier::WecPowerStatusNotifier(std::shared_ptr<ThreadFactory> factory) : factory_(std::move(factory)) {
    DoPowerRegistryCheck();
}

WecPowerStatusNotifier::~WecPowerStatusNotifier() = default;

void WecPowerStatusNotifier::DoPowerRegistryCheck() {
    using platform::registry::Key;
    auto key = Key::Open(platform::registry::Root::LocalMachine, kSuspendStateKey);
    if (!key) {
        TRACE_ERROR("Failed to open registry: %s", kSuspendStateKey);
        return;
    }
    const auto value = key->QueryDword(kSuspendStateValue);
    // A missing value is left missing; only the one known broken value is replaced.
    if (!value) return;
    if (*value == kBrokenSuspendState) {
        TRACE_ERROR("Suspend registry corrupted. Setting correct value");
        if (key->SetDword(kSuspendStateValue, kRepairedSuspendState)) {
            // Written out at once, because a forced reset may follow soon after.
            key->Flush();
            TRACE_ERROR("Suspend registry corrected");
        }
    } else {
        TRACE_INFO("Suspend registry 0x%X", *value);
    }
}

bool WecPowerStatusNotifier::InitiateSystemReboot() {
    TRACE_INFO("Rebooting the system");
    // Zero is the call's success code, so true means that the reset request was accepted.
    return platform::power::SetSystemPowerState(std::nullopt, platform::power::kPowerStateReset,
                                                platform::power::kPowerForce) == 0;
}

}  // namespace stagehand
