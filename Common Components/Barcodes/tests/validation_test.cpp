// The error numbers of a measuring or drawing call and their order: the
// last failing field check decides, then the id, the text length, the data
// length, the encoder and empty data; the anchor is checked when drawing.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "barcode_test_support.h"
#include "barcodes/barcode_record.h"

namespace barcodes::testing {
namespace {

// Runs the barcode interface with bad, extreme or missing input and checks the number that the
// size call and the draw call return. A table of single cases changes one valid Code 39 symbol and
// fixes which error wins when several apply. A second table puts sizes and positions at the limits
// of int for many symbologies. In both, a symbol becomes a handle through Create, the handle is
// measured and drawn on an in-memory image, and after an error the image must still be white. The
// last tests cover null contexts, dead handles and the fields a created record holds.
struct ErrorCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    std::function<void(Symbol&)> change;
    std::u16string data;
    // Empty means no text of its own: the test then passes a null pointer, not an empty string.
    std::u16string text;
    // 0 stands for success, which the two calls report differently: the size call with a positive
    // number, the draw call with 0 itself.
    int expected;
};

// The base of the table's cases. The row "Valid" measures and draws it unchanged with result 0, so
// an error in another row comes from that row's change, data or text.
Symbol Code39() {
    Symbol s;
    s.id = 5;
    return s;
}

// One string serves both length checks: as text it gives -3, as data -2. "A" is a character Code
// 39 can encode, so the length alone is refused. It must stay above the table, because objects at
// namespace scope are built from top to bottom and the rows copy it.
const std::u16string k101(101, u'A');

// Rows with one bad field fix its number; rows with several fix the order of the checks.
// "ThreeFieldsLastWins" breaks the font style (-15), the text position (-12) and the add-on digits
// (-14) and expects -14: a later failing check overwrites the number of an earlier one.
// "EncoderRefusalReplacesRotation" has a bad rotation (-11) and data the encoder refuses, and
// expects -9. Reordering the checks in the library therefore breaks the rows with several errors
// while those with a single one still pass.
const ErrorCase kErrorCases[] = {
    {"Valid", [](Symbol&) {}, u"ABC", u"", 0},
    {"FontStyle", [](Symbol& s) { s.fontStyle = 4; }, u"ABC", u"", -15},
    {"TextPosition", [](Symbol& s) { s.textPosition = 9; }, u"ABC", u"", -12},
    {"AddOnDigits", [](Symbol& s) { s.addOnDigits = 3; }, u"ABC", u"", -14},
    {"Ratio100", [](Symbol& s) { s.ratio = 100; }, u"ABC", u"", -13},
    {"Ratio1600", [](Symbol& s) { s.ratio = 1600; }, u"ABC", u"", -13},
    {"Ratio311", [](Symbol& s) { s.ratio = 311; }, u"ABC", u"", -13},
    {"Ratio301IsValid", [](Symbol& s) { s.ratio = 301; }, u"ABC", u"", 0},
    {"Ratio205IsValid", [](Symbol& s) { s.ratio = 205; }, u"ABC", u"", 0},
    {"Rotation", [](Symbol& s) { s.rotation = 5; }, u"ABC", u"", -11},
    {"NegativeRotation", [](Symbol& s) { s.rotation = -1; }, u"ABC", u"", -11},
    {"CheckOption", [](Symbol& s) { s.checkOption = 3; }, u"ABC", u"", -7},
    {"RotationThenCheckOption", [](Symbol& s) { s.rotation = 5; s.checkOption = 3; }, u"ABC", u"", -7},
    {"FontStyleThenRotation", [](Symbol& s) { s.fontStyle = 9; s.rotation = 4; }, u"ABC", u"", -11},
    {"ThreeFieldsLastWins", [](Symbol& s) { s.fontStyle = 4; s.textPosition = 7; s.addOnDigits = 1; }, u"ABC", u"",
     -14},
    {"IdZero", [](Symbol& s) { s.id = 0; }, u"ABC", u"", -1},
    {"IdNegative", [](Symbol& s) { s.id = -5; }, u"ABC", u"", -1},
    {"IdWithoutEncoder", [](Symbol& s) { s.id = 40; }, u"ABC", u"", -1},
    {"IdAbove86", [](Symbol& s) { s.id = 87; }, u"ABC", u"", -1},
    {"IdReplacesFieldErrors", [](Symbol& s) { s.id = 33; s.rotation = 7; }, u"ABC", u"", -1},
    {"TextTooLong", [](Symbol&) {}, u"ABC", k101, -3},
    {"DataTooLong", [](Symbol&) {}, k101, u"", -2},
    {"DataAndTextTooLong", [](Symbol&) {}, k101, k101 + u"B", -2},
    {"LengthReplacesFieldErrors", [](Symbol& s) { s.fontStyle = 7; }, k101, u"", -2},
    {"EncoderRefusal", [](Symbol&) {}, u"A*B", u"", -9},
    {"EncoderRefusalReplacesRotation", [](Symbol& s) { s.rotation = 5; }, u"A*B", u"", -9},
    {"AcceptableDataKeepsRotation", [](Symbol& s) { s.rotation = 5; }, u"AB", u"", -11},
    {"EmptyData", [](Symbol&) {}, u"", u"", -16},
    {"EmptyDataIsLast", [](Symbol& s) { s.rotation = 5; }, u"", u"", -16},
    // The work area's module buffer holds 3200 modules; Full ASCII doubles
    // lower-case letters and would pass its end.
    {"FullAsciiBeyondTheModuleBuffer", [](Symbol& s) { s.id = 6; }, std::u16string(100, u'a'), u"", -2},
    {"FullAsciiRefusesNonAscii", [](Symbol& s) { s.id = 6; }, u"caf\u00e9", u"", -9},
    // An invalid add-on count reads as none while the data is prepared.
    {"UpcAddOnInvalid", [](Symbol& s) { s.id = 1; s.addOnDigits = 4; }, u"036000291452", u"", -14},
    {"UpcNotDigits", [](Symbol& s) { s.id = 1; }, u"03600A291452", u"", -9},
    {"UpcENotSuppressible", [](Symbol& s) { s.id = 2; }, u"12345678901", u"", -9},
    {"CodabarLetterInside", [](Symbol& s) { s.id = 9; }, u"a1234a", u"", -9},
    {"MsiNotDigits", [](Symbol& s) { s.id = 11; }, u"12A", u"", -9},
    {"MsiMod11OfTen", [](Symbol& s) { s.id = 11; s.checkOption = 2; }, u"6", u"", -9},
    {"ItfNotDigits", [](Symbol& s) { s.id = 7; }, u"12 34", u"", -9},
    {"Code128SetCLetter", [](Symbol& s) { s.id = 21; }, u"12A4", u"", -9},
    {"Code128SetALowerCase", [](Symbol& s) { s.id = 19; }, u"abc", u"", -9},
    {"Code128BeyondAscii", [](Symbol& s) { s.id = 8; }, u"A\u0085", u"", -9},
    {"Code93UnknownCharacter", [](Symbol& s) { s.id = 12; }, u"abc", u"", -9},
    // A module needs a width: with none only the text was drawn, and a
    // negative one drew the bars mirrored left of the reference point.
    {"ModuleWidthZero", [](Symbol& s) { s.moduleWidth = 0; }, u"ABC", u"", -9},
    {"ModuleWidthNegative", [](Symbol& s) { s.moduleWidth = -3; }, u"ABC", u"", -9},
    {"UpcModuleWidthNegative", [](Symbol& s) { s.id = 1; s.moduleWidth = -1; }, u"03600029145", u"", -9},
    // What the size call refuses is not drawn either.
    {"ModuleTooWideForTheSize", [](Symbol& s) { s.moduleWidth = 100000; }, u"ABC", u"", -18},
    {"SymbolTooWideForTheSize", [](Symbol& s) { s.moduleWidth = 1000; }, u"ABCDEFGHIJ", u"", -18},
    {"SymbolTooTallForTheSize", [](Symbol& s) { s.barHeight = 70000; }, u"ABC", u"", -18},
    {"TextTooTallForTheSize", [](Symbol& s) { s.fontSize = 66000; }, u"ABC", u"", -18},
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// ErrorCase. Without it a failure would print the bytes of the struct instead of the name.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class BarcodeErrorOrder : public ::testing::TestWithParam<ErrorCase> {};

// Neither call may depend on the other having found the error: both get the same handle, data and
// text and have to arrive at the same number.
TEST_P(BarcodeErrorOrder, SizeAndDrawReportTheSameNumber) {
    const ErrorCase& c = GetParam();
    Symbol s = Code39();
    // Must come before Create: from there on the calls see the handle, not this symbol.
    c.change(s);
    VBarcodeInterface bc;
    // Creating takes the bad fields without a check here; the error is expected from the calls
    // that measure and draw.
    const std::uint32_t h = Create(bc, s);
    // A new image for each case. The blank check below relies on its starting white, as nothing
    // clears it.
    auto dc = platform::gdi::DeviceContext::CreateImage(600, 400, 300, 300);
    const char16_t* text = c.text.empty() ? nullptr : c.text.c_str();
    // The cast lets an error be compared as a signed number: the bits FFFFFFF7 read as -9. A valid
    // size must therefore leave the top bit clear, or it would read as negative and fail the check
    // for success.
    const std::int32_t size = std::int32_t(bc.GetBarCodeSize(dc.get(), h, c.data.c_str(), text));
    if (c.expected == 0) {
        EXPECT_GT(size, 0);
    } else {
        EXPECT_EQ(size, c.expected);
    }
    ::testing::internal::CaptureStderr();
    // Anchor 0 is a valid one, so the anchor's own error (-17) cannot replace the number under
    // test.
    EXPECT_EQ(bc.DrawBarCodeToHDC(dc.get(), 10, 10, 0, h, c.data.c_str(), text), c.expected);
    // Ends the capture in the success case too, hence its place before the condition: GoogleTest
    // allows one capture of a stream at a time, and the next case starts another.
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (c.expected != 0) {
        // The number is the caller's to report: nothing goes to the output.
        EXPECT_EQ(log, "");
        // Nothing is drawn once an error is recorded.
        bool blank = true;
        // Looks at every second pixel of every second row, a quarter of the image. A mark at least
        // two pixels wide and high always covers one of these points. The first pixel that is not
        // white ends both loops.
        for (int y = 0; y < 400 && blank; y += 2)
            for (int x = 0; x < 600 && blank; x += 2) blank = dc->GetPixel(x, y) == platform::gdi::kWhite;
        EXPECT_TRUE(blank);
    }
    bc.DeleteBarCode(h);
}

// The generator turns a row into a readable test name, such as
// "Checks/BarcodeErrorOrder.SizeAndDrawReportTheSameNumber/EmptyData", which can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Checks, BarcodeErrorOrder, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// Separate from the table because the anchor is an argument of the draw call alone: the size call
// never sees it and cannot report -17.
TEST(BarcodeErrors, AnchorOutsideTheGridIsReportedWhenDrawing) {
    VBarcodeInterface bc;
    auto dc = platform::gdi::DeviceContext::CreateImage(400, 300, 300, 300);
    const std::uint32_t good = Create(bc, Code39());
    Symbol bad = Code39();
    bad.rotation = 5;
    const std::uint32_t badRotation = Create(bc, bad);
    // -1 and 25 are the direct neighbours of the accepted ends 0 and 24 tested below, so a limit
    // that is off by one shows up.
    for (int anchor : {-1, 25, 100}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(bc.DrawBarCodeToHDC(dc.get(), 10, 10, anchor, good, u"AB", nullptr), -17);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, "") << "the number is the caller's to report";
        // The anchor's error replaces a setup error.
        ::testing::internal::CaptureStderr();
        // On its own this handle would give -11, as in the row "AcceptableDataKeepsRotation"; -17
        // shows that the anchor has the last word.
        EXPECT_EQ(bc.DrawBarCodeToHDC(dc.get(), 10, 10, anchor, badRotation, u"AB", nullptr), -17);
        ::testing::internal::GetCapturedStderr();
    }
    for (int anchor : {0, 24}) EXPECT_EQ(bc.DrawBarCodeToHDC(dc.get(), 10, 10, anchor, good, u"AB", nullptr), 0);
    bc.DeleteBarCode(good);
    bc.DeleteBarCode(badRotation);
}

// The sizes a symbol is made of and the reference point, at the limits of
// their type, for one symbology of each family: the size and the draw call
// give the same number, nothing is drawn when it is an error, and nothing
// on the way overflows (the sanitizers watch).
struct Limited {
    const char* name;
    Symbol symbol;
    std::u16string data;
};

// Starts from small, ordinary sizes, so that a limit case has a single extreme value. The options
// run last and can therefore override these settings; null leaves them as they are. They are a
// plain function pointer, so a lambda passed here cannot capture anything.
Limited Of(const char* name, int id, std::u16string data, void (*options)(Symbol&) = nullptr) {
    Symbol s;
    s.id = id;
    s.moduleWidth = 2;
    s.barHeight = 60;
    s.textPosition = 2;
    s.fontSize = -8;
    if (options) options(s);
    return {name, s, std::move(data)};
}

// These symbols are copied into the lists and the table further down and must be defined before
// them, or the copies would be taken from objects not yet built.
const Limited kCode39 = Of("Code39", 5, u"ABC");
// 17 digits: the 12 of an EAN-13 without its check digit, then the five of the add-on that the
// option announces.
const Limited kEan13AddOn = Of("Ean13AddOn", 3, u"59012341234512345", [](Symbol& s) { s.addOnDigits = 5; });
// 18 digits: a full ISBN-13 with its check digit 7, then five more.
const Limited kIsbn = Of("Isbn", 85, u"978030640615751234");
const Limited kStructured = Of("Code128Structured", 86, u"A999914123456");
const Limited kPostnet = Of("Postnet", 10, u"1234");
// The 20 digits of a tracking code, without the routing code that may follow it.
const Limited kIntelligentMail = Of("IntelligentMail", 84, u"01234567094987654321");
const Limited kCode16k = Of("Code16K", 23, u"Code16K");
const Limited kPdf417 = Of("Pdf417", 16, u"PDF417 limits", [](Symbol& s) { s.securityLevel = 2; });
const Limited kTlc39 = Of("Tlc39", 53, u"123456ABC|SERIAL", [](Symbol& s) { s.microSize = 23; });
const Limited kDataBar = Of("DataBar", 43, u"0061414199999", [](Symbol& s) { s.subType = 46; });
const Limited kQr = Of("QrCode", 54, u"QR limits", [](Symbol& s) { s.qrModel = 2; s.qrEccLevel = 2; });
const Limited kDataMatrix = Of("DataMatrix", 28, u"Data Matrix limits");
const Limited kAztec = Of("Aztec", 30, u"Aztec limits");
const Limited kAztecMesa = Of("AztecMesa", 31, u"ABC123|HELLO", [](Symbol& s) { s.subType = 8; });
const Limited kMaxiCode = Of("MaxiCode", 27, u"54703 0000 840 001 Parcel for you");

// Puts the symbol and the reference point in one object, so that one kind of setter can change
// either a field of the symbol or a coordinate of the draw call.
struct Call {
    Symbol symbol;
    int x = 10;
    int y = 10;
};

struct LimitCase {
    const char* argument;
    void (*set)(Call&, int);
    std::vector<Limited> symbols;
    // Holds for every symbol of the row. Symbologies that answer differently to the same argument
    // need a row of their own, which is why an argument name can occur more than once.
    int expected[4];  // at 0, -1, INT_MAX and INT_MIN
};

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

const std::vector<Limited> kWithText = {kCode39, kEan13AddOn, kIsbn, kStructured, kDataBar};
const std::vector<Limited> kAll = {kCode39,    kEan13AddOn, kIsbn,       kStructured, kPostnet,
                                   kIntelligentMail, kCode16k, kPdf417, kTlc39,      kDataBar,
                                   kQr,        kDataMatrix, kAztec,      kAztecMesa,  kMaxiCode};

// Read a row by position. The first one expects -9, -9, -18, -9: a module width of 0 or -1 is no
// usable width, INT_MAX makes the symbol too large for the size, and INT_MIN is again a negative
// width. A new symbology goes into the row whose four numbers it gives.
const LimitCase kLimits[] = {
    {"moduleWidth", [](Call& c, int v) { c.symbol.moduleWidth = v; },
     {kCode39, kEan13AddOn, kIsbn, kStructured, kCode16k, kPdf417, kTlc39, kDataBar, kQr, kDataMatrix, kAztec,
      kAztecMesa},
     {-9, -9, -18, -9}},
    // Sized in fixed units.
    {"moduleWidth", [](Call& c, int v) { c.symbol.moduleWidth = v; }, {kPostnet, kIntelligentMail, kMaxiCode},
     {0, 0, 0, 0}},
    // Bars of no height are a unit high.
    {"barHeight", [](Call& c, int v) { c.symbol.barHeight = v; },
     {kCode39, kEan13AddOn, kIsbn, kStructured, kCode16k, kDataBar}, {0, -18, -18, -18}},
    // Square modules, fixed units, or a height request held to its range.
    {"barHeight", [](Call& c, int v) { c.symbol.barHeight = v; },
     {kPostnet, kIntelligentMail, kPdf417, kQr, kDataMatrix, kAztec, kAztecMesa, kMaxiCode}, {0, 0, 0, 0}},
    {"fontSize", [](Call& c, int v) { c.symbol.fontSize = v; }, kWithText, {0, 0, -18, -18}},
    {"fontSize", [](Call& c, int v) { c.symbol.fontSize = v; },
     {kPostnet, kIntelligentMail, kCode16k, kPdf417, kQr, kDataMatrix, kAztec, kMaxiCode}, {0, 0, 0, 0}},
    {"spaceAdjust", [](Call& c, int v) { c.symbol.spaceAdjust = v; }, {kCode39, kEan13AddOn, kIsbn, kStructured},
     {0, 0, -18, -18}},
    {"barAdjust", [](Call& c, int v) { c.symbol.barAdjust = v; }, {kCode39, kEan13AddOn, kIsbn, kStructured},
     {0, 0, -18, -18}},
    {"spaceAdjust", [](Call& c, int v) { c.symbol.spaceAdjust = v; }, {kCode16k, kDataBar, kQr, kPdf417},
     {0, 0, 0, 0}},
    // 0 takes the device context's.
    {"resolution", [](Call& c, int v) { c.symbol.resolution = v; }, {kCode39, kIsbn, kPdf417, kTlc39, kDataBar},
     {0, -18, -18, -18}},
    {"resolution", [](Call& c, int v) { c.symbol.resolution = v; }, {kQr, kDataMatrix, kCode16k, kMaxiCode},
     {0, 0, 0, 0}},
    // A point far off the context draws nothing visible; one far left or
    // above moves to 0.
    {"x", [](Call& c, int v) { c.x = v; }, kAll, {0, 0, 0, 0}},
    {"y", [](Call& c, int v) { c.y = v; }, kAll, {0, 0, 0, 0}},
};

TEST(BarcodeLimits, EveryArgumentAtTheLimitsOfItsType) {
    // The order has to match that of LimitCase::expected, since one index reads both.
    const int values[4] = {0, -1, kMax, kMin};
    VBarcodeInterface bc;
    auto dc = platform::gdi::DeviceContext::CreateImage(400, 400, 300, 300);
    for (const LimitCase& c : kLimits) {
        for (const Limited& symbol : c.symbols) {
            for (int i = 0; i < 4; ++i) {
                // The loops run inside a single test, so this trace is what tells which argument,
                // value and symbol a failed check belongs to.
                SCOPED_TRACE(std::string(c.argument) + " = " + std::to_string(values[i]) + ", " + symbol.name);
                // A fresh copy for each value keeps an earlier extreme from leaking into the next
                // round; x and y start at 10 unless the setter changes them.
                Call call{symbol.symbol};
                c.set(call, values[i]);
                const std::uint32_t h = Create(bc, call.symbol);
                // The reference point is not passed here, so in the x and y rows the limit reaches
                // the draw call alone.
                const auto size = std::int32_t(bc.GetBarCodeSize(dc.get(), h, symbol.data.c_str(), nullptr));
                // The image is shared by all rounds. Without clearing it, the bars of an earlier
                // successful draw would make the blank check of a later error fail.
                dc->PatBlt(0, 0, 400, 400, platform::gdi::RasterOp::Whiteness);
                ::testing::internal::CaptureStderr();
                const int drawn = bc.DrawBarCodeToHDC(dc.get(), call.x, call.y, 0, h, symbol.data.c_str(), nullptr);
                ::testing::internal::GetCapturedStderr();
                bc.DeleteBarCode(h);
                // Checked for success and error alike, while the size is compared with the number
                // only for an error: on success it is a positive size and not 0.
                EXPECT_EQ(drawn, c.expected[i]);
                if (c.expected[i] != 0) {
                    EXPECT_EQ(size, c.expected[i]);
                    bool blank = true;
                    for (int y = 0; y < 400 && blank; y += 2)
                        for (int x = 0; x < 400 && blank; x += 2) blank = dc->GetPixel(x, y) == platform::gdi::kWhite;
                    EXPECT_TRUE(blank);
                } else {
                    EXPECT_GT(size, 0);
                }
            }
        }
    }
}

// Handle, data and text are good in the first two calls, so -4 can come from the null context
// alone.
TEST(BarcodeErrors, NullContextAndUnknownHandles) {
    VBarcodeInterface bc;
    auto dc = platform::gdi::DeviceContext::CreateImage(100, 100);
    const std::uint32_t h = Create(bc, Code39());
    // 0 has to stay free as the handle that names no barcode; it is used that way below.
    EXPECT_NE(h, 0u);
    EXPECT_EQ(std::int32_t(bc.GetBarCodeSize(nullptr, h, u"AB", nullptr)), -4);
    EXPECT_EQ(bc.DrawBarCodeToHDC(nullptr, 0, 0, 0, h, u"AB", nullptr), -4);
    // Unknown, zero and deleted handles read as an empty record: no encoder.
    EXPECT_EQ(std::int32_t(bc.GetBarCodeSize(dc.get(), 0, u"AB", nullptr)), -1);
    EXPECT_EQ(bc.DrawBarCodeToHDC(dc.get(), 0, 0, 0, h + 1000, u"AB", nullptr), -1);
    bc.DeleteBarCode(h);
    // The handle named a Code 39 record until the line above. Now it gives the same -1 as an id
    // without an encoder, not a number of its own.
    EXPECT_EQ(std::int32_t(bc.GetBarCodeSize(dc.get(), h, u"AB", nullptr)), -1);
    bc.DeleteBarCode(h);  // twice: ignored
    bc.DeleteBarCode(0);
    // Null data and text read as empty.
    const std::uint32_t again = Create(bc, Code39());
    EXPECT_NE(again, h);  // handles are not reused
    EXPECT_EQ(std::int32_t(bc.GetBarCodeSize(dc.get(), again, nullptr, nullptr)), -16);
    bc.DeleteBarCode(again);
}

// Reads the record back by its handle. Neighbouring arguments mostly differ in value, so that two
// swapped in the long list are noticed.
TEST(BarcodeRecordFields, CreateStoresArgumentsAndForcesKitFields) {
    VBarcodeInterface bc;
    // 40 letters, more than the record keeps: 31 are stored, up to the small "e", and the
    // terminator takes index 31.
    const char16_t face40[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    const std::uint32_t h = bc.CreateBarCode(8, 2, 1, 0x123456, 4, 80, 3, face40, -10, 3, 5, 25, 2, 1, 1, 1, 5, 7,
                                             9, 1, 4, 22, 3, 2, 6, 99, 203, 204, 1, 2, 3, 2, 1, -1, 2);
    BarcodeRecord r;
    // Stops the test when there is no record, as the checks below would otherwise read one that
    // was never filled.
    ASSERT_TRUE(LookUpBarcodeRecord(h, r));
    EXPECT_EQ(std::u16string(r.fontFace), std::u16string(face40).substr(0, 31));
    EXPECT_EQ(r.fontFace[31], 0);
    EXPECT_EQ(r.symbology, 8);
    EXPECT_EQ(r.subType, 2);
    EXPECT_EQ(r.rotation, 1);
    EXPECT_EQ(r.color, 0x123456u);
    EXPECT_EQ(r.fontSize, -10);
    EXPECT_EQ(r.addOnDigits, 5);
    EXPECT_EQ(r.ratio, 25);
    EXPECT_EQ(r.readerInit, 1);
    EXPECT_EQ(r.securityLevel, 5);
    EXPECT_EQ(r.rows, 7);
    EXPECT_EQ(r.columns, 9);
    EXPECT_EQ(r.microModeValue, 6);
    // The two resolutions are passed as 203 and 204, so mixing up the horizontal and the vertical
    // one would show.
    EXPECT_EQ(r.resolutionX, 203);
    EXPECT_EQ(r.resolutionY, 204);
    EXPECT_EQ(r.qrModel, 2);
    EXPECT_EQ(r.qrEccLevel, 1);
    EXPECT_EQ(r.dataBarOption, 3);
    EXPECT_EQ(r.mesaSeparatorRows, 2);
    EXPECT_EQ(r.spaceAdjust, -1);
    EXPECT_EQ(r.barAdjust, 2);
    EXPECT_EQ(r.kitOption, 1);
    EXPECT_EQ(r.matrixFormat, 6);
    // 26 is not among the arguments passed above: the call sets this field itself.
    EXPECT_EQ(r.matrixEcc, 26);
    EXPECT_EQ(r.matrixRectangular, 0);
    EXPECT_EQ(r.bearerMode, 0);
    EXPECT_EQ(r.checkBox, 0);
    bc.DeleteBarCode(h);

    // MaxiCode always works at 300 dots per inch.
    const std::uint32_t maxi = bc.CreateBarCode(27, 0, 0, 0, 4, 80, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                0, 0, 0, 0, 0, 600, 203, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(LookUpBarcodeRecord(maxi, r));
    // 600 and 203 were passed, so both a higher and a lower request are replaced. The null font
    // name is accepted as well.
    EXPECT_EQ(r.resolutionX, 300);
    EXPECT_EQ(r.resolutionY, 300);
    bc.DeleteBarCode(maxi);
}

}  // namespace
}  // namespace barcodes::testing
