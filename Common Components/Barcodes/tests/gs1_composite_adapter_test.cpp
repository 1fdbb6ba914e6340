// GS1 composite members through the exported interface: the linear part of
// each composite drawn to PNG and read back by zbar (its data) and zxing-cpp
// (which shows the linkage flag of a DataBar part as a leading "1"); the
// member refusals and sizes as tables.
#include <gtest/gtest.h>

#include <string>

#include "barcode_test_support.h"
#include "barcodes/vbarcode_interface.h"
#include "gs1_composite_symbol.h"
#include "platform/gdi/device_context.h"

namespace barcodes {
namespace {

using namespace barcodes::testing;

struct Drawn {
    int rc = 0;
    std::uint32_t size = 0;
    fs::path png;
};

Drawn Draw(const TestFolder& folder, int subType, const char16_t* data, int addOn = 0, int module = 3) {
    VBarcodeInterface bc;
    const std::uint32_t h =
        bc.CreateBarCode(43, subType, 0, 0, module, 60 * module, 2, u"DejaVu Sans", -8, 0, 0, 0, 0, addOn, 0, 0, 0, 0,
                         0, 0, 0, 0, 0, 0, 0, 0, 300, 300, 0, 0, 0, 0, 0, 0, 0);
    Drawn r;
    auto scratch = platform::gdi::DeviceContext::CreateImage(8, 8, 300, 300);
    r.size = bc.GetBarCodeSize(scratch.get(), h, data, nullptr);
    if (std::int32_t(r.size) < 0) {
        r.rc = std::int32_t(r.size);
        bc.DeleteBarCode(h);
        return r;
    }
    const int side = std::max<int>(r.size & 0xffff, r.size >> 16) + 160;
    auto dc = platform::gdi::DeviceContext::CreateImage(side, side, 300, 300);
    r.rc = bc.DrawBarCodeToHDC(dc.get(), side / 2, side / 2, 12, h, data, nullptr);
    bc.DeleteBarCode(h);
    static int n = 0;
    r.png = folder.Path() / ("composite" + std::to_string(n++) + ".png");
    dc->WritePng(r.png);
    return r;
}

bool AnyTextContains(const std::vector<Decoded>& results, const std::string& text) {
    for (const Decoded& d : results)
        if (d.text.find(text) != std::string::npos) return true;
    return false;
}

struct ReadCase {
    const char* name;
    int subType;
    const char16_t* data;
    int addOn;
    const char* zbarText;  // what zbar reads of the linear part
};

class CompositeLinearRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CompositeLinearRead, ZbarReadsTheLinearPart) {
    const ReadCase& c = GetParam();
    TestFolder folder;
    const Drawn d = Draw(folder, c.subType, c.data, c.addOn);
    ASSERT_EQ(d.rc, 0);
    const auto results = ReadWithZbar(d.png);
    EXPECT_TRUE(AnyTextContains(results, c.zbarText)) << Describe(results);
}

INSTANTIATE_TEST_SUITE_P(
    Members, CompositeLinearRead,
    ::testing::Values(
        ReadCase{"Gs1128CcA", 33, u"0193812345678901|10ABCD123456", 0, "0193812345678901"},
        ReadCase{"Gs1128CcC", 34, u"0193812345678901|10ABCD123456", 0, "0193812345678901"},
        ReadCase{"Gs1128LongTakesCcC", 67, u"10ABC123|21" "123456789012345678901234567890123456789012345678901234567890"
                                               "123456789012345678901234567890123456789012345678901234567890"
                                               "123456789012345678901234567890123456789012345678901234567890"
                                               "123456789012345678901234567890123456789012345678901234567890"
                                               "123456789012345678901234567890123456789012345678901234567890"
                                               "1234567890123456789012345678901234567890", 0, "10ABC123"},
        ReadCase{"Ean13", 36, u"331234567890|99123", 0, "3312345678903"},
        ReadCase{"UpcA", 37, u"03600029145|99123", 0, "036000291452"},
        ReadCase{"Ean8", 35, u"1234567|21A", 0, "12345670"},
        ReadCase{"UpcE", 38, u"04210000526|21A", 0, "042100005264"},
        ReadCase{"DataBarOmnidirectional", 39, u"0361234567890|99123", 0, "0103612345678904"},
        ReadCase{"DataBarTruncated", 72, u"(01)03612345678901|99123", 0, "0103612345678904"},
        ReadCase{"DataBarExpanded", 50, u"0193812345678901|10ABCD", 0, "0193812345678901"}),
    [](const auto& info) { return std::string(info.param.name); });

// zxing reads the value with the linkage flag's 10^13 added: a leading "1".
TEST(CompositeLinkage, ZxingShowsTheFlagOfADataBarPart) {
    TestFolder folder;
    const Drawn d = Draw(folder, 39, u"0361234567890|99123");
    ASSERT_EQ(d.rc, 0);
    const auto results = ReadWithZxing(d.png);
    EXPECT_TRUE(AnyTextContains(results, "10361234567890")) << Describe(results);
}

TEST(CompositeMembers, RefusalsAndSizes) {
    struct Case {
        const char* name;
        int subType;
        const char16_t* data;
        int rc;
    } cases[] = {
        {"Gs1128LinearTooLong", 33, u"0123456789012345678901234567890123456789012345678|10A", -60},
        {"Gs1128CcCTooShort", 34, u"1|10A", -61},
        {"CompositeDollar", 33, u"10ABC|21$", -62},
        {"CompositeCaretFirst", 39, u"0361234567890|^21", -62},
        {"CompositeTooLongForCcC", 67, nullptr, -60},
        {"Ean13TooManyDigits", 36, u"1234567890123|10A", -60},
        {"Ean13Letter", 36, u"12345678901A|10A", -62},
        {"UpcENotSuppressible", 38, u"01234512345|10A", -62},
        {"DataBarFifteenDigits", 39, u"123456789012345|10A", -60},
        {"DataBarLetter", 40, u"12345A|10A", -62},
        {"TwoColumnsTooMuch", 41, nullptr, -60},
        {"UnlistedMember", 44, u"0361234567890|99123", 0},
    };
    std::u16string tooLongForCcC = u"10A|" + std::u16string(2361, u'1');
    std::u16string tooMuchForTwoColumns = u"1|" + std::u16string(96, u'2');  // 337 bits
    for (const Case& c : cases) {
        TestFolder folder;
        const char16_t* data = c.data ? c.data : c.subType == 67 ? tooLongForCcC.c_str() : tooMuchForTwoColumns.c_str();
        const Drawn d = Draw(folder, c.subType, data);
        EXPECT_EQ(d.rc, c.rc) << c.name;
        if (c.rc == 0) EXPECT_EQ(d.size, 0u) << c.name;
    }
}

// A missing "|" gives an empty two-dimensional part, still drawn.
TEST(CompositeMembers, MissingBarGivesAnEmptyComponent) {
    gs1::CompositeSymbol symbol;
    ASSERT_EQ(gs1::build_composite(gs1::CompositeMember::DataBar14, "0361234567890", {}, symbol), 0);
    EXPECT_EQ(symbol.component.kind, gs1::CompositeKind::A);
    EXPECT_EQ(symbol.component.rows, 3);
    // 2D rows, the separator, the linear row of 33.
    ASSERT_EQ(symbol.rows.rows.size(), 5u);
    EXPECT_EQ(symbol.rows.heightUnits(), 3 * 2 + 1 + 33);
}

}  // namespace
}  // namespace barcodes
