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

namespace {

// Products tables up to this many entries are made (256 KiB).
constexpr std::size_t kMaxProducts = std::size_t(1) << 16;

}  // namespace

std::shared_ptr<const GaloisField::Generator> GaloisField::GeneratorFor(int checkCount, int firstRoot) const {
    std::shared_ptr<const Generator> kept;
    {
        std::lock_guard guard(generatorLock_);
        kept = generator_;
    }
    if (kept && kept->count == checkCount && kept->firstRoot == firstRoot) {
        if (!kept->products.empty() || std::size_t(size_) * std::size_t(checkCount) > kMaxProducts) return kept;
        // Asked for again: the table of products pays for itself.
        auto table = std::make_shared<Generator>(*kept);
        table->products.assign(std::size_t(size_) * std::size_t(checkCount), 0);
        for (int f = 1; f < size_; ++f)
            for (int j = 0; j < checkCount; ++j)
                if (table->logs[j] >= 0)
                    table->products[std::size_t(f) * std::size_t(checkCount) + std::size_t(j)] =
                        exp_[log_[f] + table->logs[j]];
        std::lock_guard guard(generatorLock_);
        generator_ = table;
        return table;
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
    auto fresh = std::make_shared<Generator>();
    fresh->count = checkCount;
    fresh->firstRoot = firstRoot;
    fresh->logs.resize(static_cast<size_t>(checkCount));
    for (int j = 0; j < checkCount; ++j) fresh->logs[j] = g[j + 1] != 0 ? Log(g[j + 1]) : -1;
    std::lock_guard guard(generatorLock_);
    generator_ = fresh;
    return fresh;
}

std::vector<int> ReedSolomonCheckWords(const GaloisField& field, const std::vector<int>& data, int checkCount,
                                       int firstRoot) {
    if (checkCount <= 0) return {};
    const std::shared_ptr<const GaloisField::Generator> generator = field.GeneratorFor(checkCount, firstRoot);
    std::vector<int> remainder(static_cast<size_t>(checkCount), 0);
    int* r = remainder.data();
    const int last = checkCount - 1;
    // The remainder moves up a place as the feedback's multiple of the
    // generator is added, in one pass.
    if (!generator->products.empty()) {
        const int* products = generator->products.data();
        for (int d : data) {
            if (d < 0 || d >= field.Size()) throw std::invalid_argument("data word outside the field");
            const int* multiple = products + std::size_t(d ^ r[0]) * std::size_t(checkCount);
            for (int j = 0; j < last; ++j) r[j] = r[j + 1] ^ multiple[j];
            r[last] = multiple[last];
        }
        return remainder;
    }
    // Else each product is one look-up by the coefficients' logarithms.
    const int* logG = generator->logs.data();
    const int* powers = field.Powers();
    for (int d : data) {
        if (d < 0 || d >= field.Size()) throw std::invalid_argument("data word outside the field");
        const int feedback = d ^ r[0];
        if (feedback == 0) {
            std::copy(r + 1, r + checkCount, r);
            r[last] = 0;
            continue;
        }
        const int logFeedback = field.Log(feedback);
        for (int j = 0; j < last; ++j) r[j] = r[j + 1] ^ (logG[j] >= 0 ? powers[logFeedback + logG[j]] : 0);
        r[last] = logG[last] >= 0 ? powers[logFeedback + logG[last]] : 0;
    }
    return remainder;
}

}  // namespace barcodes
