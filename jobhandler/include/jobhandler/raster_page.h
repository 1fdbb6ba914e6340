#pragma once
// The in-memory records of a converted page: its layers of one-bit rows
// (each laid out as a one-bit BMP file, top row first) and its post-print
// operations. A page has one holder at a time and is freed once written.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>


struct RgbColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

inline constexpr std::size_t kBmpHeaderSize = 62;  // file header, info header, two colours

// Bytes per BMP row for a width in dots: rows are padded to 32-bit words.
constexpr std::uint32_t BmpStride(std::uint32_t width) { return ((width + 31) / 32) * 4; }

// Leaves the bytes a vector grows by unset: a bitmap writes each row whole
// once, and zeroing it first would write every page twice.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

class RasterBitmap {
public:
    // height 0 grows with the rows added; a non-zero height is filled up
    // with blank rows when the layer is finished.
    RasterBitmap(std::uint32_t width, std::int32_t height, RgbColour colour0 = {255, 255, 255});

    std::uint32_t Width() const { return width_; }
    std::uint32_t Stride() const { return stride_; }
    std::uint32_t Rows() const { return rows_; }

    // Adds one row: its first stride bytes, or the row and zero bytes up to
    // the stride when it is shorter.
    void AddRow(const std::uint8_t* row, std::size_t length);
    void AddBlankRows(std::uint32_t count);
    // Adds one zeroed row and returns it, for filling in place.
    std::uint8_t* AddRowInPlace() {
        std::uint8_t* row = Extend(1);
        std::memset(row, 0, stride_);
        return row;
    }
    // Adds one row left unset and returns it: the caller writes all of its
    // stride bytes.
    std::uint8_t* AddUnsetRow() { return Extend(1); }
    // Adds a copy of the last row (a zeroed row when there is none).
    void AddCopyOfLastRow() {
        std::uint8_t* row = Extend(1);
        if (rows_ > 1) std::memcpy(row, row - stride_, stride_);
        else std::memset(row, 0, stride_);
    }
    // Adds `count` copies of the last row (zeroed rows when there is none).
    void AddCopiesOfLastRow(std::uint32_t count);
    // Makes room for the rows without moving the bitmap again.
    void Reserve(std::uint32_t rows);
    void PadToHeight();

    // The whole BMP file: headers with the final file size and height.
    std::span<const std::uint8_t> FileBytes();
    const std::uint8_t* Pixels() const { return bytes_.data() + kBmpHeaderSize; }

private:
    // Adds rows left unset and returns the first.
    std::uint8_t* Extend(std::uint32_t rows) {
        const std::size_t count = std::size_t{stride_} * rows;
        if (bytes_.size() - used_ < count) MakeRoom(used_ + count);
        std::uint8_t* at = bytes_.data() + used_;
        used_ += count;
        rows_ += rows;
        return at;
    }
    // Grows the room to at least `bytes`, moving only the bytes in use.
    void MakeRoom(std::size_t bytes);

    std::uint32_t width_;
    std::uint32_t stride_;
    std::int32_t height_;
    std::uint32_t rows_ = 0;
    // The BMP file in its first used_ bytes; the room after them is unset.
    std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>> bytes_;
    std::size_t used_ = kBmpHeaderSize;
};

struct RasterLayer {
    RasterLayer(std::uint32_t width, std::int32_t height, RgbColour layerColour)
        : colour(layerColour), bitmap(width, height) {}

    // Finishing pads a bitmap made with a fixed height; it happens once.
    void Finish();

    RgbColour colour;
    bool overprint = false;
    bool finished = false;
    RasterBitmap bitmap;
};

// Post-print operation codes and the member each gives in a page file.
enum PostPrintOperation : int { kOperationCut = 0, kOperationSeparator = 1, kOperationWrap = 2 };

struct PrintPage {
    std::vector<std::shared_ptr<RasterLayer>> layers;
    std::vector<int> postPrintOperations;
    std::string printFileName;
    std::string labelCatalog;
    std::uint32_t pageNumber = 0;
    bool endOfJob = false;
    std::uint32_t pageWidth = 0;
};

// A layer bitmap as a page file carries it: base64 of one LZ4 block of the
// BMP bytes, or base64 of the plain bytes when compression gave nothing.
struct EncodedBitmap {
    std::string base64;
    bool compressed = false;
};

EncodedBitmap EncodeBitmap(std::span<const std::uint8_t> bmpFile);

