/*
 * Joins two in-memory pipes crosswise, so that bytes written at one end of a pair are read at the
 * other. LoopbackStream owns both ends but reads and writes through the near one.
 */
#include "jobhandler/loopback_stream.h"

PipeStream::PipeStream(std::shared_ptr<MemoryPipeStream> writeInto, std::shared_ptr<MemoryPipeStream> readFrom)
    : ByteStream(0), writeInto_(std::move(writeInto)), readFrom_(std::move(readFrom)) {}

PipeStream::~PipeStream() { Close(); }

std::int32_t PipeStream::Read(void* buffer, std::int32_t count) { return readFrom_->Read(buffer, count); }

std::int32_t PipeStream::Write(const void* data, std::int32_t count) { return writeInto_->Write(data, count); }

// Closing one end closes both pipes, so the other end loses both directions too.
void PipeStream::Close() {
    writeInto_->Close();
    readFrom_->Close();
}

PipePair CreatePipePair() {
    auto p1 = std::make_shared<MemoryPipeStream>();
    auto p2 = std::make_shared<MemoryPipeStream>();
    // The swapped order makes the crossing: p1 carries the first end's writes to the second, p2
    // the answers back.
    return PipePair{std::make_shared<PipeStream>(p1, p2), std::make_shared<PipeStream>(p2, p1)};
}

LoopbackStream::LoopbackStream() : ByteStream(0), pair_(CreatePipePair()) {}

LoopbackStream::~LoopbackStream() { Close(); }

std::int32_t LoopbackStream::Read(void* buffer, std::int32_t count) { return pair_.nearEnd->Read(buffer, count); }

std::int32_t LoopbackStream::Write(const void* data, std::int32_t count) {
    return pair_.nearEnd->Write(data, count);
}

// Both ends share the same pipes, so each pipe is closed repeatedly.
void LoopbackStream::Close() {
    pair_.nearEnd->Close();
    pair_.farEnd->Close();
}
