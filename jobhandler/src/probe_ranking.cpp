/*
 * Picks the factory whose match starts earliest and works out how many bytes to probe.
 */
#include "jobhandler/probe_ranking.h"

int ChooseFactory(std::span<const std::uint32_t> offsets) {
    std::uint32_t limit = kNoMatchLimit;
    int best = -1;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::uint32_t offset = offsets[i];
        // Strictly less, so the first of equals stays: offsets 4, 2, 2, all under the starting
        // limit, give index 1.
        if (offset != 0xFFFFFFFFu && offset < limit) {
            best = static_cast<int>(i);
            limit = offset;
        }
    }
    return best;
}

// Lengths whose double would overflow are passed over; 10 and 40 give 80.
std::uint32_t ProbeSizeFor(std::span<const std::uint32_t> headerLengths) {
    std::uint32_t size = 32;
    for (std::uint32_t length : headerLengths)
        if (length <= 0x7FFFFFFFu && 2 * length > size) size = 2 * length;
    return size;
}
