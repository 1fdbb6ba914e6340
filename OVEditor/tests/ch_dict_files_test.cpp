// Loading the pinyin dictionaries from small fixture files, and the usage
// counts with their stamps.
#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>
#include <utime.h>

#include "app/ctime.h"
#include "oveditor/ov_ch_dict.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/whole_file.h"
#include "testsupport/files.h"
#include "testsupport/mutations.h"
#include "testsupport/temp_folder.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Runs the static loader of OVCHDict over small dictionary files in a temporary device root, then
// compares the tables it builds and the usage and stamp files it writes back. SGLCHAR, SGLWORD and
// DBL are the inputs; SGLFREQ and DBLFREQ hold a line of counts per letter, and the stamps in
// SGLFREQ/modtime.txt decide whether saved counts still apply. The tables are static and outlive a
// test, so the fixture clears them on both sides. Files must be written, and their times set,
// before Load reads them.
class PinyinDictionary : public ::testing::Test {
protected:
    void SetUp() override { OVCHDict::ClearTables(); }
    void TearDown() override { OVCHDict::ClearTables(); }

    std::filesystem::path Dict(const std::string& relative) const { return root_ / "Windows" / "CHDICT" / relative; }
    // The device path resolves under root_, so the loader finds what was written through Dict; it
    // adds the CHDICT folder itself.
    void Load() { OVCHDict::InitializeChDict(u"\\Windows\\"); }
    // Sets a file's modification time (local calendar time).
    void Touch(const std::string& relative, int year, int month, int day, int hour, int minute, int second) {
        // Writing a file sets its time to now, so Touch belongs after WriteFile and before the
        // Load that is to see the time.
        const std::time_t time = CTime(year, month, day, hour, minute, second).GetTime();
        const utimbuf times{time, time};
        // A failed ASSERT returns from Touch only; the calling test is marked failed but runs on.
        ASSERT_EQ(utime(Dict(relative).c_str(), &times), 0);
    }

    testsupport::DeviceRootFolder root_{"pinyin"};
};

// The braces pick the vector's iterator-range constructor, which narrows each int to 16 bits.
std::vector<std::uint16_t> Codes(std::initializer_list<int> codes) { return {codes.begin(), codes.end()}; }

// The codes are five characters wide, padded with spaces, zeros or a sign, so "  123" and "00123"
// both read as 123. A group without pinyin makes an entry with an empty name here, and the closing
// xx, having no bracket, makes none.
TEST_F(PinyinDictionary, SingleCharactersAndWordsAreReadIntoCumulativeTables) {
    WriteFile(Dict("SGLCHAR/n.txt"), "ni[20320,  123,00123]\r\nna[21738]\r\n[00065 00066]\r\nxx");
    WriteFile(Dict("DBL/n.txt"), "nihao[20320 22909 20320 -0001]\r\n");
    Load();
    EXPECT_EQ(OVCHDict::asSglCharPinyinStartswith, std::vector<CString>{CString(u"n")});
    EXPECT_EQ(OVCHDict::asSglCharPinyinary, (std::vector<CString>{u"ni", u"na", u""}));
    // Entry i owns the codes from offset i up to offset i+1: ni has 0 to 2, na has 3, and the
    // nameless entry has 4 and 5.
    EXPECT_EQ(OVCHDict::auiSglCharUnicodeOffset, (std::vector<std::uint32_t>{0, 3, 4, 6}));
    // One step per letter, counted in pinyin entries rather than codes: the file for n holds
    // three.
    EXPECT_EQ(OVCHDict::auiSglCharPinyinSearchOffset, (std::vector<std::uint32_t>{0, 3}));
    EXPECT_EQ(OVCHDict::awSglCharUnicodeVal, Codes({20320, 123, 123, 21738, 65, 66}));
    EXPECT_EQ(OVCHDict::asPinyinary, std::vector<CString>{CString(u"nihao")});
    // -0001 kept in 16 bits is 0xFFFF.
    EXPECT_EQ(OVCHDict::awUnicodeVal, Codes({20320, 22909, 20320, 0xFFFF}));
    EXPECT_EQ(OVCHDict::auiUnicodeOffset, (std::vector<std::uint32_t>{0, 4}));
    EXPECT_EQ(OVCHDict::sRootDir, CString(u"\\Windows\\"));
}

