#pragma once
// A session's connection in memory: the test writes frames towards the
// session and sees every frame the session writes, one per write, decoded
// with an independent JSON library. Ticks of the publishing loop are given
// one at a time.
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/memory_pipe.h"
#include "framework/protocol_frame.h"
#include "framework/property_session.h"
#include "framework_test_support.h"

namespace test_support {

using nlohmann::json;

// The session reads what the test sends; what the session writes is kept.
class CapturingStream : public ByteStream {
public:
    std::int32_t Read(void* buffer, std::int32_t count) override { return input_.Read(buffer, count); }
    std::int32_t Write(const void* data, std::int32_t count) override {
        std::lock_guard<std::mutex> lock(lock_);
        if (failWrites_) return kStreamFailed;
        writes_.emplace_back(static_cast<const char*>(data), static_cast<std::size_t>(count));
        changed_.notify_all();
        return count;
    }
    void Close() override { input_.Close(); }

    // Queues a message for the session to read.
    void Send(const json& message) {
        const std::string frame = BuildFrame(message.dump());
        input_.Write(frame.data(), static_cast<std::int32_t>(frame.size()));
    }
    void SendBytes(const std::string& bytes) { input_.Write(bytes.data(), static_cast<std::int32_t>(bytes.size())); }
    void FailWrites(bool fail) {
        std::lock_guard<std::mutex> lock(lock_);
        failWrites_ = fail;
    }
    std::size_t WriteCount() {
        std::lock_guard<std::mutex> lock(lock_);
        return writes_.size();
    }
    // The message of write number `index` (from 0), waiting for it; every
    // write must be one whole frame.
    std::optional<json> Written(std::size_t index) {
        std::unique_lock<std::mutex> lock(lock_);
        if (!changed_.wait_for(lock, kPatience, [&] { return writes_.size() > index; })) return std::nullopt;
        return Decode(writes_[index]);
    }

    static json Decode(const std::string& frame) {
        EXPECT_GE(frame.size(), kFrameHeaderSize);
        EXPECT_EQ(0, std::memcmp(frame.data(), kFrameMarker.data(), kFrameMarker.size()));
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= std::uint32_t(static_cast<unsigned char>(frame[16 + i])) << (8 * i);
        EXPECT_EQ(length, frame.size() - kFrameHeaderSize);
        return json::parse(frame.substr(kFrameHeaderSize));
    }

private:
    MemoryPipeStream input_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> writes_;
    bool failWrites_ = false;
};

// Gives the publishing loop its ticks one by one.
class ManualTicks {
public:
    void Install(PropertySessionBase& session) {
        session.SetTickWaitForTesting([this](SimpleEvent& stop) { return Wait(stop); });
    }
    // Waits until the loop waits for its first tick.
    bool Started() { return WaitEntered(1); }
    // One tick; returns once the loop has handled it and waits again.
    bool Tick() {
        int target;
        {
            std::lock_guard<std::mutex> lock(lock_);
            ++granted_;
            target = entered_ + 1;
        }
        changed_.notify_all();
        return WaitEntered(target);
    }

private:
    bool Wait(SimpleEvent& stop) {
        {
            std::lock_guard<std::mutex> lock(lock_);
            ++entered_;
        }
        changed_.notify_all();
        for (;;) {
            if (stop.WaitSignalFor(1)) return true;
            std::lock_guard<std::mutex> lock(lock_);
            if (granted_ > 0) {
                --granted_;
                return false;
            }
        }
    }
    bool WaitEntered(int count) {
        std::unique_lock<std::mutex> lock(lock_);
        return changed_.wait_for(lock, kPatience, [&] { return entered_ >= count; });
    }

    std::mutex lock_;
    std::condition_variable changed_;
    int granted_ = 0;
    int entered_ = 0;
};

inline json Request(const std::string& component, const std::string& group, const std::string& property) {
    return {{"Component", component}, {"GUID", group + ":" + property}};
}

// The values of a message's "PropertyGetResponses" items, in order.
inline std::vector<std::string> Values(const json& message) {
    std::vector<std::string> values;
    for (const auto& item : message.value("PropertyGetResponses", json::array())) values.push_back(item.value("Value", ""));
    return values;
}

}  // namespace test_support
