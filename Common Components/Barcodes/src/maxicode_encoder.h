#pragma once
// The steps of the MaxiCode encoder, shown to the tests; the plain exports
// MaxiCode and SetupMetrics are declared in barcodes/matrix_exports.h.
#include <cstdint>
#include <string>
#include <vector>

namespace barcodes::maxicode {

// A structured carrier message taken apart.
struct Message {
    int mode = 0;            // 2 numeric postal code, 3 alphanumeric
    std::string postalCode;  // mode 2: the nine characters; mode 3: six
    long postalValue = 0;    // mode 2: decimal reading up to the first non-digit
    int postalLength = 0;    // mode 2: 9
    int country = 0;
    int serviceClass = 0;
    std::string text;        // the secondary message
};

// Reads the layout; false when the text fits neither mode or the country
// does not suit the mode.
bool parse_maxicode_data(const std::string& input, Message& message);

// The 144 codewords: primary data 0..9, primary check 10..19, secondary
// data 20..103 and check 104..143 (even and odd halves interleaved), and,
// unless `grid` is null, the grid of them. False when the message needs
// more than 84 secondary codewords.
bool encode_maxicode(const Message& message, std::vector<int>& codewords, std::uint8_t* grid);

// The 990-byte grid (0 light, 2 dark, 3 no module) of the codewords.
void place_maxicode_modules(const std::vector<int>& codewords, std::uint8_t* grid);

}  // namespace barcodes::maxicode
