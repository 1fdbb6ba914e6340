#include "jobhandler/qpx_rows.h"

#include <algorithm>
#include <cstring>


void SetDots(std::uint8_t* row, std::size_t first, std::size_t count) {
    if (count == 0) return;
    const std::size_t last = first + count - 1;
    const std::size_t firstByte = first / 8;
    const std::size_t lastByte = last / 8;
    const auto head = static_cast<std::uint8_t>(0xFFu >> (first % 8));
    const auto tail = static_cast<std::uint8_t>(0xFFu << (7 - last % 8));
    if (firstByte == lastByte) {
        row[firstByte] |= head & tail;
        return;
    }
    row[firstByte] |= head;
    // Runs are at most 128 dots: a plain loop beats a call to memset.
    for (std::size_t b = firstByte + 1; b < lastByte; ++b) row[b] = 0xFF;
    row[lastByte] |= tail;
}

void DecodeRuns(const std::uint8_t* runs, std::size_t runCount, std::uint8_t* row, std::size_t rowBytes) {
    const std::size_t limit = rowBytes * 8;
    std::size_t dot = 0;
    for (std::size_t i = 0; i < runCount && dot < limit; ++i) {
        const std::size_t length = (runs[i] & 0x7Fu) + 1u;
        if (runs[i] & 0x80u) SetDots(row, dot, std::min(length, limit - dot));
        dot += length;
    }
}

void DecodeEncodedRow(const std::uint8_t* runs, std::size_t runCount, std::uint32_t xOffset,
                      std::uint32_t pageWidth, std::uint32_t stride, std::uint8_t* row) {
    if (xOffset >= stride) return;
    // The decoded row would be 16 bytes per run byte; only (W / 8) + 1 of
    // them count, and of those only what fits the stride after X.
    const std::size_t decoded = std::min<std::size_t>({std::size_t{pageWidth} / 8 + 1, runCount * 16,
                                                       std::size_t{stride} - xOffset});
    DecodeRuns(runs, runCount, row + xOffset, decoded);
}
