// The marker-record file: the golden bytes of a one-label marker, round
// trips in both programs' layouts (labels that agree, labels that differ
// in contents, size and style), a reader written here word for word from
// the file's description that must read every file as older readers do,
// damaged files of every kind, and the files on the device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framework/settings_file.h"
#include "pipe_marker/marker_file.h"
#include "platform/device_root.h"
#include "platform/whole_file.h"
#include "testsupport/files.h"
#include "testsupport/mutations.h"
#include "testsupport/temp_folder.h"

namespace marker_file_test {

using namespace pipemarker;

// Bytes as the file's description spells them.
std::string I32(std::int32_t v) {
    // The unsigned cast keeps the shifts defined for negative values, and the low byte goes first:
    // 1001 (0x3E9) becomes E9 03 00 00, and -1 becomes four FF bytes.
    std::string b;
    for (int i = 0; i < 4; ++i) b += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
    return b;
}
// Takes the double's bit pattern through memcpy, since reading it through an integer pointer would
// break the aliasing rules. The bytes go out lowest first, so 5.0 (0x4014000000000000) becomes six
// zero bytes, then 14 40.
std::string F64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::string b;
    for (int i = 0; i < 8; ++i) b += char((bits >> (8 * i)) & 0xFF);
    return b;
}
// The count in front is in UTF-16 units and leaves out the zero unit that ends the text. "Water"
// takes 4 + 10 + 2 = 16 bytes, and an empty text still takes 6.
std::string Str(std::u16string_view text) {
    std::string b = I32(std::int32_t(text.size()));
    for (char16_t u : text) b += {char(u & 0xFF), char(u >> 8)};
    return b + std::string(2, '\0');
}

// The file's description, word for word, as an older reader follows it:
// the header once, then as many bodies of the header's style as it says,
// each record taking the header's contents index and sizes.
struct OldLabel {
    // Read fills style, norm, contents and the three sizes from the header, so they are the same
    // in each label of a file; the fields below come from the label's own body. The third text is
    // the record's clpComment in the European layout and its supplementalData in the other one.
    int style = 0, norm = 0, contents = 0;
    double length = 0, height = 0, width = 0;
    std::u16string legend, comment, third;
    int arrowDirection = 0, after = 0, before = 0, cutOut = 0, symbolKind = 0;
    std::vector<std::u16string> graphics;
    std::u16string symbolFile;
};
// Walks the bytes with one cursor, at, which each read moves forward. After Read it stands just
// past the last body, and the tests use that to find where the bodies end. The view does not own
// its bytes, so the encoded string must outlive the reader.
struct OldReader {
    std::string_view b;
    std::size_t at = 0;
    std::int32_t Int() {
        std::uint32_t v = 0;
        // The cast to uint8_t stops a char such as 0xE9 from being sign-extended over the higher
        // bytes. b.at throws when the cursor passes the end, so a short file fails the test
        // instead of reading stray memory.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(b.at(at++))) << (8 * i);
        return std::int32_t(v);
    }
    double Double() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(std::uint8_t(b.at(at++))) << (8 * i);
        double d;
        std::memcpy(&d, &v, 8);
        return d;
    }
    // Reads the form Str writes. The loop runs n + 1 times so that the closing zero unit is
    // consumed but not added; without that step the next field would start two bytes early. The
    // result also stops at the first zero unit inside the text, if there is one.
    std::u16string String() {
        const int n = Int();
        std::u16string text;
        for (int i = 0; i <= n; ++i) {
            const char16_t u = char16_t(std::uint8_t(b.at(at)) | (std::uint8_t(b.at(at + 1)) << 8));
            at += 2;
            if (i < n) text += u;
        }
        return text.substr(0, text.find(u'\0'));
    }
    // Reads the 40-byte header (four integers, three doubles), then as many bodies as the count
    // says. It knows nothing of what may follow the bodies and leaves it unread.
    std::vector<OldLabel> Read(Variant variant) {
        const bool euro = variant == Variant::kEuro;
        OldLabel header;
        header.style = Int();
        const int count = Int();
        header.norm = Int();
        header.contents = Int();
        header.length = Double();
        header.height = Double();
        header.width = Double();
        std::vector<OldLabel> labels;
        for (int i = 0; i < count; ++i) {
            // Each label starts as a copy of the header, which is why a label whose own contents
            // index or sizes differ shows the first label's values here.
            OldLabel l = header;
            // A count, then that many strings, added to the label of this round of the loop. The
            // lambda holds l by reference, so it has to be made anew for each label.
            auto graphics = [&] {
                const int n = Int();
                for (int g = 0; g < n; ++g) l.graphics.push_back(String());
            };
            // The standard body differs between the layouts only in where the cut-out mode stands:
            // before the graphics in the European one, after them in the other.
            if (header.style == kStyleStandard) {
                l.legend = String();
                l.comment = String();
                l.third = String();
                l.arrowDirection = Int();
                l.after = Int();
                l.before = Int();
                if (euro) l.cutOut = Int();
                graphics();
                // The mode may be absent only at the very end of the bytes, where it reads as 0.
                // Earlier in the file the next four bytes are taken as the mode whatever they are.
                if (!euro) l.cutOut = at < b.size() ? Int() : 0;
            } else if (header.style == kStyleRollform) {
                l.legend = String();
                l.comment = String();
                if (euro) l.third = String();
                graphics();
            } else {
                // Styles other than standard and rollform end up here. After the symbol kind the
                // European layout has a graphics list and the other a single file name.
                l.symbolKind = Int();
                if (euro)
                    graphics();
                else
                    l.symbolFile = String();
            }
            labels.push_back(l);
        }
        return labels;
    }
};

