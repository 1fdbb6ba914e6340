// Signed 128-bit integer for the Intelligent Mail conversion, whose 102-bit
// values do not fit 64 bits. Eight 16-bit words, the first the most
// significant, in two's complement; all arithmetic wraps modulo 2^128.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace barcodes::postal {

class Int128 {
public:
    Int128() = default;
    explicit Int128(int32_t value);

    // Decimal text with an optional leading '-'. Every later character is
    // read as its code minus '0'; the caller makes sure they are digits.
    static Int128 parse(std::u16string_view text);

    Int128 operator-() const;
    Int128 operator+(const Int128& other) const;
    Int128 operator-(const Int128& other) const;
    Int128 operator*(const Int128& other) const;
    // Both truncate toward zero; division by zero gives zero.
    Int128 operator/(const Int128& other) const;
    Int128 operator%(const Int128& other) const;
    // Logical shifts; a negative count shifts the other way.
    Int128 operator<<(int count) const;
    Int128 operator>>(int count) const;

    bool operator==(const Int128& other) const { return words_ == other.words_; }
    bool operator<(const Int128& other) const;
    bool operator>(const Int128& other) const { return other < *this; }
    bool operator<=(const Int128& other) const { return !(other < *this); }
    bool operator>=(const Int128& other) const { return !(*this < other); }

    bool isNegative() const { return (words_[0] & 0x8000) != 0; }
    bool isZero() const;
    int leadingZeros() const;  // 128 for zero
    // Byte i counted from the least significant end (0..15).
    uint8_t lowByte(int i) const;
    uint16_t word(int i) const { return words_[i]; }

private:
    static void divideUnsigned(const Int128& dividend, const Int128& divisor,
                               Int128& quotient, Int128& remainder);
    std::array<uint16_t, 8> words_{};
};

}  // namespace barcodes::postal
