// Aztec Mesa: the linear part cropped from the matrix and read by zxing-cpp,
// the result codes as a table, and the layers (which no reader here reads)
// against their structure: row count, outer and reference columns, the
// mode message with its check words, and check codewords that hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/aztec_encoder.h"
#include "../src/aztec_mesa.h"
#include "../src/matrix_reed_solomon.h"
#include "barcodes/matrix_exports.h"
#include "matrix_symbol_reader.h"

namespace {

// Builds symbols through Encode and checks them module by module, with m indexed by row from the
// top, then by column. Positions are counted up from the last row, because a one-sided symbol
// without bearer rows ends in its five bar rows and each layer adds a pair of rows above them.
// Where column roles matter, a test rebuilds the linear part with BuildLinear, whose symbology
// letter must match the type number given to Encode.
struct Mesa {
    int result = -1;
    int rows = 0;
    int columns = 0;
    matrix_reader::Modules m;
};

Mesa Encode(const char* aztec, const std::string& linear, int type, int twoSided = 0, int separators = 0,
            int readerInit = 0) {
    Mesa out;
    std::vector<std::uint8_t> buffer(kAztecMatrixBufferBytes, 0);
    out.result = AztecMesa(aztec, linear.c_str(), buffer.data(), 300, 300, &out.rows, &out.columns, twoSided,
                           separators, type, readerInit);
    // Results 1 and 4 leave the row count at 0 and m stays empty, so a test must assert the result
    // before it indexes m.
    if (out.rows > 0) out.m = matrix_reader::FromPackedRows(buffer.data(), out.rows, out.columns);
    return out;
}

// The bar rows (from `top`, five of them) with a quiet zone, read by zxing.
std::string ReadLinear(const Mesa& s, int top, const std::string& format, const std::string& name) {
    matrix_reader::Modules bars(s.m.begin() + top, s.m.begin() + top + 5);
    // Taller bars for the reader: repeat the rows.
    matrix_reader::Modules tall;
    for (int k = 0; k < 8; ++k) tall.insert(tall.end(), bars.begin(), bars.end());
    return matrix_reader::ZxingBytes(matrix_reader::WritePng(tall, name, 3, 12), format);
}

}  // namespace

// EAN-13 pads 12345 with zeros on the left to twelve digits and adds the check digit: 5*3 + 4 +
// 3*3 + 2 + 1*3 = 33, and 40 - 33 = 7. Interleaved 2 of 5 codes digits in pairs, so seven digits
// gain a leading zero.
TEST(AztecMesa, LinearPartReadsBack) {
    struct Case {
        const char* name;
        int type;
        std::string text, format, expected;
    } cases[] = {
        {"ean13", 3, "12345", "EAN-13", "0000000123457"},
        {"code128", 8, "ABC123", "Code128", "ABC123"},
        {"code128_digits", 8, "1234567890", "Code128", "1234567890"},
        {"code128_mixed_sets", 8, "ab\tCD1234ef", "Code128", "ab\tCD1234ef"},
        {"code39", 5, "MESA-39", "Code39", "MESA-39"},
        {"code93", 12, "Mesa 93!", "Code93", "Mesa 93!"},
        {"itf", 7, "12345678", "ITF", "12345678"},
        {"itf_bearer", 32, "1234567", "ITF", "01234567"},
    };
    for (const auto& c : cases) {
        const Mesa s = Encode("HELLO", c.text, c.type);
        ASSERT_EQ(s.result, 0) << c.name;
        // One-sided: the bars are the bottom five rows (above the bearer row of type 32).
        const int bottom = c.type == 32 ? s.rows - 1 : s.rows;
        EXPECT_EQ(ReadLinear(s, bottom - 5, c.format, c.name), c.expected) << c.name;
    }
}

