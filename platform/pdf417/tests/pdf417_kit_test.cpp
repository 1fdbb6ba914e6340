// The PDF417 kit against an independent reader (zxing-cpp's ZXingReader) for
// PDF417, and against the structure rules of the symbology for MicroPDF417
// and the TLC39 pair, which no reader here reads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "barcode_test_support/picture_readers.h"
#include "platform/pdf417/pdf417_compaction.h"
#include "platform/pdf417/pdf417_error_correction.h"
#include "platform/pdf417/pdf417_kit.h"
#include "platform/pdf417/pdf417_tables.h"

using namespace platform::pdf417;
using Image = barcode_test_support::Modules;
using barcode_test_support::WriteModulesPng;
using barcode_test_support::ZxingBytes;

namespace {

// Encodes strings with the kit, unpacks the resulting bitmap into a grid of modules with the top
// row first, and checks that grid. PDF417 pictures and the linear part of TLC39 go to an outside
// reader, which must return the original bytes. MicroPDF417 rows are cut into patterns instead,
// turned back into codewords through an inverted character table, and tested as a polynomial that
// must vanish at the generator's roots. The table and error correction tests check the data and
// arithmetic on which that decoding rests.
struct Rendered {
    int ok = 0;
    Dimensions dims;
    Image image;
};

// When Encode refuses the data, the image stays empty and only ok and dims are filled in, so a
// test must check ok before it touches a row of the image.
Rendered Render(Kit& kit, const std::string& data) {
    Rendered out;
    auto symbol = kit.CreateSymbol(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    out.ok = kit.Encode(*symbol, data.size());
    out.dims = kit.GetDimensions(*symbol);
    if (!out.ok) return out;
    std::vector<std::uint8_t> buffer(kit.BitmapSize(*symbol));
    EXPECT_TRUE(kit.RenderBitmap(*symbol, buffer.data(), buffer.size()));
    const BitmapHeader header = Kit::ReadHeader(buffer.data());
    // Bitmap rows hold one bit per pixel and are padded to four bytes: a width of 103 takes 4
    // groups of 32 bits, hence 16 bytes.
    const size_t stride = static_cast<size_t>((header.width + 31) / 32) * 4;
    const std::uint8_t* bits = buffer.data() + sizeof(BitmapHeader) + kColourTableBytes;
    out.image.assign(static_cast<size_t>(header.height), std::vector<bool>(static_cast<size_t>(header.width)));
    // The bitmap stores its bottom row first, so y is flipped to put the top row at index 0. The
    // leftmost pixel is the high bit of its byte: x = 10 is read from byte 1 with mask 0x20.
    for (int y = 0; y < header.height; ++y)
        for (int x = 0; x < header.width; ++x)
            out.image[header.height - 1 - y][x] = (bits[stride * y + x / 8] & (0x80 >> (x % 8))) != 0;
    return out;
}

// Steps of 7 modulo 10 give 3, 0, 7, 4, 1, 8, 5, 2, 9, 6 and then repeat, so ten digits in a row
// hold each digit once.
std::string Digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + (i * 7 + 3) % 10));
    return s;
}

std::string AllBytes() {
    std::string s;
    for (int i = 1; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
}

// Value of a polynomial (highest coefficient first) at x, mod 929.
int Evaluate(const std::vector<int>& coefficients, int x) {
    long value = 0;
    // Horner's rule: {1, 2, 3} at x = 3 goes 1, 5, 18. Reducing at each step keeps the product
    // below 929 * 929 for x under 929, which fits even a 32-bit long.
    for (int c : coefficients) value = (value * x + c) % kFieldSize;
    return static_cast<int>(value);
}

// Inverse of the symbol character table for one cluster: pattern -> codeword.
std::map<std::uint32_t, int> Decoder(int cluster) {
    std::map<std::uint32_t, int> m;
    // The inversion needs distinct patterns within a cluster, as a later codeword would replace an
    // earlier one; the table test below checks for duplicates.
    for (int cw = 0; cw < 929; ++cw) m[SymbolCharacterPattern(cluster, cw)] = cw;
    return m;
}

// The leftmost module becomes the highest bit, the same order in which WidthsToPattern builds its
// patterns, so the two can be compared directly. The row must hold at least from + count modules.
std::uint32_t Bits(const std::vector<bool>& row, int from, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 1) | (row[from + i] ? 1u : 0u);
    return v;
}

}  // namespace

