#pragma once
// The scripted screen records a step that missed its control, a check that
// did not hold and a loop it had to end, rather than failing the test
// there: a fixture around it fails the test on them once the test is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/headless_screen.h"

namespace ui_test_support {

inline void ExpectNoScriptFailures(const display::HeadlessScreen& screen) {
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{}) << "the scripted screen recorded failures";
}

}  // namespace ui_test_support
