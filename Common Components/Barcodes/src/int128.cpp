/*
 * Computes on values held as eight 16-bit words, with 32-bit intermediates to catch the carries.
 * Subtraction adds the negated operand; division strips the signs, runs one bitwise long division
 * on the magnitudes and puts the signs back. The operators build new values and leave their
 * operands alone. Overflow and division by zero raise no error, so a caller has to keep its values
 * in range.
 */
#include "int128.h"

namespace barcodes::postal {

Int128::Int128(int32_t value) {
    uint32_t u = static_cast<uint32_t>(value);
    // Sign extension: for -1 the upper six words become 0xFFFF, so the value is still -1 at full
    // width.
    uint16_t fill = value < 0 ? 0xFFFF : 0;
    words_.fill(fill);
    words_[7] = static_cast<uint16_t>(u & 0xFFFF);
    words_[6] = static_cast<uint16_t>(u >> 16);
}

Int128 Int128::parse(std::u16string_view text) {
    bool negative = !text.empty() && text[0] == u'-';
    if (negative) text.remove_prefix(1);
    Int128 ten(10), result;
    for (char16_t c : text) {
        // A NUL ends the number early; empty text or a lone '-' gives zero.
        if (c == 0) break;
        result = result * ten + Int128(static_cast<int32_t>(c) - '0');
    }
    return negative ? -result : result;
}

bool Int128::isZero() const {
    for (uint16_t w : words_)
        if (w) return false;
    return true;
}

Int128 Int128::operator-() const {
    Int128 r;
    for (int i = 0; i < 8; ++i) r.words_[i] = static_cast<uint16_t>(~words_[i]);
    return r + Int128(1);
}

Int128 Int128::operator+(const Int128& other) const {
    Int128 r;
    uint32_t carry = 0;
    for (int i = 7; i >= 0; --i) {
        uint32_t sum = uint32_t(words_[i]) + other.words_[i] + carry;
        r.words_[i] = static_cast<uint16_t>(sum);
        // The carry left after word 0 is dropped, which is the wrap modulo 2^128.
        carry = sum >> 16;
    }
    return r;
}

Int128 Int128::operator-(const Int128& other) const { return *this + (-other); }

Int128 Int128::operator*(const Int128& other) const {
    // Schoolbook product of the low 128 bits; two's complement makes the
    // signed and unsigned products agree modulo 2^128.
    std::array<uint32_t, 8> acc{};
    for (int i = 7; i >= 0; --i) {
        uint32_t carry = 0;
        for (int j = 7; j >= 0; --j) {
            int k = i + j - 7;
            // Columns left of word 0 weigh 2^128 or more and fall away.
            if (k < 0) break;
            // The largest case, 0xFFFF * 0xFFFF + 0xFFFF + 0xFFFF, is exactly 0xFFFFFFFF, so t
            // cannot overflow.
            uint32_t t = uint32_t(words_[i]) * other.words_[j] + acc[k] + carry;
            acc[k] = t & 0xFFFF;
            carry = t >> 16;
        }
    }
    Int128 r;
    for (int i = 0; i < 8; ++i) r.words_[i] = static_cast<uint16_t>(acc[i]);
    return r;
}

Int128 Int128::operator<<(int count) const {
    if (count < 0) return *this >> -count;
    if (count >= 128) return Int128();
    Int128 r;
    // A shift by 20 moves whole words by 1 and bits by 4; a result word joins the bits of one
    // source word with those spilling over from its right-hand neighbour.
    int wordShift = count / 16, bitShift = count % 16;
    for (int i = 0; i < 8; ++i) {
        int src = i + wordShift;
        uint32_t v = 0;
        if (src < 8) v = uint32_t(words_[src]) << bitShift;
        if (bitShift && src + 1 < 8) v |= words_[src + 1] >> (16 - bitShift);
        r.words_[i] = static_cast<uint16_t>(v);
    }
    return r;
}

Int128 Int128::operator>>(int count) const {
    if (count < 0) return *this << -count;
    if (count >= 128) return Int128();
    Int128 r;
    int wordShift = count / 16, bitShift = count % 16;
    for (int i = 7; i >= 0; --i) {
        int src = i - wordShift;
        uint32_t v = 0;
        if (src >= 0) v = words_[src] >> bitShift;
        if (bitShift && src - 1 >= 0) v |= uint32_t(words_[src - 1]) << (16 - bitShift);
        r.words_[i] = static_cast<uint16_t>(v);
    }
    return r;
}

int Int128::leadingZeros() const {
    for (int i = 0; i < 8; ++i) {
        if (words_[i] == 0) continue;
        int n = i * 16;
        // The word is not zero, so the mask meets a set bit. For the value 1, n starts at 112 and
        // ends at 127.
        for (uint16_t mask = 0x8000; !(words_[i] & mask); mask >>= 1) ++n;
        return n;
    }
    return 128;
}

uint8_t Int128::lowByte(int i) const {
    uint16_t w = words_[7 - i / 2];
    return static_cast<uint8_t>(i % 2 ? w >> 8 : w & 0xFF);
}

bool Int128::operator<(const Int128& other) const {
    bool a = isNegative(), b = other.isNegative();
    if (a != b) return a;
    // Two values of the same sign order as their unsigned words do. (Going
    // through negations would misorder -2^127, whose negation is itself.)
    return words_ < other.words_;
}

void Int128::divideUnsigned(const Int128& dividend, const Int128& divisor,
                            Int128& quotient, Int128& remainder) {
    // The outputs are cleared before the inputs are read, so they must be separate objects.
    quotient = Int128();
    remainder = Int128();
    if (divisor.isZero()) return;
    // Starts at the highest set bit; a zero dividend gives bit -1 and skips the loop.
    for (int bit = 127 - dividend.leadingZeros(); bit >= 0; --bit) {
        remainder = remainder << 1;
        if (dividend.words_[7 - bit / 16] & (1u << (bit % 16))) remainder.words_[7] |= 1;
        // Unsigned compare: remainder < 2 x divisor <= 2^128 always fits.
        if (!(remainder.words_ < divisor.words_)) {
            remainder = remainder - divisor;
            quotient.words_[7 - bit / 16] |= static_cast<uint16_t>(1u << (bit % 16));
        }
    }
}

Int128 Int128::operator/(const Int128& other) const {
    Int128 q, r;
    divideUnsigned(isNegative() ? -*this : *this, other.isNegative() ? -other : other, q, r);
    // -7 / 2 divides 7 by 2 and negates the 3. Negating -2^127 returns it unchanged, but its words
    // read as unsigned are the right magnitude.
    return isNegative() != other.isNegative() ? -q : q;
}

Int128 Int128::operator%(const Int128& other) const {
    Int128 q, r;
    divideUnsigned(isNegative() ? -*this : *this, other.isNegative() ? -other : other, q, r);
    // The remainder takes the dividend's sign: -7 % 2 is -1, 7 % -2 is 1.
    return isNegative() ? -r : r;
}

}  // namespace barcodes::postal
