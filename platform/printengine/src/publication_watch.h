#pragma once
// The engine's hub link, watched on the way out: it counts the frames in
// which the engine's job request went out as false, and keeps the folder a
// frame last named cut off. Every frame is one write (the protocol never
// splits one), so each write is looked at whole.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "framework/byte_stream.h"

namespace printengine {

class PublicationWatch : public ByteStream {
public:
    // `onSent` is called after each frame that carried the job request as
    // false or a folder cut off.
    PublicationWatch(std::shared_ptr<ByteStream> link, std::function<void()> onSent);

    std::int32_t Read(void* buffer, std::int32_t count) override { return link_->Read(buffer, count); }
    std::int32_t Write(const void* data, std::int32_t count) override;
    void Close() override { link_->Close(); }

    std::uint64_t FalsePublications() const { return falseCount_.load(); }
    // The folder named cut off in the last frame that named one.
    std::string CutOffPublished() const;

private:
    std::shared_ptr<ByteStream> link_;
    std::function<void()> onSent_;
    std::atomic<std::uint64_t> falseCount_{0};
    mutable std::mutex lock_;
    std::string cutOff_;  // under lock_
};

}  // namespace printengine