TEST(AztecMesa, ResultCodes) {
    const std::string tooLong(4000, '\x80');
    struct Case {
        const char* name;
        const char* aztec;
        std::string linear;
        int type, twoSided, separators;
        int result;
    } cases[] = {
        {"fine", "DATA", "12345", 3, 0, 0, 0},
        {"linear text of 49 characters", "DATA", std::string(49, '1'), 8, 0, 0, 4},
        {"linear text of 48 characters", "DATA", std::string(48, '1'), 8, 0, 0, 0},
        {"type not in the table", "DATA", "12345", 4, 0, 0, 1},
        {"two digits of Interleaved 2 of 5", "DATA", "12", 7, 0, 0, 1},
        {"letters in EAN-13", "DATA", "12A45", 3, 0, 0, 1},
        {"13 digits for EAN-13", "DATA", "1234567890123", 3, 0, 0, 1},
        {"lower case in Code 39", "DATA", "abc", 5, 0, 0, 1},
        {"negative separator rows", "DATA", "12345", 3, 0, -1, 1},
        {"too many separator rows", "DATA", "12345", 3, 0, 1000, 1},
        {"two-sided, one layer, 7 rows", "A", "12345", 3, 1, 0, 3},
        {"two-sided, one layer, 9 rows", "A", "12345", 3, 1, 2, 0},
        {"Aztec data too long for 32 layers", tooLong.c_str(), "12345", 3, 0, 0, 1},
        {"three digits of Interleaved 2 of 5 are padded", "DATA", "123", 7, 0, 0, 0},
        {"linear part only", nullptr, "12345", 3, 0, 0, 0},
    };
    // In the two-sided cases with one layer, five bar rows and two layer rows make 7, which gives
    // 3; two separator rows lift it to 9, which gives 0.
    for (const auto& c : cases) {
        const Mesa s = Encode(c.aztec, c.linear, c.type, c.twoSided, c.separators);
        EXPECT_EQ(s.result, c.result) << c.name;
        if (c.result != 0 && c.result != 3) {
            EXPECT_EQ(s.rows, 0) << c.name;
            EXPECT_EQ(s.columns, 0) << c.name;
        }
    }
    std::string big(8000, 'A');
    // Upper-case letters take five bits each, so 8000 of them make 40000 bits, while the mode
    // message can count no more than 512 data words.
    EXPECT_EQ(Encode(big.c_str(), "12345", 3).result, 1);
    EXPECT_EQ(barcodes::mesa::Ean13Number("12345"), "0000000123457");
}

TEST(AztecMesa, RowCountsFollowTheLayout) {
    const Mesa plain = Encode("HELLO", "12345678", 7);
    ASSERT_EQ(plain.result, 0);
    const Mesa bearer = Encode("HELLO", "12345678", 32);
    ASSERT_EQ(bearer.result, 0);
    EXPECT_EQ(bearer.rows, plain.rows + 2);  // the two bearer rows
    // Eight digits are four pairs of 14 modules, 56, and 10 more columns make 66.
    EXPECT_EQ(plain.columns, 14 * 4 + 10);
    const Mesa separated = Encode("HELLO", "12345678", 7, 0, 3);
    EXPECT_EQ(separated.rows, plain.rows + 3);
    // Two-sided with two layers or more counts the separators twice.
    const std::string longer(200, 'X');
    const Mesa one = Encode(longer.c_str(), "12345678", 7, 0, 2);
    const Mesa two = Encode(longer.c_str(), "12345678", 7, 2, 2);
    ASSERT_EQ(one.result, 0);
    ASSERT_EQ(two.result, 0);
    // Five bar rows and one block of two separator rows come off, and the rest is two rows per
    // layer; the two-sided symbol loses two such blocks, 4 rows.
    const int layersOne = (one.rows - 5 - 2) / 2;
    const int layersTwo = (two.rows - 5 - 4) / 2;
    EXPECT_EQ(layersTwo % 2, 0) << "option 2 makes the layer count even";
    EXPECT_GE(layersTwo, layersOne);
}

