/*
 * Pins down the byte layout of the fixed-size record built from a set of printer values. A table
 * of cases each changes a few default values, builds the record and checks the bytes at fixed
 * offsets. Lengths go in as thousandths and mostly come out as dots, 300 for every 1000, with
 * fractions cut off. Numbers are stored lowest byte first, and texts are padded with zeros to the
 * width of their field.
 */
#include "jobhandler/printer_parameter_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Record = std::array<std::uint8_t, kPrinterParameterBlockSize>;

// Joins four bytes, lowest first: B0 04 00 00 gives 0x04B0, or 1200. The top byte is widened to
// unsigned before its shift, because as an int a value of 0x80 or more would run into the sign
// bit.
std::uint32_t U32(const Record& r, std::size_t at) {
    return r[at] | (r[at + 1] << 8) | (r[at + 2] << 16) | (std::uint32_t{r[at + 3]} << 24);
}
// Takes an explicit size, so zero bytes stay in the result and the padding of a field can be
// compared too.
std::string Text(const Record& r, std::size_t at, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(r.data() + at), size);
}

TEST(PrinterParameterRecord, FixedBytesAndVersionTexts) {
    const Record r = BuildPrinterParameterRecord({});
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 207);
    // The size is passed because the literal holds a zero byte, at which a plain conversion to
    // string would stop.
    EXPECT_EQ(Text(r, 3, 6), std::string("5N\x19\x01\x00\x7F", 6));
    EXPECT_EQ(Text(r, 56, 4), std::string(",\x01,\x01", 4));
    EXPECT_EQ(r[84], 1);
    EXPECT_EQ(r[89], '!');
    EXPECT_EQ(r[110], 'd');
    // Eight characters and four zeros fill the 12-byte field; the shorter text below takes six
    // zeros.
    EXPECT_EQ(Text(r, 167, 12), std::string("0.2.0.21\0\0\0\0", 12));
    EXPECT_EQ(Text(r, 179, 12), std::string("2.0.11\0\0\0\0\0\0", 12));
}

