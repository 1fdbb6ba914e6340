// Check codewords over GF(929): the remainder of data(x) * x^k divided by the
// generator polynomial, each coefficient negated.
#include "platform/pdf417/pdf417_error_correction.h"

#include <stdexcept>

namespace platform::pdf417 {

std::vector<int> GeneratorCoefficients(int checkCount) {
    if (checkCount < 1 || checkCount > 512) throw std::invalid_argument("check codeword count outside 1..512");
    // Multiply out (x - 3^1)(x - 3^2)...(x - 3^k), lowest coefficient first,
    // keeping the leading 1 implicit at the end.
    std::vector<int> g{1};
    int root = 1;
    for (int j = 1; j <= checkCount; ++j) {
        root = root * 3 % kFieldSize;
        std::vector<int> next(g.size() + 1, 0);
        for (size_t i = 0; i < g.size(); ++i) {
            next[i + 1] = (next[i + 1] + g[i]) % kFieldSize;                               // x * g
            next[i] = (next[i] + kFieldSize - g[i] * root % kFieldSize) % kFieldSize;      // -root * g
        }
        g.swap(next);
    }
    g.pop_back();  // the leading coefficient x^k
    return g;
}

std::vector<int> CheckCodewords(const std::vector<int>& data, int checkCount) {
    const std::vector<int> a = GeneratorCoefficients(checkCount);
    // remainder[i] is the coefficient of x^i of the running remainder.
    std::vector<int> remainder(checkCount, 0);
    for (int d : data) {
        if (d < 0 || d >= kFieldSize) throw std::invalid_argument("codeword outside 0..928");
        const int feedback = (d + remainder[checkCount - 1]) % kFieldSize;
        // r - f * a modulo 929, kept positive by adding 929 * 929 (more than
        // any product), one reduction per coefficient.
        for (int i = checkCount - 1; i > 0; --i)
            remainder[i] = (remainder[i - 1] + kFieldSize * kFieldSize - feedback * a[i]) % kFieldSize;
        remainder[0] = (kFieldSize * kFieldSize - feedback * a[0]) % kFieldSize;
    }
    std::vector<int> check(checkCount);
    for (int i = 0; i < checkCount; ++i) {
        const int r = remainder[checkCount - 1 - i];
        check[i] = r == 0 ? 0 : kFieldSize - r;
    }
    return check;
}

}  // namespace platform::pdf417