// A full standard record for both layouts: legend and legendLine1 get the same text, as do
// legendComment and legendLine2, so one label can be checked in either variant. The sizes are left
// at the record's first values, so two of these agree in size, and they differ in contents only
// when the second argument does.
InfoHolderStandard Standard(const char16_t* legend, int contents = 0) {
    InfoHolderStandard r;
    r.legend = r.legendLine1 = legend;
    r.legendComment = r.legendLine2 = u"hot";
    r.clpComment = u"Danger";
    r.supplementalData = u"PN 16";
    r.contentsIndex = contents;
    r.graphics = {u"\\Graphics\\HazMat - RURA\\flame.wmf", u"\\Graphics\\HazMat - RURA\\skull.bmp"};
    r.graphicsCount = 2;
    r.cutOutMode = kCutAroundLabel;
    r.arrowBeforeLegend = 0;
    return r;
}
// Its contents index and sizes are set away from those of a plain Standard label, so in a mixed
// marker it cannot be described by a standard label's header.
InfoHolderRoll Roll(const char16_t* legend) {
    InfoHolderRoll r;
    r.legend = r.legendLine1 = legend;
    r.legendComment = r.legendLine2 = u"return";
    r.clpComment = u"Warning";
    r.contentsIndex = 3;
    r.markerLength = 12;
    r.textHeight = 1.5;
    r.tapeWidth = 4;
    return r;
}
// Names the same picture in graphics and in symbolFile, because each layout stores only one of the
// two.
InfoHolderSymbolArrow Symbol() {
    InfoHolderSymbolArrow r;
    r.symbolKind = 1;
    r.graphics = {u"\\Graphics\\WHMIS\\w1.wmf"};
    r.graphicsCount = 1;
    r.symbolFile = u"\\Graphics\\WHMIS\\w1.wmf";
    r.contentsIndex = 5;
    r.markerLength = 30;
    r.textHeight = 0.5;
    r.tapeWidth = 2;
    return r;
}

// The header's values and the graphics go through every layout.
template <class Record>
void KeepCommon(Record& fresh, const Record& record) {
    fresh.contentsIndex = record.contentsIndex;
    fresh.markerLength = record.markerLength;
    fresh.textHeight = record.textHeight;
    fresh.tapeWidth = record.tapeWidth;
    fresh.graphics = record.graphics;
    // The count is taken from the list itself, so the expected record agrees with the number of
    // names really there.
    fresh.graphicsCount = int(record.graphics.size());
}

// Copies only the pair of texts that the variant's file holds. The other pair stays as the fresh
// record was made, which is what a decoded record is expected to have.
template <class Record>
void KeepLegend(Record& fresh, const Record& record, bool euro) {
    if (euro) {
        fresh.legend = record.legend;
        fresh.legendComment = record.legendComment;
    } else {
        fresh.legendLine1 = record.legendLine1;
        fresh.legendLine2 = record.legendLine2;
    }
}

// What a label keeps through its variant's file: the fields the file
// holds (the European legend and comment, or the two legend lines); the
// others take their first values.
CClassList Kept(const CClassList& label, Variant variant) {
    // Each record present is rebuilt from a new one, and only stored fields are copied over. A
    // field added to the file format has to be copied here too, or ExpectSame will report it as a
    // difference.
    CClassList kept = label;
    const bool euro = variant == Variant::kEuro;
    if (InfoHolderStandard* r = kept.m_pStandard.get()) {
        InfoHolderStandard fresh;
        KeepLegend(fresh, *r, euro);
        (euro ? fresh.clpComment : fresh.supplementalData) = euro ? r->clpComment : r->supplementalData;
        fresh.arrowDirection = r->arrowDirection;
        fresh.arrowAfterLegend = r->arrowAfterLegend;
        fresh.arrowBeforeLegend = r->arrowBeforeLegend;
        fresh.cutOutMode = r->cutOutMode;
        KeepCommon(fresh, *r);
        *r = fresh;
    }
    if (InfoHolderRoll* r = kept.m_pRoll.get()) {
        InfoHolderRoll fresh;
        KeepLegend(fresh, *r, euro);
        // Only the European rollform body has a third text; in the other layout the comment is
        // expected back at its first value.
        if (euro) fresh.clpComment = r->clpComment;
        KeepCommon(fresh, *r);
        *r = fresh;
    }
    if (InfoHolderSymbolArrow* r = kept.m_pSymbolArrow.get()) {
        InfoHolderSymbolArrow fresh;
        fresh.symbolKind = r->symbolKind;
        KeepCommon(fresh, *r);
        // Must come after KeepCommon, which has just copied the graphics. The duct layout has no
        // list for a symbol, only the file name, so the list and its count go back to empty.
        if (!euro) {
            fresh.graphics.clear();
            fresh.graphicsCount = 0;
            fresh.symbolFile = r->symbolFile;
        }
        *r = fresh;
    }
    return kept;
}