// Each case sets some values and checks the bytes the record layout ties
// to them; the rest of the record is checked by the other cases.
TEST(PrinterParameterRecord, FieldsFollowTheEngineValues) {
    struct Case {
        // Names the failing case through the scoped trace in the loop, since all cases share the
        // same test body.
        const char* name;
        std::function<void(PrinterParameterValues&)> set;
        std::function<void(const Record&)> check;
    };
    const Case cases[] = {
        {"continuous substrate", [](PrinterParameterValues&) {},
         [](const Record& r) {
             EXPECT_EQ(r[29], 0);
             EXPECT_EQ(U32(r, 32), 37u);
             EXPECT_EQ(U32(r, 44), 0u);
             EXPECT_EQ(U32(r, 68), 0u);
             EXPECT_EQ(r[80], 4);
         }},
        {"edge notched, not gap sensed",
         [](PrinterParameterValues& v) {
             v.substrateIsEdgeNotched = true;
             v.substrateHeight = 2000;
             v.substrateNotchToNotch = 1000;
         },
         [](const Record& r) {
             EXPECT_EQ(r[29], 1);
             EXPECT_EQ(r[80], 4);
             EXPECT_EQ(U32(r, 32), 0u);
             // 2000 thousandths * 300 / 1000 = 600 dots; the notch distance of 1000 gives 300 in
             // the same way.
             EXPECT_EQ(U32(r, 44), 600u);
             EXPECT_EQ(U32(r, 68), 300u);
         }},
        {"gap sensed", [](PrinterParameterValues& v) { v.substrateIsGapSensed = true; v.substrateIsEdgeNotched = true; },
         [](const Record& r) {
             EXPECT_EQ(r[29], 1);
             // Both sensing flags are set here, and gap sensing wins: edge notched alone leaves a
             // 4 in this byte.
             EXPECT_EQ(r[80], 0);
         }},
        {"width 4000 thousandths", [](PrinterParameterValues& v) { v.substrateWidth = 4000; },
         [](const Record& r) { EXPECT_EQ(Text(r, 48, 4), std::string("\xB0\x04\x00\x00", 4)); }},
        {"Y number 0 and an old substrate",
         [](PrinterParameterValues& v) {
             // With version 2 the part number is not used in place of the missing Y number, so
             // both text fields stay zero. The long part number case sets version 3 and does get
             // its text.
             v.ostrelSubstrateVersion = 2;
             v.substratePartNumber = "PART";
         },
         [](const Record& r) {
             EXPECT_EQ(Text(r, 13, 16), std::string(16, '\0'));
             EXPECT_EQ(Text(r, 117, 25), std::string(25, '\0'));
         }},
        {"Y number text", [](PrinterParameterValues& v) { v.substrateYNumber = 1234; },
         [](const Record& r) {
             EXPECT_EQ(Text(r, 13, 16), std::string("1234") + std::string(12, '\0'));
             EXPECT_EQ(Text(r, 117, 25), std::string("1234") + std::string(21, '\0'));
         }},
        {"long part number",
         [](PrinterParameterValues& v) {
             v.ostrelSubstrateVersion = 3;
             v.substratePartNumber = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
         },
         [](const Record& r) {
             // The 30 characters are cut to the 25 of the field, which ends at Y with no
             // terminating zero. The next field starts at 142 and must stay untouched.
             EXPECT_EQ(Text(r, 117, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY");
             EXPECT_EQ(r[142], 0);
         }},
        {"ribbon texts",
         [](PrinterParameterValues& v) {
             v.ribbonYNumber = 77;
             // Both texts are set; at this version the Y number is the one that goes out.
             v.ostrelRibbonVersion = 2;
             v.ribbonPartNumber = "RIB";
         },
         [](const Record& r) { EXPECT_EQ(Text(r, 142, 25), std::string("77") + std::string(23, '\0')); }},
        {"one part across ignores the gaps",
         [](PrinterParameterValues& v) {
             v.substratePartsAcross = 1;
             v.substrateHorizontalGap = 500;
         },
         [](const Record& r) {
             EXPECT_EQ(U32(r, 64), 0u);
             EXPECT_EQ(r[31], 1);
         }},
        {"two parts across",
         [](PrinterParameterValues& v) {
             v.substratePartsAcross = 2;
             v.substrateHorizontalGap = 100;
             v.substrateWidth = 1000;
             v.substratePrintableWidth = 900;
         },
         [](const Record& r) { EXPECT_EQ(U32(r, 64), 60u); }},
        {"negative differences stay signed",
         [](PrinterParameterValues& v) {
             v.substrateWidth = 1000;
             v.substratePrintableWidth = 2000;  // offset B + width - printable = -1000
         },
         [](const Record& r) { EXPECT_EQ(static_cast<std::int32_t>(U32(r, 40)), -300); }},
        {"halved gap and offsets",
         [](PrinterParameterValues& v) {
             v.substrateVerticalGap = 125;  // halves to 62
             v.substratePrintableHeight = 1000;
             v.substrateHeight = 2000;
             v.substrateYOffset = 62;
             v.substrateLinerWidth = 5001;  // halves to 2500
             v.substrateWidth = 4000;
             v.substrateLabelLinerOffsetB = 500;
             v.substrateXOffset = 1000;
             v.substratePrintableWidth = 3000;
         },
         [](const Record& r) {
             EXPECT_EQ(U32(r, 60), 300u);   // 62 - 1000 + 2000 - 62 = 1000
             EXPECT_EQ(U32(r, 72), 600u);   // 2500 - 4000 - 500 + 1000 + 3000 = 2000
             // The fraction is dropped: 1500.3 becomes 1500.
             EXPECT_EQ(U32(r, 52), 1500u);  // 5001 * 300 / 1000
         }},
        {"invalid supplies report nothing remaining",
         [](PrinterParameterValues& v) {
             // Without the invalid flags both lengths would come out as 3000 dots, so the zeros
             // below come from the flags.
             v.substrateRemaining = 10000;
             v.ribbonRemainingMils = 10000;
             v.substrateIsInvalid = true;
             v.ribbonIsInvalid = true;
         },
         [](const Record& r) {
             EXPECT_EQ(U32(r, 76), 0u);
             EXPECT_EQ(U32(r, 94), 0u);
         }},
        {"remaining and available",
         [](PrinterParameterValues& v) {
             v.substrateRemaining = 10000;
             v.ribbonRemainingMils = 20000;
             v.substrateAvailable = 7;
             v.ribbonAvailableInches = 9;
             v.ribbonWidth = 0x40000;  // dots 78643: only the low 16 bits go out
         },
         [](const Record& r) {
             EXPECT_EQ(U32(r, 76), 3000u);
             EXPECT_EQ(U32(r, 94), 6000u);
             // The available amounts are multiplied by 300, as whole inches: 7 gives 2100 and 9
             // gives 2700. The remaining amounts above are thousandths.
             EXPECT_EQ(U32(r, 102), 2100u);
             EXPECT_EQ(U32(r, 106), 2700u);
             // 78643 is 0x13333, so the two bytes hold 0x3333, or 13107.
             EXPECT_EQ(r[92] | (r[93] << 8), 78643 & 0xFFFF);
         }},
        {"colours, types and low bytes",
         [](PrinterParameterValues& v) {
             v.substrateLabelColor = {1, 2, 3};
             v.ribbonColor = {4, 5, 6};
             v.ribbonType = 0x12345;
             v.substrateLabelRibbon = 0x0102;
             v.substrateSecondaryRibbon = 0x0304;
             v.generalSetting = 0x1FF;
             v.substrateMediaType = 0x107;
             v.substrateRotation = 0x102;
         },
         [](const Record& r) {
             EXPECT_EQ(Text(r, 81, 3), "\x01\x02\x03");
             EXPECT_EQ(Text(r, 85, 3), "\x04\x05\x06");
             // Three 16-bit values, low byte first: 0x12345 loses its top digit and leaves 45 23,
             // then 0x0102 and 0x0304 follow as 02 01 and 04 03.
             EXPECT_EQ(Text(r, 111, 6), std::string("\x45\x23\x02\x01\x04\x03", 6));
             // The three single-byte fields keep just the low byte: 0x1FF becomes FF, 0x107
             // becomes 7 and 0x102 becomes 2.
             EXPECT_EQ(r[2], 0xFF);
             EXPECT_EQ(r[11], 7);
             EXPECT_EQ(r[30], 2);
         }},
        {"unconverted tail",
         [](PrinterParameterValues& v) {
             v.substratePrintableWidth = 11;
             v.substratePrintableHeight = 22;
             v.substrateXOffset = 33;
             v.substrateYOffset = 44;
         },
         [](const Record& r) {
             // These go out as given; converted to dots, 11 would have become 3.
             EXPECT_EQ(U32(r, 191), 11u);
             EXPECT_EQ(U32(r, 195), 22u);
             EXPECT_EQ(U32(r, 199), 33u);
             EXPECT_EQ(U32(r, 203), 44u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh default values for each case, so no setting leaks into the next one.
        PrinterParameterValues v;
        c.set(v);
        c.check(BuildPrinterParameterRecord(v));
    }
}

TEST(PrinterParameterRecord, DotsTruncateTowardsZero) {
    EXPECT_EQ(ThousandthsToDots(1), 0);
    EXPECT_EQ(ThousandthsToDots(4), 1);
    // The unsigned argument is taken as a signed number: -4 gives -1.2, cut to -1, where rounding
    // down would give -2.
    EXPECT_EQ(ThousandthsToDots(static_cast<std::uint32_t>(-4)), -1);
    EXPECT_EQ(ThousandthsToDots(1000), 300);
}

}  // namespace
