// The text panel's size steps as the sizes they lead to: one step of 0.9 each
// way, the smallest sizes still growing, the largest and the least sizes
// (4, or the minimum cut size of a cut object) holding.
#include <gtest/gtest.h>

#include <cmath>

#include "ovdialogs/text_size_steps.h"

namespace {

using ovdialogs::EnlargeTextFactor;
using ovdialogs::kLeastTextSize;
using ovdialogs::MinCutTextSize;
using ovdialogs::ReduceTextFactor;

constexpr int kMost = 600;

// The size a factor leads to.
int Scaled(int size, double factor) { return int(std::lround(size * factor)); }

TEST(TextSizeSteps, EachPressReachesTheNextSizeWithinTheLimits) {
    const int cut = MinCutTextSize(200);  // 0.2 inch: 20
    struct Case {
        const char* name;
        bool enlarge;
        int size;
        int least;
        int expected;
    };
    const Case cases[] = {
        {"enlarge 1: rounds back to 1, so 2", true, 1, kLeastTextSize, 2},
        {"enlarge 5: rounds back to 5, so 6", true, 5, kLeastTextSize, 6},
        {"enlarge 100", true, 100, kLeastTextSize, 111},
        {"enlarge near the largest: the largest", true, 590, kLeastTextSize, kMost},
        {"enlarge the largest: unchanged", true, kMost, kLeastTextSize, kMost},
        {"reduce 100", false, 100, kLeastTextSize, 90},
        {"reduce 5: rounds back to 5, so 4", false, 5, kLeastTextSize, 4},
        {"reduce 6", false, 6, kLeastTextSize, 5},
        {"reduce 4: stays 4", false, 4, kLeastTextSize, 4},
        {"reduce a cut text: not below the cut size", false, 21, cut, 20},
        {"reduce a cut text below the cut size: raised to it", false, 12, cut, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double factor = c.enlarge ? EnlargeTextFactor(c.size, kMost) : ReduceTextFactor(c.size, c.least);
        EXPECT_EQ(Scaled(c.size, factor), c.expected);
    }
    // An unknown size scales by one step.
    EXPECT_DOUBLE_EQ(ReduceTextFactor(0, kLeastTextSize), 0.9);
    EXPECT_DOUBLE_EQ(EnlargeTextFactor(0, kMost), 1 / 0.9);
    EXPECT_EQ(cut, 20);
    EXPECT_EQ(MinCutTextSize(199), 20);  // 20.298 truncated
}

}  // namespace
