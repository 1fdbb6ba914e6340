#pragma once
// Test streams for the intake: a source that replays scripted read results.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "framework/byte_stream.h"

// Each Read takes the next step: bytes (cut to the count asked, the rest
// staying for the next Read) or a bare result code. With no step left it
// returns `atEnd`. Counts the reads, so tests can see that none happened.
class ScriptedStream : public ByteStream {
public:
    struct Step {
        std::string bytes;
        std::int32_t code = 0;  // used when bytes is empty
    };

    explicit ScriptedStream(std::uint32_t kind = 0, std::int32_t atEnd = kStreamEnded)
        : ByteStream(kind), atEnd_(atEnd) {}

    ScriptedStream& Then(std::string bytes) {
        steps_.push_back({std::move(bytes), 0});
        return *this;
    }
    ScriptedStream& ThenResult(std::int32_t code) {
        steps_.push_back({{}, code});
        return *this;
    }

    std::int32_t Read(void* buffer, std::int32_t count) override {
        ++reads;
        if (steps_.empty()) return atEnd_;
        Step& step = steps_.front();
        if (step.bytes.empty()) {
            std::int32_t code = step.code;
            steps_.pop_front();
            return code;
        }
        const auto n = std::min<std::size_t>(step.bytes.size(), static_cast<std::size_t>(std::max(count, 0)));
        std::memcpy(buffer, step.bytes.data(), n);
        step.bytes.erase(0, n);
        if (step.bytes.empty()) steps_.pop_front();
        return static_cast<std::int32_t>(n);
    }
    std::int32_t Write(const void* data, std::int32_t count) override {
        written.append(static_cast<const char*>(data), static_cast<std::size_t>(count));
        return count;
    }
    void Close() override { closed = true; }

    int reads = 0;
    bool closed = false;
    std::string written;

private:
    std::deque<Step> steps_;
    std::int32_t atEnd_;
};