TEST(Pdf417Tables, EverySymbolCharacterIsAValidPatternOfItsCluster) {
    for (int cluster = 0; cluster < 3; ++cluster) {
        std::map<std::uint32_t, int> seen;
        for (int cw = 0; cw < 929; ++cw) {
            int modules = 0;
            const std::uint32_t p = WidthsToPattern(kSymbolCharacterWidths[cluster][cw], &modules);
            ASSERT_EQ(modules, 17);
            // Four bars and four spaces of 1..6 modules; the cluster number
            // (b1 - b2 + b3 - b4 + 9) mod 9 names the cluster.
            std::vector<int> widths;
            // Digits come off the low end, so each goes in at the front; widths[0] is then the
            // first bar and the even indices are the bars.
            for (std::uint32_t w = kSymbolCharacterWidths[cluster][cw]; w; w /= 10) widths.insert(widths.begin(), w % 10);
            ASSERT_EQ(widths.size(), 8u);
            for (int w : widths) ASSERT_TRUE(w >= 1 && w <= 6);
            // Adding 9 is enough to avoid a negative remainder: the four spaces take at least 4 of
            // the 17 modules and b1 + b3 at least 2, which leaves at most 11 for b2 + b4 and a
            // difference of -9 or more.
            EXPECT_EQ((widths[0] - widths[2] + widths[4] - widths[6] + 9) % 9, cluster * 3) << cw;
            EXPECT_TRUE(seen.emplace(p, cw).second) << "duplicate pattern " << cw;
        }
    }
}

TEST(Pdf417ErrorCorrection, CheckCodewordsMakeTheGeneratorRootsZeros) {
    // A codeword sequence with its check codewords is a multiple of the
    // generator, so it vanishes at every root 3^1 .. 3^k.
    const std::vector<int> data = {5, 453, 178, 121, 239, 900, 12, 928, 0, 17};
    for (int level = 0; level <= 8; ++level) {
        const int k = CheckCodewordsForLevel(level);
        std::vector<int> all = data;
        const std::vector<int> check = CheckCodewords(data, k);
        ASSERT_EQ(static_cast<int>(check.size()), k);
        // The check codewords follow the data highest power first, the order Evaluate expects.
        all.insert(all.end(), check.begin(), check.end());
        // Check codewords are the negated remainder: all(x) = d(x) x^k + c(x)
        // must vanish at the roots.
        int root = 1;
        for (int j = 1; j <= k; ++j) {
            // Powers of 3 are kept reduced: the sixth root is 729, and the seventh is 2187 mod 929
            // = 329.
            root = root * 3 % kFieldSize;
            ASSERT_EQ(Evaluate(all, root), 0) << "level " << level << " root " << j;
        }
    }
}

// The coefficients run from the constant term upwards, the reverse of Evaluate's order, and the
// leading 1 is left out. The -12 is held as 917, its value mod 929.
TEST(Pdf417ErrorCorrection, LevelZeroGeneratorIsTheProductOfItsTwoRoots) {
    // (x - 3)(x - 9) = x^2 - 12x + 27
    EXPECT_EQ(GeneratorCoefficients(2), (std::vector<int>{27, 929 - 12}));
}

// Zero columns or rows leave that side of the shape to the kit. The name also becomes the test's
// suffix, so it must be unique and made of letters, digits and underscores.
struct ReadCase {
    const char* name;
    std::string data;
    int level;
    int columns;
    int rows;
    bool truncated;
};

