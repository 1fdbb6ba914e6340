/*
 * The parts of a byte stream that do not depend on its kind: a process-wide id for each stream,
 * and helpers built on the virtual-style Read and Write pair.
 */
#include "framework/byte_stream.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>

namespace {
std::atomic<std::uint32_t> streamCounter{0};
}

ByteStream::ByteStream(std::uint32_t kind, bool throughNetwork)
    : id_(streamCounter.fetch_add(1)), kind_(kind), throughNetwork_(throughNetwork) {}

std::int32_t ByteStream::WriteVector(const std::vector<std::uint8_t>& bytes) {
    // Write takes a signed 32-bit count, so a longer vector is refused whole rather than cut.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return kStreamFailed;
    return Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

std::int32_t ByteStream::WriteFrom(ByteStream& source, std::int32_t count) {
    if (count < 0) return kStreamFailed;
    // The extra byte keeps the allocation non-empty for a count of 0.
    auto buffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(count) + 1);
    const std::int32_t got = source.Read(buffer.get(), count);
    // A failed read passes its own code on and nothing is written; a short read writes only what
    // came.
    if (got < 0) return got;
    return Write(buffer.get(), std::min(count, got));
}
