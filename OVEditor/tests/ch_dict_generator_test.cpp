// The pinyin dictionary's generator: a small plain-text dictionary becomes
// the three dictionaries, which the loader reads and the search uses in the
// order of the weights.
#include <gtest/gtest.h>

#include "ch_dict_generator.h"
#include "oveditor/ov_ch_dict.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace {

using testsupport::ReadFile;

constexpr char kSource[] =
    "# a fixture dictionary\n"
    "---\n"
    "name: fixture\n"
    "...\n"
    "\n"
    "\xE4\xBD\xA0\tni\t100\n"         // 你
    "\xE5\xB0\xBC\tni\t300\n"         // 尼
    "\xE6\x8B\x9F\tni\t100\n"         // 拟
    "\xF0\xA0\x80\x80\tni\t900\n"     // a character outside the BMP
    "\xE5\xA5\xBD\thao\t50\n"         // 好
    "\xE5\xA5\xBD\thao\t70\n"         // 好 again, a higher weight
    "\xE4\xBD\xA0\xE5\xA5\xBD\tni hao\t10\n"      // 你好
    "\xE6\x8B\x9F\xE5\xA5\xBD\tni hao\t20\n"      // 拟好
    "\xE4\xBD\xA0\xE4\xBB\xAC\tni men\t30\n"      // 你们
    "\xE5\xB0\xBC\xF0\xA0\x80\x80\tni x\t5\n"     // outside the BMP
    "\xE4\xB8\x89\xE4\xB8\xAA\xE4\xBA\xBA\tsan ge ren\t9\n"  // three characters
    "\xC3\xBC\tl\xC3\xBC\t1\n";        // not ASCII pinyin

class PinyinGenerator : public ::testing::Test {
protected:
    void SetUp() override { OVCHDict::ClearTables(); }
    void TearDown() override { OVCHDict::ClearTables(); }
    std::filesystem::path Dict() const { return root_ / "Windows" / "CHDICT"; }
    testsupport::DeviceRootFolder root_{"pinyin"};
};

TEST_F(PinyinGenerator, WritesEachDictionaryByWeight) {
    const auto counts = oveditor::GenerateChDict(kSource, Dict());
    EXPECT_EQ(counts.characters, 4u);
    EXPECT_EQ(counts.words, 3u);
    EXPECT_EQ(ReadFile(Dict() / "SGLCHAR" / "n.txt"), "ni[23612 20320 25311]\r\n");
    EXPECT_EQ(ReadFile(Dict() / "SGLCHAR" / "h.txt"), "hao[22909]\r\n");
    EXPECT_EQ(ReadFile(Dict() / "DBL" / "n.txt"), "nihao[25311 22909 20320 22909]\r\nnimen[20320 20204]\r\n");
    EXPECT_EQ(ReadFile(Dict() / "SGLWORD" / "words.txt"), "hao[]\r\nni[][20204 22909][22909]\r\n");
}

TEST_F(PinyinGenerator, TheLoaderAndTheSearchReadWhatItWrote) {
    oveditor::GenerateChDict(kSource, Dict());
    OVCHDict::InitializeChDict(u"\\Windows\\");
    OVCHDict dict;
    CStringArray candidates;
    CString ni(u"ni");
    dict.SearchPinyin(ni);
    dict.FillChCharsToArray(candidates);
    ASSERT_EQ(candidates.GetSize(), 3);
    EXPECT_EQ(candidates[0], CString(u"\u5C3C"));
    CString nihao(u"nihao");
    dict.SearchPinyin(nihao);
    dict.FillChCharsToArray(candidates);
    ASSERT_EQ(candidates.GetSize(), 4);
    EXPECT_EQ(candidates[0] + candidates[1], CString(u"\u62DF\u597D"));

    // After 你 (the second character of "ni"), its words' second characters.
    dict.SearchPinyin(ni);
    const int entry = dict.SearchWord(ni);
    ASSERT_EQ(dict.GetWordSearchSuccessFlag(), 1);
    ASSERT_EQ(dict.FetchWord(entry, dict.GetIndexofCharSelected(2)), 1);
    dict.FillChCharsToArray(candidates);
    ASSERT_EQ(candidates.GetSize(), 2);
    EXPECT_EQ(candidates[0] + candidates[1], CString(u"\u4EEC\u597D"));
}

TEST_F(PinyinGenerator, ANewRunReplacesTheDictionaryButKeepsTheCounts) {
    oveditor::GenerateChDict(kSource, Dict());
    testsupport::WriteFile(Dict() / "SGLFREQ" / "ntime.txt", "5,5,5,\r\n");
    oveditor::GenerateChDict("...\n\xE5\xA5\xBD\thao\t1\n", Dict());
    EXPECT_FALSE(std::filesystem::exists(Dict() / "SGLCHAR" / "n.txt"));
    EXPECT_EQ(ReadFile(Dict() / "SGLFREQ" / "ntime.txt"), "5,5,5,\r\n");
}

}  // namespace
