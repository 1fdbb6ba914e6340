#pragma once
// What every open of the job handler's own device gets: two memory pipes
// with two crossing ends. What the opener writes to the near end comes out
// of the far end, where a data handler reads it; what the handler writes to
// the far end comes out of the near end's reads.
#include <memory>

#include "framework/byte_stream.h"
#include "framework/memory_pipe.h"

// One end: writes into one pipe and reads from the other.
class PipeStream : public ByteStream {
public:
    PipeStream(std::shared_ptr<MemoryPipeStream> writeInto, std::shared_ptr<MemoryPipeStream> readFrom);
    ~PipeStream() override;

    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* data, std::int32_t count) override;
    // Closes the pipe it writes into, then the one it reads from.
    void Close() override;

private:
    std::shared_ptr<MemoryPipeStream> writeInto_;
    std::shared_ptr<MemoryPipeStream> readFrom_;
};

struct PipePair {
    std::shared_ptr<PipeStream> nearEnd;
    std::shared_ptr<PipeStream> farEnd;
};

// Two pipes P1, P2: the near end writes into P1 and reads P2, the far end
// writes into P2 and reads P1.
PipePair CreatePipePair();

class LoopbackStream : public ByteStream {
public:
    LoopbackStream();
    ~LoopbackStream() override;

    // The near end's transfers.
    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* data, std::int32_t count) override;
    // Closes the near end, then the far end.
    void Close() override;

    std::shared_ptr<PipeStream> FarEnd() const { return pair_.farEnd; }

private:
    PipePair pair_;
};
