#pragma once
// High-level encodation of the PDF417 family: bytes to data codewords with
// text, byte and numeric compaction (the mode latches 900, 901/924, 902 and
// the byte shift 913). The symbol length descriptor, padding and check
// codewords are added by the symbol builders.
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::pdf417 {

enum class Compaction {
    Automatic,  // numeric runs of 13+ digits, text runs of 5+ characters, bytes otherwise
    Text,       // every text character in text compaction, other bytes by byte compaction
    Byte,       // everything in one byte compaction run
    Numeric,    // every run of 2+ digits in numeric compaction, the rest automatic
};

constexpr int kLatchText = 900;
constexpr int kLatchByte = 901;
constexpr int kLatchNumeric = 902;
constexpr int kShiftByte = 913;
constexpr int kLatchByteSix = 924;
constexpr int kReaderInitialisation = 921;

// True for the characters text compaction holds: printable ASCII, CR, LF, HT.
bool IsTextCharacter(std::uint8_t c);

// The data codewords of `data`. Compaction starts as a decoder does: in text
// compaction, alpha sub-mode.
std::vector<int> CompactData(std::string_view data, Compaction compaction = Compaction::Automatic);

// The building blocks, appending to `out`. Text compaction has four
// sub-modes (0 alpha, 1 lower, 2 mixed, 3 punctuation); `subMode` is the one
// the decoder is in before the text (ignored and taken as alpha when
// `inText` is false, since the latch 900 returns to alpha) and receives the
// one it is in afterwards, so that text after a byte shift continues right.
void AppendText(std::string_view text, bool inText, int& subMode, std::vector<int>& out);
void AppendBytes(std::string_view bytes, std::vector<int>& out);
void AppendNumeric(std::string_view digits, std::vector<int>& out);

}  // namespace platform::pdf417