// Compares what was read with Kept(written), not with the written labels themselves, since neither
// layout holds every field. An ASSERT that fails here ends only this helper; the calling test goes
// on.
void ExpectSame(const MarkerList& read, const MarkerList& written, Variant variant) {
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        const CClassList expected = Kept(written[i], variant);
        EXPECT_EQ(read[i].m_nStyle, expected.m_nStyle);
        EXPECT_EQ(read[i].m_nNorm, expected.m_nNorm);
        // Both sides must hold the same kinds of record before the comparisons below dereference
        // them, so these three are ASSERTs and not EXPECTs.
        ASSERT_EQ(bool(read[i].m_pStandard), bool(expected.m_pStandard));
        ASSERT_EQ(bool(read[i].m_pRoll), bool(expected.m_pRoll));
        ASSERT_EQ(bool(read[i].m_pSymbolArrow), bool(expected.m_pSymbolArrow));
        if (expected.m_pStandard) { EXPECT_TRUE(*read[i].m_pStandard == *expected.m_pStandard); }
        if (expected.m_pRoll) { EXPECT_TRUE(*read[i].m_pRoll == *expected.m_pRoll); }
        if (expected.m_pSymbolArrow) { EXPECT_TRUE(*read[i].m_pSymbolArrow == *expected.m_pSymbolArrow); }
    }
}

constexpr Variant kVariants[] = {Variant::kEuro, Variant::kDuct};

TEST(MarkerFile, OneStandardLabelWritesTheGoldenBytes) {
    InfoHolderStandard water;
    water.legend = water.legendLine1 = u"Water";
    // Header first: style 1001, one label, norm 2, contents 0 and the record's first sizes. After
    // the three texts come the arrow direction 2, after 1, before 1, cut-out mode 0 and a graphics
    // count of 0.
    const std::string golden = I32(1001) + I32(1) + I32(2) + I32(0) + F64(5.0) + F64(0.3125) + F64(0.5) +
                               Str(u"Water") + Str(u"") + Str(u"") + I32(2) + I32(1) + I32(1) + I32(0) + I32(0);
    // 16 bytes of integers and 24 of doubles make the header; the texts take 16 + 6 + 6 and the
    // last five integers 20, so 40 + 28 + 20 = 88. This checks the hand-built string before it is
    // used as the measure.
    ASSERT_EQ(golden.size(), 88u);
    EXPECT_EQ(EncodeMarker({CClassList(water, 2)}, Variant::kEuro), golden);

    const auto read = DecodeMarker(golden, Variant::kEuro);
    ASSERT_TRUE(read);
    ExpectSame(*read, {CClassList(water, 2)}, Variant::kEuro);

    // The other program writes its cut-out mode after the graphics.
    water.cutOutMode = kCutAroundLabel;
    const std::string start = I32(1001) + I32(1) + I32(2) + I32(0) + F64(5.0) + F64(0.3125) + F64(0.5) +
                              Str(u"Water") + Str(u"") + Str(u"") + I32(2) + I32(1) + I32(1);
    // With mode 2 and no graphics the two layouts have the same length and differ only in the
    // order of the last two integers. While both were 0 the swap could not be seen.
    EXPECT_EQ(EncodeMarker({CClassList(water, 2)}, Variant::kEuro), start + I32(2) + I32(0));
    EXPECT_EQ(EncodeMarker({CClassList(water, 2)}, Variant::kDuct), start + I32(0) + I32(2));
}

