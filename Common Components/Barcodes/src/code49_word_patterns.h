#pragma once
// The sixteen-module patterns of the Code 49 words.
namespace barcodes::code49 {

constexpr int kWordValues = 2401;  // 49 × 49

// The pattern of a word (first × 49 + second value) in odd or even parity,
// first module in the highest bit; 0 for a word outside 0..2400.
unsigned WordPattern(int word, bool evenParity);

}  // namespace barcodes::code49
