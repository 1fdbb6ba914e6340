#pragma once
// The PDF417 and MicroPDF417 encoder kit: the operations the barcode library
// calls to turn options and data into a symbol and a one-bit bitmap.
//
// Use: reset the options, set what differs from the defaults, create a symbol
// from the data, encode it, read its dimensions, then render its bitmap.
//
// Options and their defaults (after ResetOptions):
//   error-correction level 2; automatic size with aspect ratio 3:1; form 0
//   (plain PDF417); micro mode 0 with value 0; no alternative encoding; no
//   bitmap writer (1 pixel per module, orientation 0); no linked linear part.
//
// Forms (SetForm): 0 PDF417, 1 truncated PDF417 (no right row indicator, a
// one-module stop bar); index * 256 + 4 a MicroPDF417 symbol of the size
// `index` (0..33, in the order of the standard's size table, 1 x 11 first,
// 4 x 44 last). The size is used as given: data that does not fit it is
// refused. Error-correction level, rows, columns and aspect ratio apply to
// PDF417 only.
//
// Micro modes (SetMicroMode), for both forms:
//   0  automatic compaction (the value is not read);
//   1  text compaction for every text character, bytes for the rest;
//   2  byte compaction for all the data;
//   3  numeric compaction for every run of two or more digits;
//   4  automatic compaction after the mode codeword `value`, which must be
//      one of 903..912 (the MicroPDF417 code 128 emulation codewords);
//      any other value is refused when the symbol is encoded.
//   Other modes are refused when the symbol is encoded.
// Alternative encoding (SetAlternativeEncoding): the symbol begins with the
// reader initialisation codeword 921 (after the length descriptor of PDF417).
//
// Aspect ratio: "N:1" asks for a symbol N times as wide as high (in modules,
// rows counted 3 modules high); the columns (1..30) whose symbol comes
// closest are chosen, the fewer columns on a tie.
//
// Shape: with both columns and rows set the symbol has exactly that shape;
// with only columns (rows 0) the rows follow from the data; with only rows
// the columns follow; data that does not fit is refused.
//
// Linked linear part (SetLinkedLinear, MicroPDF417 forms only): the symbol
// becomes a TLC39 pair: a Code 39 symbol of the first six data bytes (with
// its "*" start and stop characters, no check character) on the left, ten
// modules of space, and on the right the MicroPDF417 symbol of the data after
// the "|" separator, top-aligned. The ratio text is "2:1", "2.5:1", "3:1" or
// "W:1" (wide to narrow, 2.0 to 3.0); the bar height is given in units of
// resolution / 100 modules (the height in dots the bars would have with a
// module of 1/100 inch), read with the resolution of the bitmap writer.
//
// Bitmap writer (SetBitmapWriter): resolution * 65536 + module size in
// pixels (1..40), and the orientation 0, 256, 512 or 768 for 0 to 3 quarter
// turns counter-clockwise. PDF417 rows are 3 modules high, MicroPDF417 rows
// 2 modules.
//
// Bitmap (RenderBitmap): a 40-byte header (BitmapHeader), a colour table of
// two 4-byte entries (0: white 0x00ffffff, 1: black 0), then the rows of 1 bit
// per pixel (bit 7 of a byte is the leftmost pixel, 1 = bar), each row padded
// to 4 bytes, the bottom row first (positive height).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf417/pdf417_symbol.h"

namespace platform::pdf417 {

constexpr int kFormPdf417 = 0;
constexpr int kFormTruncated = 1;
constexpr int kFormMicro = 4;

#pragma pack(push, 1)
struct BitmapHeader {
    std::uint32_t headerSize = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 1;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t pixelsPerMetreX = 0;
    std::int32_t pixelsPerMetreY = 0;
    std::uint32_t coloursUsed = 2;
    std::uint32_t coloursImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BitmapHeader) == 40);
constexpr std::size_t kColourTableBytes = 8;

struct Dimensions {
    int columns = 0;       // first shape count: data columns
    int rows = 0;          // second shape count: rows
    int widthModules = 0;  // symbol width in modules (TLC39: in pixels)
    int heightModules = 0; // symbol height in modules (TLC39: in pixels)
};

// A symbol: its data, and after a successful encode its layout and image.
class Symbol {
public:
    explicit Symbol(std::string data) : data_(std::move(data)) {}
    const std::string& Data() const { return data_; }
    bool Encoded() const { return encoded_; }

private:
    friend class Kit;
    std::string data_;
    bool encoded_ = false;
    Dimensions dimensions_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    // The turned image, one bit a pixel as the bitmap holds it (rows padded
    // to 4 bytes), the top row first.
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> bits_;
};

class Kit {
public:
    Kit() = default;

    void ResetOptions();
    void SetErrorCorrectionLevel(int level);
    void SetRowsColumns(int columns, int rows);
    void SetAutomaticSize();
    void SetForm(int code);
    // "N:1"; text that does not read as a positive ratio is ignored.
    void SetAspectRatio(std::string_view text);
    void SetMicroMode(int mode, int value);
    int MicroMode() const { return microMode_; }
    int MicroModeValue() const { return microValue_; }
    void SetAlternativeEncoding(bool on) { alternative_ = on; }
    void SetBitmapWriter(int resolutionAndModule, int orientation);
    void SetLinkedLinear(std::string_view ratioText, int barHeight);

    // A symbol holding `length` bytes of `data`; null for null data.
    std::unique_ptr<Symbol> CreateSymbol(const std::uint8_t* data, std::size_t length) const;
    // Encodes the first `length` bytes of the symbol's data: 1 on success,
    // 0 when the data or the options cannot make a symbol.
    int Encode(Symbol& symbol, std::size_t length) const;
    // Shape counts and size; all 0 before a successful encode.
    Dimensions GetDimensions(const Symbol& symbol) const { return symbol.dimensions_; }

    // Bytes the bitmap of the encoded symbol needs (0 before encoding).
    std::size_t BitmapSize(const Symbol& symbol) const;
    // Writes header, colour table and bits; false when `size` is too small
    // or the symbol is not encoded.
    bool RenderBitmap(const Symbol& symbol, std::uint8_t* buffer, std::size_t size) const;
    // The header at the start of a rendered bitmap.
    static BitmapHeader ReadHeader(const std::uint8_t* buffer);

private:
    bool EncodePdf417(Symbol& symbol, const std::vector<int>& data) const;
    bool EncodeMicro(Symbol& symbol, const std::vector<int>& data, ModuleRows& rows) const;
    bool EncodeLinked(Symbol& symbol, std::string_view data) const;
    bool DataCodewords(std::string_view data, std::vector<int>& out) const;
    void SetModulePixels(Symbol& symbol, const ModuleRows& rows) const;

    int level_ = 2;
    int columns_ = 0;
    int rows_ = 0;
    double aspect_ = 3.0;
    int form_ = kFormPdf417;
    int microSize_ = 0;
    int microMode_ = 0;
    int microValue_ = 0;
    bool alternative_ = false;
    int resolution_ = 0;
    int modulePixels_ = 1;
    int orientation_ = 0;
    bool linked_ = false;
    double linearRatio_ = 2.0;
    int linearBarHeight_ = 0;
};

}  // namespace platform::pdf417