class Pdf417ReadBack : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Pdf417ReadBack, ZxingReadsTheSameBytes) {
    const ReadCase& c = GetParam();
    Kit kit;
    kit.SetErrorCorrectionLevel(c.level);
    if (c.columns || c.rows) kit.SetRowsColumns(c.columns, c.rows);
    kit.SetForm(c.truncated ? kFormTruncated : kFormPdf417);
    const Rendered r = Render(kit, c.data);
    ASSERT_EQ(r.ok, 1);
    if (c.columns) {
        EXPECT_EQ(r.dims.columns, c.columns);
    }
    if (c.rows) {
        EXPECT_EQ(r.dims.rows, c.rows);
    }
    // Beside the data columns, a full row has 17 modules of start pattern, 17 for each of two
    // indicators and 18 of stop pattern, 69 in all. A truncated row keeps the start and left
    // indicator and ends in one module, which makes 35.
    EXPECT_EQ(r.dims.widthModules, 17 * r.dims.columns + (c.truncated ? 35 : 69));
    EXPECT_EQ(r.dims.heightModules, 3 * r.dims.rows);
    const auto png = WriteModulesPng(r.image, c.name, 2, 20);
    EXPECT_EQ(ZxingBytes(png, "PDF417"), c.data);
}

// The literal with \xa3 is split because a hex escape would otherwise take in the digits 12 after
// it. The six-byte case passes its length explicitly. In the standard's numeric compaction 44
// digits take 15 codewords, so 2600 digits need 887; with latch, length and 8 check codewords that
// is 897, or 30 rows of 30, close under the limit of 928.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Pdf417ReadBack,
    ::testing::Values(ReadCase{"text", "Hello, PDF417 world", 2, 0, 0, false},
                      ReadCase{"mixed_submodes", "ab,CD;ef 12 gh!~{x}\r\n\tEND", 3, 0, 0, false},
                      ReadCase{"digits_44_and_more", Digits(100), 4, 0, 0, false},
                      ReadCase{"digits_short", "12345678901", 1, 0, 0, false},
                      ReadCase{"all_bytes", AllBytes(), 5, 0, 0, false},
                      ReadCase{"bytes_multiple_of_six", std::string("\x80\x81\x82\x83\x84\x85", 6), 0, 0, 0, false},
                      ReadCase{"byte_shift_in_text", "Price: \xa3" "12 each, lower case after \xe9t\xe9", 2, 0, 0, false},
                      ReadCase{"level_0", "A", 0, 0, 0, false}, ReadCase{"level_8", "Security level eight", 8, 0, 0, false},
                      ReadCase{"fixed_columns", "Fixed five columns of data", 2, 5, 0, false},
                      ReadCase{"fixed_rows", "Fixed twenty rows", 2, 0, 20, false},
                      ReadCase{"fixed_shape", "Four by twelve", 1, 4, 12, false},
                      ReadCase{"truncated", "Truncated symbol 12345", 2, 0, 0, true},
                      ReadCase{"truncated_fixed", "Truncated, three columns", 3, 3, 0, true},
                      ReadCase{"near_capacity", Digits(2600), 2, 30, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The results of the setters are not looked at, so a case passes whether the setter or Encode
// finds the fault, as long as Encode returns 0 and no bitmap size is offered. In the case of 1200
// letters, text compaction packs two to a codeword, and some 600 codewords plus the 512 check
// codewords of level 8 exceed 928.
TEST(Pdf417Kit, RefusesWhatCannotMakeASymbol) {
    struct Case {
        const char* name;
        int level, columns, rows, form, mode, value;
        std::string data;
    } cases[] = {
        {"level 9", 9, 0, 0, kFormPdf417, 0, 0, "x"},
        {"shape too small", 2, 1, 3, kFormPdf417, 0, 0, "more than a few codewords of data"},
        {"too many rows", 2, 1, 91, kFormPdf417, 0, 0, "x"},
        {"more than 928 codewords", 8, 0, 0, kFormPdf417, 0, 0, std::string(1200, 'a')},
        {"micro mode 5", 2, 0, 0, kFormPdf417, 5, 0, "x"},
        {"mode codeword outside 903..912", 2, 0, 0, kFormMicro + 33 * 256, 4, 900, "x"},
        {"micro size 34", 2, 0, 0, kFormMicro + 34 * 256, 0, 0, "x"},
        {"data beyond the micro size", 2, 0, 0, kFormMicro + 0 * 256, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"unknown form", 2, 0, 0, 2, 0, 0, "x"},
    };
    for (const auto& c : cases) {
        Kit kit;
        kit.SetErrorCorrectionLevel(c.level);
        kit.SetRowsColumns(c.columns, c.rows);
        kit.SetForm(c.form);
        kit.SetMicroMode(c.mode, c.value);
        auto symbol = kit.CreateSymbol(reinterpret_cast<const std::uint8_t*>(c.data.data()), c.data.size());
        EXPECT_EQ(kit.Encode(*symbol, c.data.size()), 0) << c.name;
        EXPECT_EQ(kit.BitmapSize(*symbol), 0u) << c.name;
    }
}

TEST(Pdf417Kit, AspectRatioChoosesTheShape) {
    const std::string data(300, 'x');
    int previousColumns = 0;
    for (const char* ratio : {"1:1", "3:1", "10:1"}) {
        Kit kit;
        kit.SetAspectRatio(ratio);
        const Rendered r = Render(kit, data);
        ASSERT_EQ(r.ok, 1);
        // The comparison is strict, so each ratio must add at least one column to the one before;
        // the starting value 0 lets the first pass with any shape.
        EXPECT_GT(r.dims.columns, previousColumns) << ratio;  // wider as the ratio grows
        previousColumns = r.dims.columns;
    }
}

TEST(Pdf417Kit, ReaderInitialisationLeadsTheData) {
    Kit kit;
    kit.SetAlternativeEncoding(true);
    // With two columns, row 0 holds the length descriptor and the first data codeword. With one
    // column the latter would move to row 1 and its cluster.
    kit.SetRowsColumns(2, 0);
    const Rendered r = Render(kit, "INIT");
    ASSERT_EQ(r.ok, 1);
    // Read the first data codeword back from row 0 (cluster 0), after the
    // start pattern, left row indicator and length descriptor.
    const auto decode = Decoder(0);
    const auto& row = r.image.front();
    EXPECT_EQ(decode.at(Bits(row, 17 + 17 + 17, 17)), kReaderInitialisation);
}

TEST(Pdf417Kit, OrientationTurnsTheBitmapCounterClockwise) {
    const std::string data = "Quarter turns";
    Kit upright;
    const Rendered base = Render(upright, data);
    ASSERT_EQ(base.ok, 1);
    const int h = static_cast<int>(base.image.size()), w = static_cast<int>(base.image.front().size());
    for (int turns = 1; turns < 4; ++turns) {
        Kit kit;
        // The low half of the first argument is the pixel size of a module; it stays at 1 so that
        // the pixels of both pictures match one to one.
        kit.SetBitmapWriter(300 * 65536 + 1, turns * 256);
        const Rendered r = Render(kit, data);
        ASSERT_EQ(r.ok, 1);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Where (x, y) of the upright symbol lands after the turns.
                int nx = x, ny = y, cw = w, ch = h;
                // One turn takes (x, y) in a picture of width cw to (y, cw - 1 - x): at width 100
                // the top right corner (99, 0) lands at (0, 0). Width and height change places
                // after each turn, so the next one needs them swapped.
                for (int t = 0; t < turns; ++t) {
                    const int tx = ny, ty = cw - 1 - nx;
                    nx = tx;
                    ny = ty;
                    std::swap(cw, ch);
                }
                ASSERT_EQ(r.image[ny][nx], base.image[y][x]) << turns << " at " << x << "," << y;
            }
        }
    }
}