// Reads the layers of a one-sided symbol back: mode message and codewords.
TEST(AztecMesa, LayersCarryModeMessageAndValidCheckWords) {
    for (int readerInit = 0; readerInit < 2; ++readerInit) {
        const char* text = "Aztec Mesa layers, 12345.";
        const Mesa s = Encode(text, "MESA", 5, 0, 0, readerInit);
        ASSERT_EQ(s.result, 0);
        barcodes::mesa::LinearLayout linear;
        ASSERT_TRUE(barcodes::mesa::BuildLinear('3', "MESA", linear));
        const int w = s.columns;
        ASSERT_EQ(w, linear.width);
        const int layers = (s.rows - 5) / 2;
        // -1 marks a column that is no reference; 0 or 1 is a reference column's own bit.
        std::vector<int> flag(static_cast<size_t>(w), -1);
        for (const auto& [col, f] : linear.references) flag[col] = f;
        // Row of layer l (from the bars upwards): lower = rows - 6 - 2l.
        const auto lowerRow = [&](int l) { return s.rows - 6 - 2 * l; };
        for (int l = 0; l < layers; ++l) {
            EXPECT_TRUE(s.m[lowerRow(l)][0] && s.m[lowerRow(l) - 1][0] && s.m[lowerRow(l)][w - 1]);
            // A reference column has one dark module in each layer, in the upper row for 1 and in
            // the lower row for 0.
            for (const auto& [col, f] : linear.references) {
                EXPECT_EQ(s.m[lowerRow(l) - 1][col], f == 1) << "layer " << l << " column " << col;
                EXPECT_EQ(s.m[lowerRow(l)][col], f == 0) << "layer " << l << " column " << col;
            }
        }
        // Mode message columns of layer 0.
        std::vector<int> interior;
        for (int c = 1; c < w - 1; ++c)
            if (flag[c] < 0) interior.push_back(c);
        const int e = static_cast<int>(interior.size()) - 1;
        std::vector<bool> isMode(static_cast<size_t>(w), false);
        std::vector<int> words(10, 0);
        // Twenty columns are spread evenly over the interior, first and last included, rounded to
        // the nearest: with e = 50, v = 1 gives 2.63 and so index 3, and v = 19 gives 50. Each
        // column holds two bits, the upper row being the higher, and two columns fill one 4-bit
        // word.
        for (int v = 0; v < 20; ++v) {
            const int c = interior[static_cast<size_t>(static_cast<int>(e * v / 19.0 + 0.5))];
            isMode[c] = true;
            const int two = (s.m[lowerRow(0) - 1][c] ? 2 : 0) | (s.m[lowerRow(0)][c] ? 1 : 0);
            words[v / 2] = (words[v / 2] << 2) | two;
        }
        const std::vector<int> modeData(words.begin(), words.begin() + 4);
        EXPECT_EQ(barcodes::aztec::aztec_reed_solomon(modeData, 6, 4),
                  std::vector<int>(words.begin() + 4, words.end()));
        // From the top: five bits of layers less one, a two-sided bit, the reader bit and nine
        // bits of data words less one. Three layers, readerInit 1 and 20 data words give 4096 +
        // 512 + 19 = 4627.
        const int value = (words[0] << 12) | (words[1] << 8) | (words[2] << 4) | words[3];
        EXPECT_EQ((value >> 11) + 1, layers);
        EXPECT_EQ((value >> 10) & 1, 0) << "one-sided";
        EXPECT_EQ((value >> 9) & 1, readerInit);
        const int dataWords = (value & 0x1ff) + 1;
        // Collect the data bits in placement order and rebuild the codewords.
        std::vector<bool> bits;
        for (int l = 0; l < layers; ++l) {
            for (int k = 0; k < w; ++k) {
                const int c = l % 2 == 0 ? k : w - 1 - k;
                // The mode columns are taken out of layer 0 only; in later layers the same columns
                // carry data.
                if (c == 0 || c == w - 1 || flag[c] >= 0 || (l == 0 && isMode[c])) continue;
                // Lower row first here, the reverse of the mode message.
                bits.push_back(s.m[lowerRow(l)][c]);
                bits.push_back(s.m[lowerRow(l) - 1][c]);
            }
        }
        const int capacity = static_cast<int>(bits.size());
        // The word size has to match the encoder's choice, or the bits regroup wrongly. The limits
        // keep the word count within the 2^n - 1 words of n bits that Reed-Solomon allows: 382 / 6
        // = 63, 2046 / 8 = 255, 10234 / 10 = 1023.
        const int wordSize = capacity <= 382 ? 6 : capacity <= 2046 ? 8 : capacity <= 10234 ? 10 : 12;
        const int total = capacity / wordSize;
        std::vector<int> reversed;
        for (int i = 0; i < total; ++i) {
            int word = 0;
            // The stream is laid down from its end: the first bit read is the lowest bit of the
            // last codeword, so 1,1,0,0,0,0 reads as 3, and the list is reversed afterwards. Bits
            // beyond total * wordSize go unused.
            for (int b = 0; b < wordSize; ++b) word |= (bits[static_cast<size_t>(i * wordSize + b)] ? 1 : 0) << b;
            reversed.push_back(word);
        }
        const std::vector<int> codewords(reversed.rbegin(), reversed.rend());
        const std::vector<int> data(codewords.begin(), codewords.begin() + dataWords);
        EXPECT_EQ(barcodes::aztec::aztec_reed_solomon(data, total - dataWords, wordSize),
                  std::vector<int>(codewords.begin() + dataWords, codewords.end()));
        // The data words are the packed stream of the plan.
        const auto plan = barcodes::aztec::plan_aztec_modes(text);
        EXPECT_EQ(data, barcodes::aztec::PackCodewords(barcodes::aztec::BuildBitStream(text, plan.text), wordSize));
    }
}

TEST(AztecMesa, TwoSidedPutsOddLayersBelow) {
    const std::string data(300, 'Q');
    const Mesa s = Encode(data.c_str(), "12345678", 7, 2, 1);
    ASSERT_EQ(s.result, 0);
    const int layers = (s.rows - 5 - 2) / 2;
    // The count above takes off two separator rows, which holds from two layers on.
    ASSERT_GE(layers, 2);
    // The bottom row belongs to a layer: its outer columns are dark; the
    // rows right above the lower layers are a separator row.
    EXPECT_TRUE(s.m[s.rows - 1][0]);
    EXPECT_TRUE(s.m[s.rows - 1][s.columns - 1]);
    const int below = layers / 2;
    barcodes::mesa::LinearLayout linear;
    ASSERT_TRUE(barcodes::mesa::BuildLinear('I', "12345678", linear));
    // With four layers, two lie below and fill the last four rows, so the separator is row rows -
    // 5 and the bars end at rows - 6.
    const int separatorRow = s.rows - 1 - 2 * below;
    EXPECT_EQ(s.m[separatorRow], linear.separator);
    EXPECT_EQ(s.m[separatorRow - 1], linear.bars);
}