// Within each marker the labels share style, norm, contents and sizes, so the one header describes
// them all; only their texts may differ.
TEST(MarkerFile, LabelsThatAgreeRoundTripAndReadAsOlderReadersReadThem) {
    const std::vector<MarkerList> markers = {
        {CClassList(Standard(u"Steam"), 3), CClassList(Standard(u"Steam 2"), 3), CClassList(Standard(u""), 3)},
        {CClassList(Roll(u"Gas"), 13)},
        {CClassList(Symbol(), 2), CClassList(Symbol(), 2)},
    };
    for (Variant variant : kVariants) {
        for (const MarkerList& marker : markers) {
            // The trace number holds the variant above 10000 and the style below it, so 11001
            // would be variant value 1 with style 1001.
            SCOPED_TRACE(int(variant) * 10000 + marker.front().m_nStyle);
            const std::string bytes = EncodeMarker(marker, variant);
            const auto read = DecodeMarker(bytes, variant);
            ASSERT_TRUE(read);
            ExpectSame(*read, marker, variant);
            // The independent reader reads every byte and the same labels.
            OldReader old{bytes};
            const std::vector<OldLabel> labels = old.Read(variant);
            // The plain reader ending exactly at the last byte also shows that no extra block is
            // written when the labels agree.
            EXPECT_EQ(old.at, bytes.size());
            ASSERT_EQ(labels.size(), marker.size());
            for (std::size_t i = 0; i < labels.size(); ++i) {
                EXPECT_EQ(labels[i].style, marker[i].m_nStyle);
                EXPECT_EQ(labels[i].norm, marker[i].m_nNorm);
                EXPECT_EQ(labels[i].contents, marker[i].ContentsIndex());
                if (const InfoHolderStandard* r = marker[i].m_pStandard.get()) {
                    EXPECT_EQ(labels[i].legend, (variant == Variant::kEuro ? r->legend : r->legendLine1).Str());
                }
            }
            // Only the first label, when asked.
            const auto first = DecodeMarker(bytes, variant, true);
            // The third argument stops after one label. The three-label marker must give one here
            // as well, without the unread rest counting as damage.
            ASSERT_TRUE(first);
            EXPECT_EQ(first->size(), 1u);
        }
    }
}

TEST(MarkerFile, LabelsThatDifferComeBackWholeAndOlderReadersStopBeforeTheBlock) {
    // Differs from the first label in contents, width and length, and is given norm 9 below, so
    // hardly any header value fits it.
    InfoHolderStandard wide = Standard(u"Air", 4);
    wide.tapeWidth = 1.0;
    wide.markerLength = 8;
    // The first label sets the header: standard style, norm 2, contents 0, width 0.5. Each of the
    // others departs from it in at least one value, which forces the extra block.
    const MarkerList marker = {CClassList(Standard(u"Water", 0), 2), CClassList(Standard(u"Oil", 7), 2),
                               CClassList(wide, 9), CClassList(Roll(u"Gas"), 13), CClassList(Symbol(), 2)};
    for (Variant variant : kVariants) {
        SCOPED_TRACE(int(variant));
        const std::string bytes = EncodeMarker(marker, variant);
        const auto read = DecodeMarker(bytes, variant);
        ASSERT_TRUE(read);
        ExpectSame(*read, marker, variant);

        OldReader old{bytes};
        const std::vector<OldLabel> labels = old.Read(variant);
        ASSERT_EQ(labels.size(), marker.size());
        // The plain reader has gone through five bodies of the header's style and stops where the
        // block's tag begins. This holds only if a body is written there for each label, even for
        // one of another style.
        EXPECT_EQ(bytes.substr(old.at, 4), "PMLB");
        // By the header: the first label's style, norm and sizes for all;
        // the labels of another style read as default bodies.
        EXPECT_EQ(labels[1].legend, u"Oil");
        // The label was saved with contents 7 and comes back with that through DecodeMarker; read
        // by the header alone it gets the first label's 0.
        EXPECT_EQ(labels[1].contents, 0);
        EXPECT_EQ(labels[2].width, 0.5);
        EXPECT_EQ(labels[3].style, kStyleStandard);
        EXPECT_TRUE(labels[3].legend.empty());
        EXPECT_EQ(labels[4].arrowDirection, kArrowBoth);
    }
}

TEST(MarkerFile, AnOlderDuctStandardBodyWithoutItsCutOutModeReadsAsNoCut) {
    // The last integer is the graphics count, and the bytes end where the cut-out mode would
    // stand.
    const std::string old = I32(1001) + I32(1) + I32(12) + I32(2) + F64(5.0) + F64(0.3125) + F64(0.5) +
                            Str(u"GAS") + Str(u"LINE 4") + Str(u"") + I32(0) + I32(1) + I32(0) + I32(0);
    const auto read = DecodeMarker(old, Variant::kDuct);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().m_pStandard->cutOutMode, kNoCut);
    EXPECT_EQ(read->front().m_pStandard->legendLine2, CString(u"LINE 4"));
    EXPECT_EQ(read->front().m_pStandard->contentsIndex, 2);
    // Part of the mode is damage; in the European layout it is never optional.
    EXPECT_FALSE(DecodeMarker(old + "\x02\x00", Variant::kDuct));
    // Read in the European order, the last 0 becomes the cut-out mode and then no bytes are left
    // for the graphics count.
    EXPECT_FALSE(DecodeMarker(old, Variant::kEuro));
}