TEST(Pdf417Kit, ModuleSizeScalesEveryModule) {
    Kit kit;
    kit.SetBitmapWriter(600 * 65536 + 4, 0);
    const Rendered r = Render(kit, "Four pixels a module");
    ASSERT_EQ(r.ok, 1);
    // The dimensions stay in modules here, while the image is in pixels.
    EXPECT_EQ(static_cast<int>(r.image.front().size()), 4 * r.dims.widthModules);
    EXPECT_EQ(static_cast<int>(r.image.size()), 4 * r.dims.heightModules);
    EXPECT_EQ(ZxingBytes(WriteModulesPng(r.image, "scaled", 1, 20), "PDF417"), "Four pixels a module");
}

// MicroPDF417: no reader here reads it, so each row is taken apart: the row
// address patterns must follow the standard's sequence, the codewords must be
// symbol characters of the row's cluster, and all codewords together must
// carry valid check codewords.
class MicroStructure : public ::testing::TestWithParam<int> {};

TEST_P(MicroStructure, RowsFollowTheSizeTableAndCheckCodewordsHold) {
    const int index = GetParam();
    const MicroSize& size = MicroSizeAt(index);
    Kit kit;
    kit.SetForm(index * 256 + kFormMicro);
    // Two codewords hold this text, so it fits even the smallest size, which has 11 codewords less
    // 7 check codewords, leaving 4.
    const Rendered r = Render(kit, "A1");
    ASSERT_EQ(r.ok, 1) << index;
    EXPECT_EQ(r.dims.columns, size.columns);
    EXPECT_EQ(r.dims.rows, size.rows);
    const int width = 10 + 17 * size.columns + (size.columns >= 3 ? 10 : 0) + 10 + 1;
    EXPECT_EQ(r.dims.widthModules, width);
    EXPECT_EQ(r.dims.heightModules, 2 * size.rows);
    ASSERT_EQ(static_cast<int>(r.image.size()), 2 * size.rows);

    std::vector<int> codewords;
    for (int row = 0; row < size.rows; ++row) {
        const auto& line = r.image[row * 2];
        EXPECT_EQ(line, r.image[row * 2 + 1]) << "rows are two modules high";
        // The wrap is written out with plain numbers instead of the builder's constants: counting
        // from 49, row 4 gives 52 % 52 + 1 = 1.
        const auto address = [row](int first) { return (first - 1 + row) % 52 + 1; };
        int x = 0;
        EXPECT_EQ(Bits(line, x, 10), SideRowAddressPattern(address(size.leftAddress))) << "row " << row;
        x += 10;
        const auto decode = Decoder((size.firstCluster + row) % 3);
        for (int c = 0; c < size.columns; ++c) {
            if ((size.columns == 3 && c == 1) || (size.columns == 4 && c == 2)) {
                EXPECT_EQ(Bits(line, x, 10), CentreRowAddressPattern(address(size.centreAddress))) << "row " << row;
                x += 10;
            }
            const auto found = decode.find(Bits(line, x, 17));
            // A fatal check, since the iterator is dereferenced next and must not be the end.
            ASSERT_NE(found, decode.end()) << "row " << row << " column " << c;
            // Collected row by row from the left, which is the order of the polynomial's
            // coefficients; the root check below depends on it.
            codewords.push_back(found->second);
            x += 17;
        }
        EXPECT_EQ(Bits(line, x, 10), SideRowAddressPattern(address(size.rightAddress))) << "row " << row;
        EXPECT_TRUE(line[x + 10]) << "stop bar";
    }
    // Text "A1": alpha 'A' (0), latch mixed (28), '1' (1), pad (29) -> 0*30+28, 1*30+29.
    EXPECT_EQ(codewords[0], 28);
    EXPECT_EQ(codewords[1], 59);
    int root = 1;
    for (int j = 1; j <= size.errorCorrectionCodewords; ++j) {
        root = root * 3 % kFieldSize;
        EXPECT_EQ(Evaluate(codewords, root), 0) << "check codewords, root " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(EverySize, MicroStructure, ::testing::Range(0, kMicroSizeCount));

TEST(MicroModes, ModesChangeTheLeadingCodewords) {
    // Expected values worked out by hand: numeric compaction puts a 1 before the digits, so "12"
    // becomes 112, below 900 and thus one codeword. In text, "AB" is 0 * 30 + 1 = 1.
    struct Case {
        int mode, value;
        bool readerInit;
        std::string data;
        std::vector<int> leading;
    } cases[] = {
        {0, 0, false, "1234", {1 * 30 + 2, 3 * 30 + 4}},  // text: latch mixed then digits... checked below
        {2, 0, false, "AB", {kLatchByte, 'A', 'B'}},
        {3, 0, false, "12", {kLatchNumeric, 112}},
        {4, 903, false, "AB", {903, 1}},
        {0, 1, true, "AB", {kReaderInitialisation, 1}},
    };
    // Mode 0 "1234" in text: ml(28) 1 2 3 4 pad -> 28*30+1, 2*30+3, 4*30+29.
    cases[0].leading = {28 * 30 + 1, 2 * 30 + 3, 4 * 30 + 29};
    for (const auto& c : cases) {
        Kit kit;
        kit.SetForm(33 * 256 + kFormMicro);
        kit.SetMicroMode(c.mode, c.value);
        kit.SetAlternativeEncoding(c.readerInit);
        const Rendered r = Render(kit, c.data);
        ASSERT_EQ(r.ok, 1) << c.mode;
        const auto& line = r.image.front();
        const auto decode = Decoder(MicroSizeAt(33).firstCluster);
        std::vector<int> first;
        int x = 10;
        // Only the first row is read, so at most four codewords can be compared. The third starts
        // at 10 + 34 + 10 = 54, past the centre pattern.
        for (size_t i = 0; i < c.leading.size() && i < 4; ++i) {
            if (i == 2) x += 10;  // centre pattern of a 4-column symbol
            first.push_back(decode.at(Bits(line, x, 17)));
            x += 17;
        }
        EXPECT_EQ(first, c.leading) << "mode " << c.mode;
    }
}

TEST(Tlc39, LinearPartHoldsTheSixCharactersAndReads) {
    Kit kit;
    kit.SetForm(23 * 256 + kFormMicro);
    kit.SetBitmapWriter(300 * 65536 + 2, 0);
    kit.SetLinkedLinear("3:1", 300);  // 300 * 100 / 300 = 100 modules high
    const Rendered r = Render(kit, "123456|SERIAL1");
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.dims.heightModules, 200);  // pixels: 100 modules of 2 pixels
    // Crop the linear part: everything left of the ten-module gap.
    const int microWidth = 2 * (10 + 17 * 4 + 10 + 10 + 1);
    // For this form widthModules counts pixels, so the micro part and the gap are taken off at two
    // pixels a module: 472 - 198 - 20 = 254.
    const int linearWidth = r.dims.widthModules - microWidth - 20;
    Image linear(r.image.size(), std::vector<bool>(static_cast<size_t>(linearWidth)));
    for (size_t y = 0; y < r.image.size(); ++y)
        std::copy(r.image[y].begin(), r.image[y].begin() + linearWidth, linear[y].begin());
    EXPECT_EQ(ZxingBytes(WriteModulesPng(linear, "tlc39_linear", 1, 20), "Code39"), "123456");
    // Narrow 2 pixels, wide 6: 8 characters of 3 wide + 6 narrow, 7 gaps.
    EXPECT_EQ(linearWidth, 8 * (3 * 6 + 6 * 2) + 7 * 2);
}

// The first string has no separator, the second has five characters before it, and the third has
// six but ends them with a letter.
TEST(Tlc39, RefusesDataWithoutSeparatorOrShortLinearPart) {
    for (const std::string data : {"123456SERIAL", "12345|X", "12345a|X"}) {
        Kit kit;
        kit.SetForm(23 * 256 + kFormMicro);
        kit.SetLinkedLinear("2:1", 100);
        const Rendered r = Render(kit, data);
        EXPECT_EQ(r.ok, 0) << data;
    }
}
