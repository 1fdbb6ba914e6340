/*
 * Checks two pure functions by tables: the choice among factories by the offset each reports, and
 * the number of bytes to probe.
 */
#include "jobhandler/probe_ranking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Offset used in the tables for a factory that found nothing. One less, 0xFFFFFFFE, loses as well,
// because it lies beyond the limit.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

TEST(ProbeRanking, SmallestOffsetBelowTheLimitWinsAndTiesGoToTheEarlierFactory) {
    struct Case {
        std::vector<std::uint32_t> offsets;
        int winner;
        const char* why;
    } cases[] = {
        {{}, -1, "no factory registered"},
        {{kNone, kNone, kNone}, -1, "nobody matched"},
        {{kNone, 3, kNone}, 1, "the only match"},
        {{5, 3, 4}, 1, "smallest offset"},
        {{3, 3, 3}, 0, "tie: first registered"},
        {{kNone, 7, 7}, 1, "tie after a miss"},
        {{0, 0, 1}, 0, "offset 0 at the start of the window"},
        {{65535, kNone, 65534}, 2, "65535 never wins, 65534 does"},
        {{65536, 70000}, -1, "offsets beyond the limit"},
        {{kNone - 1, 12}, 1, "large offsets lose"},
        {{20, 2, 13}, 1, "query before QPX"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseFactory(c.offsets), c.winner) << c.why;
}

// For {16, 40, 2} the largest header is 40, which gives 80. For {2} the double is only 4, so the
// minimum of 32 applies.
TEST(ProbeRanking, ProbeSizeIsTwiceTheLargestHeaderAndAtLeast32) {
    struct Case {
        std::vector<std::uint32_t> headers;
        std::uint32_t size;
    } cases[] = {
        {{}, 32}, {{16, 2, 2}, 32}, {{2}, 32}, {{17}, 34}, {{16, 40, 2}, 80},
    };
    for (const Case& c : cases) EXPECT_EQ(ProbeSizeFor(c.headers), c.size);
}

}  // namespace
