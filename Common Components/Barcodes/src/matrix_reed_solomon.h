#pragma once
// Reed-Solomon check words over GF(2^m), as the matrix symbologies use them:
// Aztec (GF(16), GF(64), GF(256), GF(1024), GF(4096), roots from alpha^1),
// MaxiCode (GF(64), roots from alpha^1) and QR Code (GF(256), roots from
// alpha^0).
#include <memory>
#include <mutex>
#include <vector>

namespace barcodes {

class GaloisField {
public:
    // A field of 2^bits elements built on the primitive polynomial `poly`
    // (with its x^bits term, e.g. 0x43 for x^6 + x + 1).
    GaloisField(int bits, int poly);
    int Size() const { return size_; }
    int Exp(int power) const { return exp_[power < 2 * (size_ - 1) ? power : power % (size_ - 1)]; }
    int Log(int value) const { return log_[value]; }
    int Multiply(int a, int b) const;
    // The powers of alpha from alpha^0, running twice over the field's
    // non-zero elements, so that the sum of two logarithms needs no reduction.
    const int* Powers() const { return exp_.data(); }
    // The generator polynomial for `checkCount` roots from alpha^firstRoot,
    // as the division reads it. The last one asked for is kept: a field
    // serves one symbology, whose symbols mostly repeat a size.
    struct Generator {
        int count = 0;
        int firstRoot = 0;
        // The logarithms of the coefficients below the leading 1, highest
        // power first (-1 for a zero coefficient).
        std::vector<int> logs;
        // products[f * count + j]: coefficient j times f, for every element
        // f of the field, so that a step of the division is a row of
        // look-ups in one place. Made when the same generator is asked for
        // again, and only while the table stays small; empty otherwise.
        std::vector<int> products;
    };
    std::shared_ptr<const Generator> GeneratorFor(int checkCount, int firstRoot) const;

private:
    int size_;
    std::vector<int> exp_;
    std::vector<int> log_;
    mutable std::mutex generatorLock_;  // the fields are shared between threads
    mutable std::shared_ptr<const Generator> generator_;
};

// The `checkCount` check words of `data` (each below the field size), in
// symbol order, with the generator polynomial whose roots are
// alpha^firstRoot .. alpha^(firstRoot + checkCount - 1).
std::vector<int> ReedSolomonCheckWords(const GaloisField& field, const std::vector<int>& data, int checkCount,
                                       int firstRoot);

}  // namespace barcodes
