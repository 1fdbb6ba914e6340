// A growable bit string, most significant bit first, for the GS1 data
// encodation shared by GS1 DataBar Expanded and the composite components.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace barcodes::gs1 {

class BitString {
public:
    void append(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) bits_.push_back(static_cast<uint8_t>((value >> i) & 1));
    }
    void set(size_t pos, bool bit) { bits_[pos] = bit; }
    bool at(size_t pos) const { return bits_[pos] != 0; }
    size_t size() const { return bits_.size(); }
    void truncate(size_t n) {
        if (n < bits_.size()) bits_.resize(n);
    }
    // Value of `count` bits from `pos` (missing bits read as 0).
    uint32_t value(size_t pos, int count) const {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) v = (v << 1) | (pos + i < bits_.size() ? bits_[pos + i] : 0);
        return v;
    }
    std::string text() const {
        std::string s;
        for (uint8_t b : bits_) s.push_back(b ? '1' : '0');
        return s;
    }

private:
    std::vector<uint8_t> bits_;
};

}  // namespace barcodes::gs1
