// Field tables and the division of data(x) * x^k by the generator polynomial.
#include "matrix_reed_solomon.h"

#include <algorithm>
#include <stdexcept>

namespace barcodes {

// The powers run twice over, so that a product's exponent (the sum of two
// logarithms) needs no reduction.
GaloisField::GaloisField(int bits, int poly)
    : size_(1 << bits), exp_(size_t(2) << bits), log_(size_t(1) << bits) {
    int x = 1;
    for (int i = 0; i < size_ - 1; ++i) {
        exp_[i] = exp_[i + size_ - 1] = x;
        log_[x] = i;
        x <<= 1;
        if (x & size_) x ^= poly;
    }
}

int GaloisField::Multiply(int a, int b) const {
    if (a == 0 || b == 0) return 0;
    return exp_[log_[a] + log_[b]];
}

std::shared_ptr<const std::vector<int>> GaloisField::GeneratorLogs(int checkCount, int firstRoot) const {
    {
        std::lock_guard guard(generatorLock_);
        if (generator_ && generatorCount_ == checkCount && generatorRoot_ == firstRoot) return generator_;
    }
    // Generator coefficients, highest power first, leading 1 implicit:
    // g(x) = (x - a^r)(x - a^(r+1))...; in GF(2^m) minus is plus.
    std::vector<int> g{1};
    for (int i = 0; i < checkCount; ++i) {
        const int root = Exp(firstRoot + i);
        std::vector<int> next(g.size() + 1, 0);
        for (size_t j = 0; j < g.size(); ++j) {
            next[j] ^= g[j];
            next[j + 1] ^= Multiply(g[j], root);
        }
        g.swap(next);
    }
    auto logs = std::make_shared<std::vector<int>>(static_cast<size_t>(checkCount));
    for (int j = 0; j < checkCount; ++j) (*logs)[j] = g[j + 1] != 0 ? Log(g[j + 1]) : -1;
    std::lock_guard guard(generatorLock_);
    generatorCount_ = checkCount;
    generatorRoot_ = firstRoot;
    generator_ = std::move(logs);
    return generator_;
}

std::vector<int> ReedSolomonCheckWords(const GaloisField& field, const std::vector<int>& data, int checkCount,
                                       int firstRoot) {
    if (checkCount <= 0) return {};
    // The coefficients' logarithms, so that each product in the division is
    // one table look-up.
    const std::shared_ptr<const std::vector<int>> generator = field.GeneratorLogs(checkCount, firstRoot);
    const int* logG = generator->data();
    const int* powers = field.Powers();
    std::vector<int> remainder(static_cast<size_t>(checkCount), 0);
    int* r = remainder.data();
    const int last = checkCount - 1;
    for (int d : data) {
        if (d < 0 || d >= field.Size()) throw std::invalid_argument("data word outside the field");
        const int feedback = d ^ r[0];
        if (feedback == 0) {
            std::copy(r + 1, r + checkCount, r);
            r[last] = 0;
            continue;
        }
        // The remainder moves up a place as the feedback's multiple of the
        // generator is added, in one pass.
        const int logFeedback = field.Log(feedback);
        for (int j = 0; j < last; ++j) r[j] = r[j + 1] ^ (logG[j] >= 0 ? powers[logFeedback + logG[j]] : 0);
        r[last] = logG[last] >= 0 ? powers[logFeedback + logG[last]] : 0;
    }
    return remainder;
}

}  // namespace barcodes
