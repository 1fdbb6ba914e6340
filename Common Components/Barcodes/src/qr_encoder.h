#pragma once
// The QR Code encoder, models 1 and 2. It keeps its model selector and its
// matrix in process-wide work areas (callers hold the library lock).
#include <cstdint>
#include <string_view>
#include <vector>

namespace barcodes::qr {

constexpr int kMatrixRowBytes = 23;
constexpr int kMaxSide = 177;

// Results of encode_qr besides the side.
constexpr int kErrTooLong = -1;         // does not fit the largest version of the model at the level
constexpr int kErrTooManySegments = -2; // more than 200 segments
constexpr int kErrNotAByte = -3;        // a unit above 255 (or data beyond the 1027-byte buffer)
constexpr int kErrModel = -4;           // model selector above 1

// 0 Model 1, 1 Model 2; kept until changed.
void SetModelSelector(int selector);
int ModelSelector();

// Encodes "L," / "M," / "Q," / "H," followed by the data (NUL-terminated
// UTF-16). Returns the side in modules (21..177) with the matrix in the
// work area, or a negative result above.
int encode_qr(const char16_t* text);

// The matrix of the last successful call: row r, column c is bit (c mod 8),
// least significant first, of byte 23 * r + c / 8; 1 is dark.
const std::uint8_t* MatrixBuffer();
bool ModuleAt(int row, int column);

// --- parts shown to the tests ---
enum class Mode { Numeric, Alphanumeric, Byte, Kanji };
struct Segment {
    Mode mode;
    int start;   // byte position in the data
    int length;  // characters (bytes for Byte, byte pairs for Kanji)
};
// Splits data into segments for the count indicators of `range` (0 versions
// 1-9, 1 versions 10-26, 2 versions 27-40).
std::vector<Segment> split_qr_segments(std::string_view data, int range);

// The number of data codewords of a version and level (0 L, 1 M, 2 Q, 3 H)
// for a model (1 or 2), and the total codewords.
int DataCodewords(int model, int version, int level);
int TotalCodewords(int model, int version);

// The number of codeword places the Model 1 block layout finds in a symbol
// of `version` (the blocks that carry the fixed extension bytes not counted).
int Model1CodewordPlaces(int version);

}  // namespace barcodes::qr
