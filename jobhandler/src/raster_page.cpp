/*
 * Builds a one-bit-per-dot BMP file in memory, row by row, and packs a finished file as Base64
 * text, LZ4-compressed when that works. The constructor writes the header except for the fields
 * that depend on the content; rows are then appended behind it in bytes_, whose size runs ahead of
 * used_, the end of the real content. PadToHeight brings the page up to its declared height, and
 * FileBytes completes the header and returns a view for EncodeBitmap.
 */
#include "jobhandler/raster_page.h"

#include <lz4.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "jobhandler/base64.h"

namespace {

// BMP fields are little-endian; storing byte by byte works on any host and at unaligned offsets
// such as 10.
void Put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

constexpr std::uint32_t kDotsPerMetre = 3780;  // 96 dpi, the usual BMP default

}  // namespace

RasterBitmap::RasterBitmap(std::uint32_t width, std::int32_t height, RgbColour colour0)
    : width_(width), stride_(BmpStride(width)), height_(height), bytes_(kBmpHeaderSize, 0) {
    std::uint8_t* h = bytes_.data();
    h[0] = 'B';
    h[1] = 'M';
    Put32(h + 10, kBmpHeaderSize);
    Put32(h + 14, 40);
    Put32(h + 18, width);
    Put16(h + 26, 1);
    Put16(h + 28, 1);
    Put32(h + 38, kDotsPerMetre);
    Put32(h + 42, kDotsPerMetre);
    // Palette entries are blue, green, red, then a reserved byte left at zero.
    h[54] = colour0.blue;
    h[55] = colour0.green;
    h[56] = colour0.red;
    // Colour 1 stays black: 00 00 00 00.
}

// The count is of all rows from the header on, not of rows still to come.
void RasterBitmap::Reserve(std::uint32_t rows) {
    const std::size_t bytes = kBmpHeaderSize + std::size_t{stride_} * rows;
    if (bytes > bytes_.size()) MakeRoom(bytes);
}

void RasterBitmap::MakeRoom(std::size_t bytes) {
    // Cutting back to used_ first means a reallocation carries over the content only, not the
    // spare room.
    bytes_.resize(used_);
    bytes_.reserve(std::max(bytes, 2 * bytes_.capacity()));
    bytes_.resize(bytes_.capacity());
}

void RasterBitmap::AddRow(const std::uint8_t* row, std::size_t length) {
    const std::size_t taken = std::min<std::size_t>(length, stride_);
    std::uint8_t* at = Extend(1);
    // memcpy must not be given a null pointer even for zero bytes, so an empty row skips it.
    if (taken > 0) std::memcpy(at, row, taken);
    std::memset(at + taken, 0, stride_ - taken);  // zero bytes up to the stride
}

void RasterBitmap::AddCopiesOfLastRow(std::uint32_t count) {
    if (count == 0) return;
    if (rows_ == 0) {
        AddBlankRows(count);
        return;
    }
    // The copies double with each pass: a long stretch of like rows takes a
    // few long copies rather than one short copy per row.
    std::uint8_t* const last = Extend(count) - stride_;
    const std::size_t wanted = std::size_t{stride_} * (std::size_t{count} + 1);
    // With count 5 the target is six strides: `have` goes 1, 2, 4, then 6, the last pass copying
    // only two. As n never exceeds `have`, source and destination do not overlap.
    for (std::size_t have = stride_; have < wanted;) {
        const std::size_t n = std::min(have, wanted - have);
        std::memcpy(last + have, last, n);
        have += n;
    }
}

void RasterBitmap::AddBlankRows(std::uint32_t count) {
    std::memset(Extend(count), 0, std::size_t{stride_} * count);
}

void RasterBitmap::PadToHeight() {
    // A negative height marks a top-down bitmap. It is negated in 64 bits because the lowest
    // 32-bit value has no positive counterpart.
    const std::uint32_t wanted = height_ < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(height_))
                                             : static_cast<std::uint32_t>(height_);
    if (rows_ < wanted) AddBlankRows(wanted - rows_);
}

std::span<const std::uint8_t> RasterBitmap::FileBytes() {
    // An undeclared height becomes the row count, negative for top-down order. It is then kept, so
    // call this after the last row; the returned view also ends with the next reallocation.
    if (height_ == 0) height_ = -static_cast<std::int32_t>(std::min<std::uint32_t>(rows_, std::numeric_limits<std::int32_t>::max()));
    Put32(bytes_.data() + 2, static_cast<std::uint32_t>(used_));
    Put32(bytes_.data() + 22, static_cast<std::uint32_t>(height_));
    return {bytes_.data(), used_};
}

void RasterLayer::Finish() {
    if (finished) return;
    bitmap.PadToHeight();
    finished = true;
}

EncodedBitmap EncodeBitmap(std::span<const std::uint8_t> bmpFile) {
    EncodedBitmap encoded;
    // The limit also keeps the size within int for the cast below.
    if (bmpFile.size() <= static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) {
        const int inputSize = static_cast<int>(bmpFile.size());
        // The block is written, never read before: left uninitialised, as
        // zeroing a page-sized buffer would cost about as much as the
        // compression of a mostly blank label.
        const int bound = LZ4_compressBound(inputSize);
        std::unique_ptr<char[]> block(new char[static_cast<std::size_t>(bound)]);
        const int written = LZ4_compress_default(reinterpret_cast<const char*>(bmpFile.data()), block.get(),
                                                 inputSize, bound);
        if (written > 0) {
            encoded.base64 = Base64Encode(reinterpret_cast<const std::uint8_t*>(block.get()),
                                          static_cast<std::size_t>(written));
            // A raw LZ4 block does not carry its unpacked size, so whoever unpacks it must know
            // that from elsewhere.
            encoded.compressed = true;
            return encoded;
        }
    }
    encoded.base64 = Base64Encode(bmpFile.data(), bmpFile.size());
    return encoded;
}

