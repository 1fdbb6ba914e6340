#pragma once
// Reed-Solomon check words over GF(2^m), as the matrix symbologies use them:
// Aztec (GF(16), GF(64), GF(256), GF(1024), GF(4096), roots from alpha^1),
// MaxiCode (GF(64), roots from alpha^1) and QR Code (GF(256), roots from
// alpha^0).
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

private:
    int size_;
    std::vector<int> exp_;
    std::vector<int> log_;
};

// The `checkCount` check words of `data` (each below the field size), in
// symbol order, with the generator polynomial whose roots are
// alpha^firstRoot .. alpha^(firstRoot + checkCount - 1).
std::vector<int> ReedSolomonCheckWords(const GaloisField& field, const std::vector<int>& data, int checkCount,
                                       int firstRoot);

}  // namespace barcodes