// Most cases take a good one-label file and spoil a single value, so a refusal points at the check
// for that value.
TEST(MarkerFile, DamagedFilesGiveNoLabels) {
    const std::string head = I32(1001) + I32(1) + I32(2) + I32(0);
    const std::string sizes = F64(5.0) + F64(0.3125) + F64(0.5);
    // The last two integers are both 0, so cut-out mode and graphics count can trade places and
    // this body is good in both layouts. The cases built on it can therefore be run under both
    // variants.
    const std::string body = Str(u"Water") + Str(u"") + Str(u"") + I32(2) + I32(1) + I32(1) + I32(0) + I32(0);
    // NaN compares false with everything, so a range check written as "too small or too large"
    // would let it through; it needs a case of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"count -1", I32(1001) + I32(-1) + I32(2) + I32(0) + sizes + body},
        {"count 1000", I32(1001) + I32(1000) + I32(2) + I32(0) + sizes + body},
        {"count huge", I32(1001) + I32(0x7FFFFFFF) + I32(2) + I32(0) + sizes + body},
        {"count beyond the bodies", I32(1001) + I32(2) + I32(2) + I32(0) + sizes + body},
        {"negative contents index", I32(1001) + I32(1) + I32(2) + I32(-3) + sizes + body},
        {"NaN length", head + F64(nan) + F64(0.3125) + F64(0.5) + body},
        {"infinite width", head + F64(5.0) + F64(0.3125) + F64(inf) + body},
        {"negative height", head + F64(5.0) + F64(-1) + F64(0.5) + body},
        {"string longer than the file", head + sizes + I32(1000) + "W\0" + body},
        {"negative string length", head + sizes + I32(-2) + body},
        {"graphics count beyond the file",
         head + sizes + Str(u"W") + Str(u"") + Str(u"") + I32(2) + I32(1) + I32(1) + I32(0) + I32(3) + Str(u"a")},
        {"negative graphics count",
         head + sizes + Str(u"W") + Str(u"") + Str(u"") + I32(2) + I32(1) + I32(1) + I32(-1) + I32(-1)},
        {"trailing bytes", head + sizes + body + "x"},
        {"block with a wrong tag", head + sizes + body + "PMLX" + I32(1)},
        {"block of another version", head + sizes + body + "PMLB" + I32(2)},
        {"block cut short", head + sizes + body + "PMLB" + I32(1) + I32(1001)},
        {"block with a bad style",
         head + sizes + body + "PMLB" + I32(1) + I32(1004) + I32(2) + I32(0) + sizes + body},
        {"block with a NaN size",
         head + sizes + body + "PMLB" + I32(1) + I32(1001) + I32(2) + I32(0) + F64(nan) + F64(1) + F64(1) + body},
        {"empty file", ""},
        {"arrow direction 3", head + sizes + Str(u"W") + Str(u"") + Str(u"") + I32(3) + I32(1) + I32(1) + I32(0) + I32(0)},
        {"arrow after the legend 2",
         head + sizes + Str(u"W") + Str(u"") + Str(u"") + I32(2) + I32(2) + I32(1) + I32(0) + I32(0)},
        {"arrow before the legend -1",
         head + sizes + Str(u"W") + Str(u"") + Str(u"") + I32(2) + I32(1) + I32(-1) + I32(0) + I32(0)},
        {"cut-out mode 3", head + sizes + Str(u"W") + Str(u"") + Str(u"") + I32(2) + I32(1) + I32(1) + I32(3) + I32(0) + I32(3)},
        {"norm -1", I32(1001) + I32(1) + I32(-1) + I32(0) + sizes + body},
        {"norm 100", I32(1001) + I32(1) + I32(100) + I32(0) + sizes + body},
        {"symbol kind 2", I32(1003) + I32(1) + I32(2) + I32(0) + sizes + I32(2) + I32(0) + Str(u"")},
        {"block with norm 100",
         head + sizes + body + "PMLB" + I32(1) + I32(1001) + I32(100) + I32(0) + sizes + body},
        // Sizes no tape has: laid out, they took millions of parts or overflowed.
        {"length 100000 inches", head + F64(1e5) + F64(0.3125) + F64(0.5) + body},
        {"length 1e6 inches", head + F64(1e6) + F64(0.3125) + F64(0.5) + body},
        {"length 1e12 inches", head + F64(1e12) + F64(0.3125) + F64(0.5) + body},
        {"width 9e15 inches", head + F64(5.0) + F64(0.3125) + F64(9e15) + body},
        {"width 1e6 inches", head + F64(5.0) + F64(0.3125) + F64(1e6) + body},
        {"width 0.001 inches", head + F64(1200) + F64(0) + F64(0.001) + body},
        {"width 0", head + F64(5.0) + F64(0) + F64(0) + body},
        {"text height 1e300 inches", head + F64(5.0) + F64(1e300) + F64(0.5) + body},
        {"standard marker of length 0", head + F64(0) + F64(0.3125) + F64(0.5) + body},
        {"block with a standard marker of length 0",
         head + sizes + body + "PMLB" + I32(1) + I32(1001) + I32(2) + I32(0) + F64(0) + F64(1) + F64(1) + body},
        {"block with a length of 100000 inches",
         head + sizes + body + "PMLB" + I32(1) + I32(1001) + I32(2) + I32(0) + F64(1e5) + F64(1) + F64(1) + body},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.name);
        // A refusal is an empty optional. A marker without labels is a different answer, checked
        // at the end of this test.
        for (Variant variant : kVariants) EXPECT_FALSE(DecodeMarker(c.bytes, variant));
    }
    // The largest sizes the programs make read: the widest tape, and a
    // wrapped marker as long as a printer of 100 inches takes.
    for (const std::string& large : {head + F64(99.9) + F64(3.5) + F64(6.0) + body,
                                     head + F64(32) + F64(0) + F64(4.0) + body}) {
        // These guard the limits from the other side: length 99.9 and width 6.0 must pass, as must
        // a text height of 0. In the "width 0" case above it is thus the width that is refused,
        // not the zero height beside it.
        EXPECT_TRUE(DecodeMarker(large, Variant::kEuro));
    }
    // As older readers do: an unknown style or no labels read as an empty marker.
    for (const std::string& empty :
         {I32(1004) + I32(1) + I32(2) + I32(0) + sizes + body, I32(1001) + I32(0) + I32(2) + I32(0) + sizes}) {
        const auto read = DecodeMarker(empty, Variant::kEuro);
        // The optional must hold a value here, and the list inside it must be empty. A caller can
        // so tell a file with nothing to show from a damaged one.
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->empty());
    }
}

