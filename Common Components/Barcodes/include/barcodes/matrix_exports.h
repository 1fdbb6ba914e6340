#pragma once
// The plain exports of the two-dimensional encoders, under their undecorated
// names. Each takes the library lock for its call.
#include <cstdint>

extern "C" {

// Size in bytes of the matrix buffer the Aztec and Aztec Mesa adapters pass:
// 151 rows of up to 151 bytes. Aztec needs at most 2 * 151 * 19 bytes of it.
constexpr std::int32_t kAztecMatrixBufferBytes = 151 * 151;

// Encodes `data` (NUL-terminated UTF-16, every unit 0..255) as an Aztec Code
// symbol. On success the buffer holds rows * ceil(columns / 8) bytes of the
// matrix (top row first, leftmost module in the most significant bit of a
// row's first byte, 1 = dark) followed by as many zero bytes, and *rows and
// *columns hold the symbol side. Data that cannot be encoded (empty, too
// long, a unit above 255) leaves both counts 0. resolutionX and resolutionY
// are not read. Always returns 0.
std::int32_t Aztec(const char16_t* data, std::uint8_t* matrix, std::int32_t resolutionX, std::int32_t resolutionY,
                   std::int32_t* rows, std::int32_t* columns, std::int32_t readerInit);

// Encodes an Aztec Mesa symbol: the linear text as the linear symbol of
// `linearType` (3 EAN-13, 5 Code 39, 7 Interleaved 2 of 5, 8 Code 128,
// 12 Code 93, 32 Interleaved 2 of 5 with bearer rows) under or between bands
// of two-row Aztec layers holding `aztecData`. Both texts are NUL-terminated
// 8-bit strings and may be null. The matrix has the layout of Aztec's and
// never exceeds kAztecMatrixBufferBytes. Results: 0 success, 1 cannot be
// encoded (also negative or too many separator rows, a symbol that does not
// fit the buffer), 2 no memory, 3 success but a two-sided symbol of fewer
// than 9 rows, 4 linear text longer than 48 characters.
std::int32_t AztecMesa(const char* aztecData, const char* linearText, std::uint8_t* matrix,
                       std::int32_t resolutionX, std::int32_t resolutionY, std::int32_t* rows,
                       std::int32_t* columns, std::int32_t twoSided, std::int32_t separatorRows,
                       std::int32_t linearType, std::int32_t readerInit);

// Encodes a MaxiCode message (mode 2 or 3 structured carrier message, see
// maxicode_encoder.cpp for the layout) into a 33 x 30 grid of bytes (0 light,
// 2 dark, 3 no module). 0 on success, 1 when the data does not fit a layout
// or the symbol (the grid is then untouched).
std::int32_t MaxiCode(const char16_t* data, std::uint8_t* grid);

// Fills twelve integers with the device geometry of MaxiCode's hexagon grid
// for a printer resolution: [0] height, [1] width (rounded up to 16),
// [2] column pitch, [3] hexagon height, [4] row pitch, [5] odd-row offset,
// [6..11] zero. Returns the horizontal resolution.
std::int32_t SetupMetrics(std::int32_t* metrics, std::int32_t resolutionX, std::int32_t resolutionY);

}  // extern "C"
