#include "jobhandler/qpx_rows.h"

#include <algorithm>
#include <cstring>


void SetDots(std::uint8_t* row, std::size_t first, std::size_t count) {
    if (count == 0) return;
    std::size_t byte = first / 8;
    const unsigned head = first % 8;
    if (head != 0) {
        const std::size_t inFirst = std::min<std::size_t>(8 - head, count);
        const unsigned mask = (0xFFu >> head) & ~(0xFFu >> (head + inFirst));
        row[byte++] |= static_cast<std::uint8_t>(mask);
        count -= inFirst;
    }
    const std::size_t whole = count / 8;
    std::memset(row + byte, 0xFF, whole);
    byte += whole;
    const unsigned tail = count % 8;
    if (tail != 0) row[byte] |= static_cast<std::uint8_t>(0xFFu << (8 - tail));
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

void BuildEncodedRow(const std::uint8_t* runs, std::size_t runCount, std::uint32_t xOffset,
                     std::uint32_t pageWidth, std::uint32_t stride, std::vector<std::uint8_t>& row) {
    row.assign(stride, 0);
    if (xOffset >= stride) return;
    // The decoded row would be 16 bytes per run byte; only (W / 8) + 1 of
    // them count, and of those only what fits the stride after X.
    const std::size_t decoded = std::min<std::size_t>({std::size_t{pageWidth} / 8 + 1, runCount * 16,
                                                       std::size_t{stride} - xOffset});
    DecodeRuns(runs, runCount, row.data() + xOffset, decoded);
}