TEST(MarkerFile, EveryCutOfAFileIsDamageExceptWhereAnOlderFileEnds) {
    // Contents 7, together with norm 3 below, sets this label apart from the first, so the marker
    // gets a block after its bodies.
    InfoHolderStandard other = Standard(u"Oil", 7);
    const MarkerList differing = {CClassList(Standard(u"Water"), 2), CClassList(other, 3), CClassList(Roll(u"G"), 4)};
    const MarkerList agreeing = {CClassList(Standard(u"Water"), 2), CClassList(Standard(u"Oil"), 2)};
    for (Variant variant : kVariants) {
        for (const MarkerList* marker : {&differing, &agreeing}) {
            const std::string bytes = EncodeMarker(*marker, variant);
            // Where the header's bodies end (an older file), and for the
            // duct-label layout before the last body's optional cut-out mode.
            OldReader old{bytes};
            // Called only to move the cursor; the labels it returns are not needed.
            old.Read(variant);
            const std::size_t bodiesEnd = old.at;
            // The full length is left out, as other tests read whole files. For the agreeing
            // marker the bodies end at the last byte, so there the first allowed cut is never
            // reached and only the duct one counts.
            for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
                SCOPED_TRACE(cut);
                const auto read = DecodeMarker(std::string_view(bytes).substr(0, cut), variant);
                // The 4 is the size of the last body's cut-out mode. A duct file cut just before
                // it looks like one written without the mode; a cut one byte to either side must
                // be refused.
                const bool olderEnd = cut == bodiesEnd || (variant == Variant::kDuct && cut == bodiesEnd - 4);
                EXPECT_EQ(read.has_value(), olderEnd);
                // A file that loses its whole block still gives as many labels as its header says,
                // only with the header's values.
                if (read) { EXPECT_EQ(read->size(), marker->size()); }
            }
        }
    }
}

TEST(MarkerFile, DamagedMarkerFilesGiveNoLabelsOrLabelsThatReSaveAlike) {
    const MarkerList markers[] = {
        {CClassList(Standard(u"Water"), 2), CClassList(Standard(u"Oil", 7), 3), CClassList(Roll(u"Gas"), 13),
         CClassList(Symbol(), 2)},
        {CClassList(Symbol(), 2), CClassList(Symbol(), 2)},
    };
    // A fixed start makes a failure repeatable, and the increment gives each pairing of variant
    // and marker its own seed, 3903 to 3906.
    std::uint32_t seed = 3903;
    for (Variant variant : kVariants) {
        for (const MarkerList& marker : markers) {
            for (const auto& [index, bytes] : testsupport::Mutants(EncodeMarker(marker, variant), seed++, 150)) {
                SCOPED_TRACE(index);
                const auto read = DecodeMarker(bytes, variant);
                // A changed byte may do no harm, may be damage, or may turn the style into an
                // unknown one, which reads as an empty marker. Only results with labels can be
                // saved again.
                if (!read || read->empty()) continue;
                const std::string saved = EncodeMarker(*read, variant);
                const auto reread = DecodeMarker(saved, variant);
                ASSERT_TRUE(reread);
                // The second save is compared with the first, not with the changed bytes. Those
                // may be readable in a form the encoder does not write, such as a duct body
                // without its cut-out mode.
                EXPECT_EQ(EncodeMarker(*reread, variant), saved);
            }
        }
    }
}

