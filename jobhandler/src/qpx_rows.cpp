#include "jobhandler/qpx_rows.h"

#include <algorithm>
#include <cstring>

namespace {

void StoreBigEndian64(std::uint8_t* at, std::uint64_t bits) {
    const std::uint64_t bytes = __builtin_bswap64(bits);
    std::memcpy(at, &bytes, sizeof bytes);
}

}  // namespace

void DecodeRuns(const std::uint8_t* runs, std::size_t runCount, std::uint8_t* row, std::size_t rowBytes) {
    // The dots gather in a 64-bit word, each run shifted in at its low end,
    // and the word is stored whole once full. Most runs end inside the word:
    // two shifts and an or, no branch on the colour and nothing that waits
    // on the count of dots gathered. Stops once the row is full; nothing
    // past rowBytes is written.
    std::uint64_t word = 0;  // the last `filled` dots, the latest in bit 0
    unsigned filled = 0;     // always below 64
    std::size_t at = 0;      // next byte of the row
    // Stores a full word, first dot in its top bit; false once the row is full.
    const auto store = [&](std::uint64_t bits) {
        if (at + 8 <= rowBytes) {
            StoreBigEndian64(row + at, bits);
            at += 8;
            return at < rowBytes;
        }
        while (at < rowBytes) {
            row[at++] = static_cast<std::uint8_t>(bits >> 56);
            bits <<= 8;
        }
        return false;
    };
    for (std::size_t i = 0; i < runCount; ++i) {
        const unsigned length = (runs[i] & 0x7Fu) + 1u;
        const std::uint64_t colour = 0 - (std::uint64_t{runs[i]} >> 7);  // every bit set for a set run
        if (filled + length < 64) {
            word = (word << length) | (colour >> (64 - length));
            filled += length;
            continue;
        }
        // The run fills the word, then whole words, then begins the next.
        const unsigned take = 64 - filled;  // 1 to 64
        if (!store(((word << (take - 1)) << 1) | (colour >> filled))) return;
        unsigned rest = length - take;
        for (; rest >= 64; rest -= 64) {
            if (!store(colour)) return;
        }
        word = colour & ((std::uint64_t{1} << rest) - 1);
        filled = rest;
    }
    // The last, partly filled word.
    if (filled == 0) return;
    word <<= 64 - filled;
    for (unsigned bit = 0; bit < filled && at < rowBytes; bit += 8) {
        row[at++] = static_cast<std::uint8_t>(word >> 56);
        word <<= 8;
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
