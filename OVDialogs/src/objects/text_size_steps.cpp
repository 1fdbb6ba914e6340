#include "ovdialogs/text_size_steps.h"

#include <algorithm>

namespace ovdialogs {

double ReduceTextFactor(int size, int least) {
    if (size == 0) return kTextSizeStep;
    int next = std::max(int(size * kTextSizeStep + 0.5), least);
    // 5 rounds back to itself: every press above the least size still
    // shrinks it, as every press below the largest grows it.
    if (next == size && next > least) next = size - 1;
    return double(next) / size;
}

double EnlargeTextFactor(int size, int most) {
    if (size == 0) return 1.0 / kTextSizeStep;
    int next = std::min(int(size / kTextSizeStep + 0.5), most);
    // A small size rounds back to itself: every press still grows it.
    if (next == size && next < most) next = size + 1;
    return double(next) / size;
}

int MinCutTextSize(int minCutTextMils) { return minCutTextMils * 102 / 1000; }

}  // namespace ovdialogs