TEST(MarkerFile, MarkerFileNames) {
    // The name is cut at its last dot and ".pmd" put on. The dot is looked for in the whole path,
    // so "\Store\a.b\Marker1" is cut inside its folder name and gives "\Store\a.pmd". With no dot,
    // or nothing before it, the result is empty.
    struct Case {
        const char16_t* label;
        const char16_t* marker;
    } cases[] = {
        {u"\\Store\\Labels\\M1.hpm", u"\\Store\\Labels\\M1.pmd"},
        {u"\\Store\\Line 4.pm", u"\\Store\\Line 4.pmd"},
        {u"\\Store\\a.b\\Marker1.cpm", u"\\Store\\a.b\\Marker1.pmd"},
        {u"\\Store\\a.b\\Marker1", u"\\Store\\a.pmd"},
        {u"Marker1", u""},
        {u".hpm", u""},
        {u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(c.label)));
        EXPECT_EQ(GetMarkerFileName(c.label), CString(c.marker));
    }
}

TEST(MarkerFile, FilesOnTheDevice) {
    // Has to be made before any device path is used: "\Store\Labels\M1.pmd" then stands for
    // Store/Labels/M1.pmd below this folder.
    testsupport::DeviceRootFolder root{"pipemarker"};
    const MarkerList marker = {CClassList(Standard(u"Water"), 2), CClassList(Roll(u"Gas"), 13)};
    std::filesystem::create_directories(root / "Store" / "Labels");
    ASSERT_TRUE(WriteMarkerFile(u"\\Store\\Labels\\M1.pmd", marker, Variant::kEuro));
    // The list starts with a label in it, so the comparison after the load shows that loading
    // replaces the list and does not add to it.
    MarkerList read = {CClassList(Symbol(), 1)};
    ASSERT_EQ(LoadDuctlabelFile(u"\\Store\\Labels\\M1.pmd", Variant::kEuro, read), ReadResult::kRead);
    ExpectSame(read, marker, Variant::kEuro);
    // A finished save leaves nothing under the temporary name it writes to first.
    EXPECT_FALSE(std::filesystem::exists(root / "Store" / "Labels" / "M1.pmd.tmp"));

    // A second save replaces the file.
    const MarkerList one = {CClassList(Standard(u"Air"), 2)};
    ASSERT_TRUE(WriteMarkerFile(u"\\Store\\Labels\\M1.pmd", one, Variant::kEuro));
    // The list still holds two labels from the first load and must come back with one.
    ASSERT_EQ(LoadDuctlabelFile(u"\\Store\\Labels\\M1.pmd", Variant::kEuro, read), ReadResult::kRead);
    ExpectSame(read, one, Variant::kEuro);

    // A folder that is missing cannot be written; a missing file cannot be
    // opened; a damaged one adds nothing to the list.
    EXPECT_FALSE(WriteMarkerFile(u"\\Store\\Missing\\M2.pmd", one, Variant::kEuro));
    EXPECT_FALSE(WriteMarkerFile(u"", one, Variant::kEuro));
    EXPECT_EQ(LoadDuctlabelFile(u"\\Store\\Labels\\M2.pmd", Variant::kEuro, read), ReadResult::kCannotOpen);
    // A file that cannot be opened also empties the list, so a caller does not go on with the
    // labels of the marker before.
    EXPECT_TRUE(read.empty());
    // Only 8 of the header's 40 bytes: a style and a count of 5, with nothing after them.
    testsupport::WriteFile(root / "Store" / "Labels" / "M3.pmd", I32(1001) + I32(5));
    // Filled again on purpose; the list is empty by now, and the check after the load would
    // otherwise prove nothing.
    read = one;
    EXPECT_EQ(LoadDuctlabelFile(u"\\Store\\Labels\\M3.pmd", Variant::kEuro, read), ReadResult::kDamaged);
    EXPECT_TRUE(read.empty());
    // A file larger than 999 labels fill is damage, refused before it is
    // held, even when its head reads as an empty marker.
    const std::filesystem::path huge = root / "Store" / "Labels" / "M4.pmd";
    testsupport::WriteFile(huge, I32(1001) + I32(0) + I32(2) + I32(0) + F64(5.0) + F64(0.3125) + F64(0.5));
    // Shows that the header alone is accepted as an empty marker, so the refusal below comes from
    // the bytes added after it.
    ASSERT_EQ(LoadDuctlabelFile(u"\\Store\\Labels\\M4.pmd", Variant::kEuro, read), ReadResult::kRead);
    // Grows the file to one byte over the limit; the added part reads as zeros.
    std::filesystem::resize_file(huge, platform::kMostWholeFileBytes + 1);
    EXPECT_EQ(LoadDuctlabelFile(u"\\Store\\Labels\\M4.pmd", Variant::kEuro, read), ReadResult::kDamaged);
}

