#pragma once
// A one-way pipe in memory: what is written comes out of Read in order, in
// pieces of any size. Read waits for data or for Close (an empty Write
// releases it with nothing); Write never waits except for the pipe's lock.
// After Close the queued data can still be read, then every Read and Write
// gives kStreamClosed.
#include <deque>
#include <memory>

#include "framework/byte_buffer.h"
#include "framework/byte_stream.h"
#include "framework/event.h"
#include "framework/korvel_mutex.h"

class MemoryPipeStream : public ByteStream {
public:
    static constexpr std::uint32_t kDataWaiting = 1;
    static constexpr std::uint32_t kClosedBit = 2;

    MemoryPipeStream();
    ~MemoryPipeStream() override;

    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* data, std::int32_t count) override;
    void Close() override;

private:
    KorvelMutex lock_;
    std::deque<std::unique_ptr<ByteBuffer>> queue_;
    std::unique_ptr<Event> event_;
};
