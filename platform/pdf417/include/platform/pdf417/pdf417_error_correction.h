#pragma once
// Reed-Solomon error correction of the PDF417 family over the prime field
// GF(929): the generator polynomial of k check codewords has the roots
// 3^1 .. 3^k. PDF417 uses k = 2^(level + 1); MicroPDF417 and the composite
// components take k from their size tables.
#include <vector>

namespace platform::pdf417 {

constexpr int kFieldSize = 929;

// Coefficients a0 .. a(k-1) of g(x) = x^k + a(k-1) x^(k-1) + ... + a0, mod 929.
std::vector<int> GeneratorCoefficients(int checkCount);

// The k check codewords of `data` (every value 0..928), in symbol order (the
// first one follows the last data codeword).
std::vector<int> CheckCodewords(const std::vector<int>& data, int checkCount);

// Number of check codewords of a PDF417 error-correction level 0..8.
inline int CheckCodewordsForLevel(int level) { return 2 << level; }

}  // namespace platform::pdf417
