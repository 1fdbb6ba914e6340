/*
 * Makes readers wait while a warning property is true. The kOpen bit of the event is the gate:
 * MakeReadGate subscribes to the property and sets or clears the bit at each change, while the
 * waits return at once if there is no warning.
 */
#include "jobhandler/read_gate.h"

#include "framework/property.h"

ReadGate::ReadGate(std::shared_ptr<BoolProperty> warning) : event_(MakeAnyEvent(false)), warning_(std::move(warning)) {}

void ReadGate::Wait(void*, int) {
    if (!warning_ || !warning_->GetValue()) return;
    event_->Wait(kOpen);
}

void ReadGate::WaitUnless(const std::atomic<bool>& abandoned) {
    if (!warning_ || !warning_->GetValue()) return;
    event_->WaitUntil([&abandoned](std::uint32_t flags) { return (flags & kOpen) != 0 || abandoned.load(); });
}

// Sets no bit, so the gate stays as it is; it is for WaitUnless to look at `abandoned` again.
void ReadGate::Wake() { event_->Set(0); }

void ReadGate::Hold() { event_->Clear(kOpen); }

void ReadGate::Release() { event_->Set(kOpen); }

std::shared_ptr<ReadGate> MakeReadGate(std::shared_ptr<BoolProperty> warning) {
    auto gate = std::make_shared<ReadGate>(warning);
    // Held weakly, so the subscription does not keep the gate alive.
    std::weak_ptr<ReadGate> weakGate = gate;
    PropertyCallback follow = [weakGate](const std::shared_ptr<Property>& property) {
        auto held = weakGate.lock();
        auto* flag = dynamic_cast<BoolProperty*>(property.get());
        if (!held || !flag) return;
        if (flag->GetValue()) {
            held->Hold();
        } else {
            held->Release();
        }
    };
    if (warning) {
        warning->Subscribe(follow);
        follow(warning);
    } else {
        gate->Release();
    }
    return gate;
}
