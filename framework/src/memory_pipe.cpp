#include "framework/memory_pipe.h"

#include <algorithm>

MemoryPipeStream::MemoryPipeStream() : ByteStream(0), event_(MakeAnyEvent(false)) {}

MemoryPipeStream::~MemoryPipeStream() {
    event_->Set(kClosedBit);
    KorvelLock hold(lock_);
    queue_.clear();
}

std::int32_t MemoryPipeStream::Read(void* buffer, std::int32_t count) {
    const std::uint32_t flags = event_->Wait(kDataWaiting | kClosedBit);
    KorvelLock hold(lock_);
    if (flags == kClosedBit && queue_.empty()) return kStreamClosed;
    if (!(flags & kDataWaiting)) return 0;
    std::int32_t copied = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (copied < count && !queue_.empty()) {
        ByteBuffer& front = *queue_.front();
        copied += static_cast<std::int32_t>(front.Read(out + copied, static_cast<std::uint32_t>(count - copied)));
        if (front.ReadPosition() == front.WritePosition()) queue_.pop_front();
    }
    if (queue_.empty()) event_->Clear(kDataWaiting);
    return copied;
}

std::int32_t MemoryPipeStream::Write(const void* data, std::int32_t count) {
    if (event_->Flags() & kClosedBit) return kStreamClosed;
    if (count < 0) return kStreamFailed;
    KorvelLock hold(lock_);
    const auto size = static_cast<std::uint32_t>(count);
    if (queue_.empty()) queue_.push_back(std::make_unique<ByteBuffer>(size));
    ByteBuffer& last = *queue_.back();
    const std::uint32_t written = last.Write(data, size);
    if (written < size) {
        queue_.push_back(std::make_unique<ByteBuffer>(size - written));
        queue_.back()->Write(static_cast<const std::uint8_t*>(data) + written, size - written);
    }
    // Said under the lock: a reader that took these bytes with those of an
    // earlier write, and so emptied the queue and cleared the flag, must
    // not find the flag set afterwards for a queue that is empty.
    event_->Set(kDataWaiting);
    return count;
}

void MemoryPipeStream::Close() { event_->Set(kClosedBit); }
