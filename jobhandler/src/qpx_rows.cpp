#include "jobhandler/qpx_rows.h"

#include <algorithm>
#include <cstring>

namespace {

void StoreBigEndian64(std::uint8_t* at, std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
}

}  // namespace

void DecodeRuns(const std::uint8_t* runs, std::size_t runCount, std::uint8_t* row, std::size_t rowBytes) {
    // The dots gather in a 64-bit word, first dot in its top bit, which is
    // stored whole once full: a few operations per run instead of a call
    // and a byte loop. Stops once the row is full; nothing past rowBytes is
    // written.
    std::uint64_t word = 0;
    unsigned filled = 0;  // dots in the word
    std::size_t at = 0;   // next byte of the row
    for (std::size_t i = 0; i < runCount && at < rowBytes; ++i) {
        unsigned length = (runs[i] & 0x7Fu) + 1u;
        const bool set = (runs[i] & 0x80u) != 0;
        while (length > 0) {
            const unsigned take = std::min(length, 64u - filled);
            if (set) {
                // `take` ones just below the dots already in the word.
                const std::uint64_t ones = take == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << take) - 1);
                word |= ones << (64 - filled - take);
            }
            filled += take;
            length -= take;
            if (filled == 64) {
                if (at + 8 <= rowBytes) {
                    StoreBigEndian64(row + at, word);
                    at += 8;
                } else {
                    while (at < rowBytes) {
                        row[at++] = static_cast<std::uint8_t>(word >> 56);
                        word <<= 8;
                    }
                }
                word = 0;
                filled = 0;
                if (at >= rowBytes) return;
            }
        }
    }
    // The last, partly filled word.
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
