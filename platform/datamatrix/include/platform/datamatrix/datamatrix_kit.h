#pragma once
// The Data Matrix encoder kit (ECC 200, ISO/IEC 16022): the operations the
// barcode library calls; the sizes of the symbols come from Debian's
// libdmtx. Every call returns one of the kit's result codes:
//   0     success;
//   1022  the data does not fit (the size asked for, or any size), or there is none;
//   1024  the rows and columns asked for are not an ECC 200 symbol size;
//   1     anything else, among it every call of the ECC 000-140 encoder,
//         which this kit does not offer.
// The largest symbol is 132 x 132: data that needs 144 x 144 gets 1022 and
// a request for that size 1024.
// Use: CheckInput, Start, Prepare, then one encode; Release frees the work
// areas (the destructor does too).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::datamatrix {

constexpr int kOk = 0;
constexpr int kDataTooLong = 1022;
constexpr int kNoSuchSize = 1024;
constexpr int kOther = 1;

// A symbol: rows x columns modules, row by row from the top, each row
// starting a new bit (bit 7 of a byte first); 1 is a dark module.
struct Symbol {
    int rows = 0;
    int columns = 0;
    std::vector<std::uint8_t> bits;  // ceil(rows * columns / 8) bytes, the modules one after another
    bool Module(int row, int column) const {
        const int i = row * columns + column;
        return ((bits[static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1) != 0;
    }
};

class Kit {
public:
    Kit() = default;
    ~Kit() { Release(); }
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // The data must be there (not null); its bytes may be any of 0..255.
    int CheckInput(const std::uint8_t* data, std::size_t length) const;
    // Creates the encoder work area.
    int Start();
    // Sets the options every symbol uses (the encodations chosen by the
    // standard's look-ahead, no margin, one pixel per module).
    int Prepare();
    // ECC 200 with `rows` x `columns` modules, or the smallest square
    // symbol that holds the data when both are 0 (with only one given, the
    // first size with that many rows or columns).
    int EncodeEcc200(const std::uint8_t* data, std::size_t length, int rows, int columns, Symbol& out);
    // ECC 000 to 140: not offered; returns kOther.
    int EncodeEcc000To140(int format, int errorCorrection, int rows, int columns, int option,
                          const std::uint8_t* data, std::size_t length, Symbol& out);
    void Release();

private:
    bool started_ = false;
    bool prepared_ = false;
};

// The ECC 200 symbol sizes (rows, columns), squares first, then rectangles.
struct SymbolSize {
    int rows;
    int columns;
};
const std::vector<SymbolSize>& Ecc200Sizes();

}  // namespace platform::datamatrix
