/*
 * Judges whether the measured pixel runs of a barcode's bars and spaces fit their nominal widths
 * in modules. Faults come back as text, so an empty string means the runs pass; the check over
 * several candidates relies on that.
 */
#include "barcode_test_support/screen_modules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace barcode_test_support {

bool WholePixelsKeepTheWidth(double module, double modules) {
    const double pixels = std::floor(module);
    // The pixels lost by rounding down may reach one module or 4% of the width: module 3.1 over 95
    // modules loses 9.5 of 11.78 allowed.
    return pixels >= 1 && (module - pixels) * modules <= std::max(module, 0.04 * module * modules);
}

std::string UnevenRuns(const std::vector<int>& runs, const std::vector<double>& widths, double module, bool whole) {
    if (runs.size() != widths.size())
        return std::to_string(runs.size()) + " runs for " + std::to_string(widths.size()) + " bars and spaces";
    std::string uneven;
    std::map<double, std::pair<int, int>> drawn;  // the fewest and most pixels of each width
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // try_emplace keeps an existing entry, so a width's first run seeds both bounds.
        auto& [fewest, most] = drawn.try_emplace(widths[i], runs[i], runs[i]).first->second;
        fewest = std::min(fewest, runs[i]);
        most = std::max(most, runs[i]);
        if (!whole && std::abs(runs[i] - widths[i] * module) > 1.0)
            uneven += "run " + std::to_string(i) + " of " + std::to_string(widths[i]) + " modules is " +
                      std::to_string(runs[i]) + " pixels; ";
    }
    for (const auto& [width, pixels] : drawn)
        if (pixels.second - pixels.first > (whole ? 0 : 1))
            uneven += "modules of " + std::to_string(width) + " are " + std::to_string(pixels.first) + " to " +
                      std::to_string(pixels.second) + " pixels; ";
    return uneven;
}

std::string UnevenRunsOfAny(const std::vector<std::vector<int>>& candidates, const std::vector<double>& widths,
                            double module) {
    std::string first;
    for (const std::vector<int>& runs : candidates) {
        const std::string uneven = UnevenRuns(runs, widths, module, false);
        if (uneven.empty()) return uneven;
        // If every candidate fails, the first one's faults are reported.
        if (first.empty()) first = uneven;
    }
    return first;
}

}  // namespace barcode_test_support
