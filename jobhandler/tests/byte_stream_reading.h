#pragma once
// Reading what a connection's byte stream delivers, in tests.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/byte_stream.h"

// Reads until `count` bytes came or the stream ends or fails; never more
// than asked for, so the rest stays for the next read.
inline std::string ReadExactly(ByteStream& stream, std::size_t count) {
    std::string data;
    char buffer[256];
    while (data.size() < count) {
        const std::int32_t n =
            stream.Read(buffer, static_cast<std::int32_t>(std::min(sizeof buffer, count - data.size())));
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}
