#pragma once
// The storage gate: while the job handler's "Storage Limited Warning" is
// true, reads on accepted connections wait; nothing is refused and no data
// is lost. The gate follows the property through a subscription.
#include <memory>

#include "framework/event.h"
#include "jobhandler/listener.h"

class BoolProperty;

class ReadGate : public ReadContext {
public:
    explicit ReadGate(std::shared_ptr<BoolProperty> warning);

    // Returns at once while the warning is off (read at the moment of the
    // call); otherwise waits until the gate is released.
    void Wait(void* buffer, int count) override;
    void WaitUnless(const std::atomic<bool>& abandoned) override;
    void Wake() override;
    void Hold() override;
    void Release() override;

private:
    static constexpr std::uint32_t kOpen = 1;
    std::unique_ptr<Event> event_;
    std::shared_ptr<BoolProperty> warning_;
};

// A gate in the state of the property that follows its every change (the
// subscription holds the gate weakly).
std::shared_ptr<ReadGate> MakeReadGate(std::shared_ptr<BoolProperty> warning);
