#pragma once
// The parts of the Aztec Code encoder that the Aztec Mesa encoder shares:
// the mode planner, the bit stream, codeword packing with bit stuffing, the
// size rule and the check words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace barcodes::aztec {

constexpr int kPlanBudgetBits = 20000;
constexpr int kMaxPlanLength = 2044;

// The cheapest encoding found: a plan text of run counts and mode letters
// (U L M P D latches, B binary shift, u / p one-character shifts) and its
// cost in bits. ok is false when the data is too long to plan.
struct Plan {
    bool ok = false;
    std::string text;
    int cost = 0;
};
Plan plan_aztec_modes(std::string_view data);

// A string of bits, written and read most significant bit first, 64 to a
// word.
class BitStream {
public:
    // Appends the `bits` (at most 32) low bits of `value`.
    void Put(std::uint32_t value, int bits);
    std::size_t size() const { return size_; }
    // The `count` (at most 32) bits from `at` on as a number; those past the
    // end read as 1.
    std::uint32_t Read(std::size_t at, int count) const;

private:
    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
};

// The bits of the data written by the plan.
BitStream BuildBitStream(std::string_view data, const std::string& plan);

// Packs bits into words of `wordSize` bits with bit stuffing: a word whose
// first wordSize - 1 bits are all 0 gets a final 1, all 1 a final 0, and the
// pushed-out bit starts the next word; the last word is filled with 1 bits.
std::vector<int> PackCodewords(const BitStream& bits, int wordSize);

// The data codewords of `data` by the plan: its bit stream packed into
// words of `wordSize` bits.
std::vector<int> build_aztec_stream(std::string_view data, const std::string& plan, int wordSize);

// The symbol size in bits a plan of `cost` bits asks for: floor((c + 18) / 0.77).
int RequiredBits(int cost);

// Codeword size of a symbol with `layers` layers: 6, 8, 10 or 12 bits.
int WordSizeForLayers(int layers);

// Check words for `data` of `wordSize` bits (4 for the mode message).
std::vector<int> aztec_reed_solomon(const std::vector<int>& data, int checkCount, int wordSize);

}  // namespace barcodes::aztec