TEST(MarkerFile, WhatIsNoRegularFileIsNotOpened) {
    testsupport::DeviceRootFolder root{"pipemarker"};
    const std::filesystem::path folder = root / "Store";
    std::filesystem::create_directories(folder);
    const MarkerList one = {CClassList(Standard(u"Air"), 2)};
    ASSERT_TRUE(WriteMarkerFile(u"\\Store\\Whole.pmd", one, Variant::kEuro));
    // A pipe nobody writes to held the program in its first read.
    ASSERT_EQ(::mkfifo((folder / "Line 4.pmd").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "Folder.pmd");
    // The link leads to the pipe, so a check that looked only at the link itself, and not at what
    // it leads to, would not be enough.
    std::filesystem::create_symlink(folder / "Line 4.pmd", folder / "Link.pmd");
    const struct {
        const char16_t* path;
        ReadResult expected;
    } cases[] = {
        {u"\\Store\\Line 4.pmd", ReadResult::kCannotOpen},
        {u"\\Store\\Folder.pmd", ReadResult::kCannotOpen},
        {u"\\Store\\Link.pmd", ReadResult::kCannotOpen},
        {u"\\Store\\Whole.pmd", ReadResult::kRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(c.path)));
        // Each case starts with one label, so the size of 0 expected after a refusal shows that
        // the list was cleared.
        MarkerList read = one;
        EXPECT_EQ(LoadDuctlabelFile(c.path, Variant::kEuro, read), c.expected);
        EXPECT_EQ(read.size(), c.expected == ReadResult::kRead ? 1u : 0u);
    }
}

TEST(MarkerFile, AnUnwritableFileLeavesTheOldOneAsItWas) {
    testsupport::DeviceRootFolder root{"pipemarker"};
    const std::filesystem::path folder = root / "Store";
    std::filesystem::create_directories(folder);
    const MarkerList one = {CClassList(Standard(u"Air"), 2)};
    ASSERT_TRUE(WriteMarkerFile(u"\\Store\\M1.pmd", one, Variant::kEuro));
    const std::string before = testsupport::ReadFile(folder / "M1.pmd");
    // The temporary name is taken by a folder: nothing can be written.
    std::filesystem::create_directories(folder / "M1.pmd.tmp");
    // The save must fail before it touches M1.pmd. The label differs from the saved one in text
    // and norm, so a partial overwrite would show in the bytes compared below.
    EXPECT_FALSE(WriteMarkerFile(u"\\Store\\M1.pmd", {CClassList(Standard(u"Oil"), 3)}, Variant::kEuro));
    EXPECT_EQ(testsupport::ReadFile(folder / "M1.pmd"), before);
}

TEST(MarkerFile, ASaveCutShortAtAnyMomentLeavesAWholeFile) {
    testsupport::DeviceRootFolder root{"pipemarker"};
    const std::filesystem::path file = root / "Store" / "M1.pmd";
    std::filesystem::create_directories(file.parent_path());
    const MarkerList one = {CClassList(Standard(u"Air"), 2)};
    ASSERT_TRUE(WriteMarkerFile(u"\\Store\\M1.pmd", one, Variant::kEuro));
    const std::string before = testsupport::ReadFile(file);
    const MarkerList two = {CClassList(Standard(u"Oil"), 3), CClassList(Standard(u"Gas"), 3)};
    // The power goes once the new bytes are on disk, before they take the
    // file's name: the old file is there, whole, at that moment.
    std::string seen;
    // The hook runs between writing the temporary file and renaming it, and returning false gives
    // the save up at that point. It holds seen and file by reference, so it must be taken out
    // before they go out of scope.
    SetSettingsReplaceHookForTesting([&](const std::filesystem::path& temporary) {
        seen = testsupport::ReadFile(file);
        // The new bytes must be complete under the temporary name before the rename, or the rename
        // could put a half-written file in place of a whole one.
        EXPECT_EQ(testsupport::ReadFile(temporary), EncodeMarker(two, Variant::kEuro));
        return false;
    });
    EXPECT_FALSE(WriteMarkerFile(u"\\Store\\M1.pmd", two, Variant::kEuro));
    // The hook outlives the call that used it; left in place, it would also stop the save below
    // and those of later tests.
    SetSettingsReplaceHookForTesting(nullptr);
    EXPECT_EQ(seen, before);
    // Read once more after the save has returned, as giving up must not change the old file
    // either.
    EXPECT_EQ(testsupport::ReadFile(file), before);
    // The next save goes through.
    ASSERT_TRUE(WriteMarkerFile(u"\\Store\\M1.pmd", two, Variant::kEuro));
    // The abandoned save may have left its temporary file behind, and that must not get in the way
    // of this one.
    EXPECT_EQ(testsupport::ReadFile(file), EncodeMarker(two, Variant::kEuro));
}

}  // namespace marker_file_test