// A second main window in one process loads the dictionaries again: the
// tables come out as after the first load, not doubled or out of step.
TEST_F(PinyinDictionary, LoadingAgainGivesTheSameTables) {
    WriteFile(Dict("SGLCHAR/n.txt"), "ni[20320 20321]\r\nna[21738]\r\n");
    WriteFile(Dict("SGLCHAR/h.txt"), "hao[22909]\r\n");
    WriteFile(Dict("SGLWORD/words.txt"), "ni[22909 20204]\r\n");
    WriteFile(Dict("DBL/n.txt"), "nihao[20320 22909]\r\n");
    Load();
    // The tables are static and the next load rebuilds them in place, so the expected values must
    // be copies. ClearTables is left out between the loads on purpose, as that is the case under
    // test.
    const auto single = OVCHDict::auiSglCharUnicodeOffset, counts = OVCHDict::auiSglCharUsageCount;
    const auto letters = OVCHDict::auiSglCharPinyinSearchOffset, words = OVCHDict::awPinyinWithMappingWordCountOffset;
    const auto pairs = OVCHDict::auiDblCharUsageCount;
    Load();
    EXPECT_EQ(OVCHDict::auiSglCharUnicodeOffset, single);
    EXPECT_EQ(OVCHDict::auiSglCharPinyinSearchOffset, letters);
    EXPECT_EQ(OVCHDict::awPinyinWithMappingWordCountOffset, words);
    EXPECT_EQ(OVCHDict::auiSglCharUsageCount, counts);
    EXPECT_EQ(OVCHDict::auiDblCharUsageCount, pairs);
    // The file for h was written second but its entry comes first, so the letters' order does not
    // depend on the order of writing.
    EXPECT_EQ(OVCHDict::asSglCharPinyinary, (std::vector<CString>{u"hao", u"ni", u"na"}));
}

// Unlike in SGLCHAR, a group on its own line here belongs to the entry above it. So ni has three
// groups of 2, 0 and 1 codes and hao has one; the comma before hao's closing bracket adds no code.
TEST_F(PinyinDictionary, ContinuationGroupsOnLinesOfTheirOwnJoinThePreviousEntry) {
    WriteFile(Dict("SGLWORD/words.txt"), "ni[22909 20204][]\r\n[30340]\r\nhao[20154,]\r\n");
    Load();
    EXPECT_EQ(OVCHDict::asPinyinWithWord, (std::vector<CString>{u"ni", u"hao"}));
    // Groups per pinyin, summed: three for ni, then one for hao.
    EXPECT_EQ(OVCHDict::awPinyinWithMappingWordCountOffset, (std::vector<std::uint32_t>{0, 3, 4}));
    // Codes per group, summed: the repeated 2 is the empty group, which keeps its place so that
    // later groups keep their numbers.
    EXPECT_EQ(OVCHDict::awNoofIndivMappingCounOffset, (std::vector<std::uint32_t>{0, 2, 2, 3, 4}));
    EXPECT_EQ(OVCHDict::awSingleWordPredUnicode, Codes({22909, 20204, 30340, 20154}));
}

