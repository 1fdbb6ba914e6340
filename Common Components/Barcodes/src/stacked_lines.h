#pragma once
// What Code 16K and Code 49 share: every line of a stacked symbol is 81
// modules, written one line at a time, and the rows are parted by the same
// separator bars. The Put functions append to the line that PutLine is
// writing; TakeLine hands it over.
#include <cstdint>

namespace barcodes::stacked {

constexpr int kLineModules = 81;
constexpr int kQuietModules = 10;

// Top and bottom separators: 81 bar modules.
void PutFullSeparator();
// Between two rows: 10 space modules, 70 bar modules, 1 space module.
void PutInnerSeparator();
// Appends a run of `count` modules, all bars or all spaces.
void PutRun(bool bar, int count);
// Appends the `count` (at most 16) lowest bits of `bits`, highest first, a
// set bit a bar.
void PutBits(unsigned bits, int count);
// Appends elements given as width digits ("3211"), alternating from a bar
// when `barFirst`, else from a space.
void PutWidths(const char* widths, bool barFirst);

// Moves the line PutLine wrote into `words`, its first module in the top bit
// of the first word and the bits past its last module 0 (the rows of a
// ModuleMatrix), and starts an empty line.
void TakeLine(std::uint64_t (&words)[2]);

// Writes line `line` of a symbol of `rows` rows, in place of the line
// before it: line 0 and line 2 * rows the full separators, odd lines the rows
// (through `putRow` with the row index), the even lines between them inner
// separators. Returns 0, -1 after the last line, or 3 when there is no such
// line.
int PutLine(int line, int rows, void (*putRow)(int row));

}  // namespace barcodes::stacked
