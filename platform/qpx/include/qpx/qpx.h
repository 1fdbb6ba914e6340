#pragma once
// QPX, the printer's raster language: every command is ESC and a letter,
// then its operands; counts of two bytes are little-endian. The label
// model's print data, the live printer link and the sample job maker write
// it, the job handler reads it, and the one-bit bitmaps of the barcode kits
// lay their rows out as its rows are laid: dots most significant bit first,
// a set bit printed.
//
//   std::string job;
//   qpx::AppendCommand(job, qpx::kCutMode);
//   job += {qpx::kCutAfterEveryLabel, 0};
//   for (const std::vector<std::uint8_t>& row : rows) qpx::AppendRawRow(job, row.data(), row.size());
//   qpx::AppendCommand(job, qpx::kEndLabel);
//   qpx::AppendCommand(job, qpx::kEndJob);
#include <cstddef>
#include <cstdint>
#include <string>

namespace qpx {

constexpr char kEscape = 27;

// The command letters and their operands.
constexpr char kCutMode = 'M';         // 2 bytes: where to cut (below), then 0
constexpr char kSkipRawRows = 'C';     // 1 byte: 1 passes raw rows over, anything else prints them
constexpr char kLeftOffset = 'X';      // 1 byte: bytes of 8 blank dots before every row
constexpr char kRawRow = 'G';          // 1 byte count, then the row's bytes
constexpr char kLongRawRow = 'g';      // 2 bytes count, then the row's bytes
constexpr char kRunRow = 'H';          // 1 byte count, then run bytes
constexpr char kLongRunRow = 'h';      // 2 bytes count, then run bytes
constexpr char kBlankRows = 'Y';       // 1 byte count
constexpr char kManyBlankRows = 'Z';   // 2 bytes count
constexpr char kEndLabel = 'E';
constexpr char kEndJob = 'D';
// The sender stopped the job (a person cancelled it): it ends with what was
// stored so far, as a stopped job and not as data cut off.
constexpr char kStopJob = 'A';
constexpr char kQueryParameters = 'I';  // answered with the parameter block

// The first byte of the cut mode.
constexpr char kCutAfterLastLabel = 0;
constexpr char kCutAfterEveryLabel = 1;
constexpr char kNoCut = 2;

// A run byte: (b AND 127) + 1 dots, set when bit 7 is 1.
constexpr int kLongestRun = 128;
constexpr std::uint8_t kSetRun = 0x80;

// The largest count of a two-byte operand.
constexpr std::size_t kMostCount = 0xFFFF;

// The printer's answer to the parameter query.
constexpr std::size_t kParameterBlockSize = 207;

// Appends ESC and the command's letter.
void AppendCommand(std::string& out, char command);
// Appends a two-byte count.
void AppendCount(std::string& out, std::uint16_t count);
// Appends the row as ESC "g": its length, then its bytes. A row longer than
// kMostCount bytes is cut there.
void AppendRawRow(std::string& out, const std::uint8_t* row, std::size_t bytes);

// Sets the dots [first, first + count) of a row.
void SetDots(std::uint8_t* row, std::size_t first, std::size_t count);

}  // namespace qpx