TEST_F(PinyinDictionary, BrokenGroupsAreDroppedAndNothingIsReadPastTheData) {
    const struct {
        const char* name;
        const char* text;
        std::vector<CString> pinyin;
        std::vector<std::uint16_t> codes;
    } cases[] = {
        {"no closing bracket", "ni[20320]\r\nna[21738", {u"ni"}, Codes({20320})},
        {"a code cut short", "ni[20320]\r\nna[217]", {u"ni"}, Codes({20320})},
        {"a bracket at the very end", "ni[20320]\r\nna[", {u"ni"}, Codes({20320})},
        {"pinyin broken by a line", "n\ni[20320]", {u"i"}, Codes({20320})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole table of cases, so each case has to clear the tables
        // itself.
        OVCHDict::ClearTables();
        WriteFile(Dict("SGLCHAR/n.txt"), c.text);
        Load();
        EXPECT_EQ(OVCHDict::asSglCharPinyinary, c.pinyin);
        EXPECT_EQ(OVCHDict::awSglCharUnicodeVal, c.codes);
    }
}

TEST_F(PinyinDictionary, RandomBytesLoadCleanly) {
    // The fixed seed gives the same files in every run, so a failure can be repeated.
    std::mt19937 random(27);
    for (int round = 0; round < 20; ++round) {
        OVCHDict::ClearTables();
        for (const char* file : {"SGLCHAR/a.txt", "SGLWORD/w.txt", "DBL/a.txt", "SGLFREQ/atime.txt", "SGLFREQ/modtime.txt"}) {
            std::string bytes(random() % 300, '\0');
            // The literal has twelve characters, and index 12 is its terminating null, so null
            // bytes turn up in the files too.
            for (char& c : bytes) c = "[]0123 ,\r\nab"[random() % 13];
            WriteFile(Dict(file), bytes);
        }
        Load();
        // Calling back() relies on the offsets having their starting 0 even when no entry was
        // read.
        EXPECT_EQ(OVCHDict::auiSglCharUnicodeOffset.back(), OVCHDict::awSglCharUnicodeVal.size());
        EXPECT_EQ(OVCHDict::auiSglCharUsageCount.size(), OVCHDict::awSglCharUnicodeVal.size());
        // A word is two codes and has one count.
        EXPECT_EQ(OVCHDict::auiDblCharUsageCount.size(), OVCHDict::awUnicodeVal.size() / 2);
    }
}

// Mutants of a small sound dictionary load within their data, with tables
// whose offsets agree with their contents, and a search over them stays in
// bounds.
TEST_F(PinyinDictionary, DamagedDictionariesLoadCleanlyAndCanBeSearched) {
    const std::pair<const char*, std::string> sound[] = {
        {"SGLCHAR/n.txt", "ni[20320 20321 20322]\r\nna[21738]\r\n"},
        {"SGLCHAR/h.txt", "hao[22909,22823]\r\n"},
        {"SGLWORD/w.txt", "ni[22909 20204][00065]\r\nhao[20320]\r\n"},
        {"DBL/n.txt", "nihao[20320 22909 20320 20204]\r\n"},
        {"SGLFREQ/ntime.txt", "1,2,3,1,\r\n"},
    };
    for (const auto& [file, text] : sound) WriteFile(Dict(file), text);
    std::uint32_t seed = 3904;
    for (const auto& [file, good] : sound) {
        SCOPED_TRACE(file);
        // The seed moves on with each file, so the files get different mutants, yet the same ones
        // in every run.
        for (const auto& [index, bytes] : testsupport::Mutants(good, seed++, 50)) {
            SCOPED_TRACE(index);
            OVCHDict::ClearTables();
            WriteFile(Dict(file), bytes);
            Load();
            // ASSERT ends the test at the first table out of step, before the search below would
            // index through it.
            ASSERT_EQ(OVCHDict::auiSglCharUnicodeOffset.back(), OVCHDict::awSglCharUnicodeVal.size());
            ASSERT_EQ(OVCHDict::auiSglCharUsageCount.size(), OVCHDict::awSglCharUnicodeVal.size());
            ASSERT_EQ(OVCHDict::auiDblCharUsageCount.size(), OVCHDict::awUnicodeVal.size() / 2);
            OVCHDict dict;
            for (const char16_t* typed : {u"ni", u"nihao"}) {
                CString pinyin(typed);
                dict.SearchPinyin(pinyin);
                CStringArray shown;
                dict.FillChCharsToArray(shown);
                // Choices are numbered from 1, so choice 1 exists only when the search listed
                // something.
                if (dict.GetNoofChars() > 0) dict.UpdateFreqUsedCharUsageCountArray(pinyin, 1);
            }
        }
        // Puts the sound text back, so that just one dictionary is damaged at a time.
        WriteFile(Dict(file), good);
    }
}

// The offset tables keep one leading 0, which lets the first entry be looked up like the others;
// the code tables have no such element.
TEST_F(PinyinDictionary, NoFoldersGiveTablesWithTheirStartingElementsOnly) {
    Load();
    EXPECT_EQ(OVCHDict::auiSglCharPinyinSearchOffset, std::vector<std::uint32_t>{0});
    EXPECT_EQ(OVCHDict::auiSglCharUnicodeOffset, std::vector<std::uint32_t>{0});
    EXPECT_EQ(OVCHDict::awPinyinWithMappingWordCountOffset, std::vector<std::uint32_t>{0});
    EXPECT_EQ(OVCHDict::auiSglTotalChCharsIndiv, std::vector<std::uint32_t>{0});
    EXPECT_TRUE(OVCHDict::awUnicodeVal.empty());
}

// A dictionary file larger than a whole read may hold is read as empty,
// unread, and the log names it once however often the tables are loaded;
// the files beside it are read.
TEST_F(PinyinDictionary, AFileTooLargeToReadIsNamedOnceAndReadAsEmpty) {
    WriteFile(Dict("SGLCHAR/n.txt"), "ni[20320 20321]\r\n");
    WriteFile(Dict("SGLCHAR/h.txt"), "hao[22909]\r\n");
    // One byte past the limit, and resize_file fills the added length with zeros, so no large
    // buffer is needed here.
    std::filesystem::resize_file(Dict("SGLCHAR/h.txt"), platform::kMostWholeFileBytes + 1);
    Load();
    OVCHDict::ClearTables();
    Load();
    EXPECT_EQ(OVCHDict::awSglCharUnicodeVal, Codes({20320, 20321}));
    // The test offers the same message itself, and false means it was already logged. The text
    // must therefore match the loader's to the last character, sizes included.
    EXPECT_FALSE(platform::DebugOutputOnce("pinyin dictionary: " + Dict("SGLCHAR/h.txt").string() +
                                           ": the file is 16777217 bytes, more than the 16777216 a file read whole "
                                           "may hold; it is read as empty\n"));
}

// A count belongs to a place in the file, not to a character: 20320 appears twice under ni and has
// two counts. The four codes in DBL are two words and so have two counts.
TEST_F(PinyinDictionary, CountsStartAtOneAndTheStampsAreWritten) {
    WriteFile(Dict("SGLCHAR/n.txt"), "ni[20320 20320]\r\nna[21738]\r\n");
    WriteFile(Dict("DBL/n.txt"), "nihao[20320 22909 20320 22909]\r\n");
    Touch("SGLCHAR/n.txt", 2013, 5, 12, 9, 3, 7);
    Load();
    EXPECT_EQ(OVCHDict::auiSglCharUsageCount, (std::vector<std::uint32_t>{1, 1, 1}));
    EXPECT_EQ(OVCHDict::auiSglTotalChCharsIndiv, (std::vector<std::uint32_t>{0, 3}));
    EXPECT_EQ(OVCHDict::auiDblCharUsageCount, (std::vector<std::uint32_t>{1, 1}));
    EXPECT_EQ(ReadFile(Dict("SGLFREQ/ntime.txt")), "1,1,1,\r\n");
    EXPECT_EQ(ReadFile(Dict("DBLFREQ/ntime.txt")), "1,1,\r\n");
    // The stamp is the year, month, day, hour, minute and second run together without padding:
    // 2013, 5, 12, 9, 3, 7.
    EXPECT_EQ(ReadFile(Dict("SGLFREQ/modtime.txt")), "ntime=2013512937\r\n");
}

// The first Load writes stamps that match the files, which is why the second accepts the counts
// put in by hand. Without it there would be no stamps to compare with.
TEST_F(PinyinDictionary, CountsSurviveALoadAndOnlyAChangedLetterStartsOver) {
    WriteFile(Dict("SGLCHAR/n.txt"), "ni[20320 20321 20322]\r\n");
    WriteFile(Dict("SGLCHAR/h.txt"), "hao[22909]\r\n");
    Touch("SGLCHAR/n.txt", 2020, 1, 2, 3, 4, 5);
    Touch("SGLCHAR/h.txt", 2020, 1, 2, 3, 4, 5);
    Load();
    WriteFile(Dict("SGLFREQ/ntime.txt"), "7,0,-1,\r\n");
    std::u16string wide = u"\uFEFF5,\r\n";
    std::string utf16;
    // Low byte first, so the mark FEFF is written as FF FE.
    for (char16_t c : wide) utf16 += {char(c & 0xFF), char(c >> 8)};
    WriteFile(Dict("SGLFREQ/htime.txt"), utf16);  // UTF-16 LE with its mark

    OVCHDict::ClearTables();
    Load();
    auto countOf = [&](const char16_t* letter, std::size_t k) {
        // The letter's place gives the start of its counts. With one character under h and three
        // under n, n starts at 1, and its third count is at 1 + 2 = 3.
        for (std::size_t i = 0; i < OVCHDict::asSglCharPinyinStartswith.size(); ++i)
            if (OVCHDict::asSglCharPinyinStartswith[i] == CString(letter))
                return OVCHDict::auiSglCharUsageCount[OVCHDict::auiSglTotalChCharsIndiv[i] + k];
        return std::uint32_t{0};
    };
    EXPECT_EQ(countOf(u"n", 0), 7u);
    EXPECT_EQ(countOf(u"n", 1), 0u);
    // The -1 in the file wraps to the largest unsigned 32-bit value.
    EXPECT_EQ(countOf(u"n", 2), 4294967295u);
    EXPECT_EQ(countOf(u"h", 0), 5u);

    // Only the year changes, which turns n's stamp from 202012345 into 202112345 while h's stays
    // as it was.
    Touch("SGLCHAR/n.txt", 2021, 1, 2, 3, 4, 5);
    OVCHDict::ClearTables();
    Load();
    EXPECT_EQ(countOf(u"n", 0), 1u) << "a changed dictionary file starts its letter over";
    EXPECT_EQ(countOf(u"h", 0), 5u);
    const std::string stamps = ReadFile(Dict("SGLFREQ/modtime.txt"));
    EXPECT_NE(stamps.find("ntime=202112345\r\n"), std::string::npos);
    EXPECT_NE(stamps.find("htime=202012345\r\n"), std::string::npos);
}

// The dictionary has two characters, so just two counts fit. In the last case the counts do fit,
// and the stamp line without a value is what rejects them.
TEST_F(PinyinDictionary, UsageFilesThatDoNotFitStartTheirLetterOver) {
    WriteFile(Dict("SGLCHAR/n.txt"), "ni[20320 20321]\r\n");
    Load();
    const struct {
        const char* name;
        std::optional<std::string> usage;
        const char* stampLine;
    } cases[] = {
        {"missing", std::nullopt, nullptr},
        {"too few", "9,\r\n", nullptr},
        {"too many", "9,9,9,\r\n", nullptr},
        {"stamp line without =", "9,9,\r\n", "ntime"},
    };
    // Taken after the first Load; n.txt is not written again, so these stamps stay right for every
    // case.
    const std::string goodStamps = ReadFile(Dict("SGLFREQ/modtime.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Dict("SGLFREQ/ntime.txt"));
        if (c.usage) WriteFile(Dict("SGLFREQ/ntime.txt"), *c.usage);
        // Each case starts from the good stamps unless it brings its own line, so that one thing
        // at a time is wrong.
        WriteFile(Dict("SGLFREQ/modtime.txt"), c.stampLine ? std::string(c.stampLine) + "\r\n" : goodStamps);
        OVCHDict::ClearTables();
        Load();
        EXPECT_EQ(OVCHDict::auiSglCharUsageCount, (std::vector<std::uint32_t>{1, 1}));
        EXPECT_EQ(ReadFile(Dict("SGLFREQ/ntime.txt")), "1,1,\r\n");
        EXPECT_EQ(ReadFile(Dict("SGLFREQ/modtime.txt")), goodStamps);
    }
}

// Needs no fixture, as the function works on the text it is given and touches no files.
TEST(PinyinDictionaryLines, GetNextLineSkipsLineBreaks) {
    const CString text(u"\r\n\r\nfirst\r\n\nsecond\rlast");
    CString line;
    int at = OVCHDict::GetNextLine(text, 0, line);
    EXPECT_EQ(line, CString(u"first"));
    at = OVCHDict::GetNextLine(text, at, line);
    EXPECT_EQ(line, CString(u"second"));
    at = OVCHDict::GetNextLine(text, at, line);
    EXPECT_EQ(line, CString(u"last"));
    // The last line has no break, yet the position moves on as if one followed, one past the end.
    // That value may be passed back in, and gives -1 with an emptied line.
    EXPECT_EQ(at, text.GetLength() + 1);
    EXPECT_EQ(OVCHDict::GetNextLine(text, at, line), -1);
    EXPECT_EQ(line, CString());
}

}  // namespace
