// Searching the pinyin dictionary: syllables, words, completions, the usage
// order and the continuations, over a small fixture dictionary.
#include <gtest/gtest.h>

#include "oveditor/ov_ch_dict.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Loads a small fixed dictionary and checks what OVCHDict lists for typed pinyin, how choices
// change the order, and which characters may follow a chosen one. The loaded tables are static and
// shared, while an OVCHDict object keeps the state of its last search, so dict_ may exist before
// SetUp loads anything. Choices are given as positions in the last list, so a search has to come
// before an update. The last test builds its own dictionary for each row and clears the tables
// itself.
class PinyinSearch : public ::testing::Test {
protected:
    void SetUp() override {
        OVCHDict::ClearTables();
        WriteFile(Dict("SGLCHAR/n.txt"), "ni[20320 20321 20322]\r\nna[21738]\r\n");
        WriteFile(Dict("SGLCHAR/h.txt"), "hao[22909 22910]\r\n");
        WriteFile(Dict("SGLCHAR/y.txt"), "yi[19968 19969 19970 19971 19972 19973 19974 19975 19976 19977 19978 19979]\r\n");
        // These five words fix the places in DBLFREQ/ntime.txt: two for nihao, then one each for
        // nihe, nian and nv.
        WriteFile(Dict("DBL/n.txt"),
                  "nihao[20320 22909 20321 22910]\r\nnihe[20320 21644]\r\nnian[24180 40836]\r\nnv[22899 23401]\r\n");
        WriteFile(Dict("DBL/x.txt"), "xian[20808 29983]\r\n");
        WriteFile(Dict("SGLWORD/w.txt"), "ni[22909 20204][]\r\nhao[20154]\r\n");
        OVCHDict::InitializeChDict(u"\\Windows\\");
    }
    void TearDown() override { OVCHDict::ClearTables(); }

    std::filesystem::path Dict(const std::string& relative) const { return root_ / "Windows" / "CHDICT" / relative; }

    // The candidates of the last search as code units.
    std::u16string Candidates() const { return Candidates(dict_); }
    // Runs the candidates together without a separator, so a word shows as two characters: the two
    // words of nihao give four.
    static std::u16string Candidates(const OVCHDict& dict) {
        CStringArray out;
        dict.FillChCharsToArray(out);
        std::u16string all;
        for (const CString& c : out) all += c.Str();
        return all;
    }
    std::u16string Search(const char16_t* pinyin) {
        CString text(pinyin);
        dict_.SearchPinyin(text);
        return Candidates();
    }

    testsupport::DeviceRootFolder root_{"pinyin"};
    OVCHDict dict_;
};

// The count is in words when words are listed, so nihao gives 2, not 4. An upper-case input finds
// the same entries as a lower-case one.
TEST_F(PinyinSearch, InputsListCharactersWordsOrCompletions) {
    const struct {
        const char16_t* input;
        std::u16string candidates;
        int single;
        int count;
        int pages;
    } cases[] = {
        {u"ni", u"\u4F60\u4F61\u4F62", 1, 3, 1},
        {u"NI", u"\u4F60\u4F61\u4F62", 1, 3, 1},
        {u"yi", u"\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07\u4E08\u4E09\u4E0A\u4E0B", 1, 12, 3},
        {u"nihao", u"\u4F60\u597D\u4F61\u597E", 0, 2, 1},
        {u"xian", u"", 1, 0, 1},  // no single characters of x at all
        {u"q", u"", 1, 0, 1},
        {u"hx", u"", 0, 0, 1},  // a syllable's letter without words
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.input));
        // A search may reuse the list of the one before, so each case gets a new object.
        OVCHDict fresh;
        CString text(c.input);
        fresh.SearchPinyin(text);
        EXPECT_EQ(Candidates(fresh), c.candidates);
        EXPECT_EQ(fresh.GetSinglePinyinSearchFlag(), c.single);
        EXPECT_EQ(fresh.GetNoofChars(), c.count);
        EXPECT_EQ(fresh.GetMaxDispPages(), c.pages);
    }
}

// The searches share dict_ and build on each other, so their order is part of the test.
TEST_F(PinyinSearch, CompletionsServeTheInputsThatFollow) {
    // A first syllable and the second initial: every completion in DBL, in
    // the order of the finals.
    EXPECT_EQ(Search(u"nih"), u"\u4F60\u597D\u4F61\u597E\u4F60\u548C");
    // Two words of nihao and one of nihe.
    EXPECT_EQ(dict_.GetNoofChars(), 3);
    EXPECT_EQ(Search(u"niha"), u"\u4F60\u597D\u4F61\u597E") << "completions that begin with the input";
    EXPECT_EQ(Search(u"nihe"), u"\u4F60\u548C") << "a completion itself";
    EXPECT_EQ(Search(u"nix"), u"") << "nothing begins with it: the list goes";
    // Dropping the list leaves 0 pages, whereas a new object's search without a result reports 1.
    EXPECT_EQ(dict_.GetMaxDispPages(), 0);
    EXPECT_EQ(Search(u"nih"), u"\u4F60\u597D\u4F61\u597E\u4F60\u548C") << "built anew";
    EXPECT_EQ(Search(u"ni"), u"\u4F60\u4F61\u4F62");
    EXPECT_EQ(Search(u"n"), u"\u5E74\u9F84\u5973\u5B69") << "n completes with the finals, then v";
    CString empty;
    dict_.SearchPinyin(empty);
    EXPECT_EQ(Candidates(), u"");
    // The 2 is left from the search for n, which listed one word of nian and one of nv.
    EXPECT_EQ(dict_.GetNoofChars(), 2) << "an empty input changes nothing else";
}

TEST_F(PinyinSearch, ChoicesReorderTheNextSearchAndReachTheUsageFiles) {
    Search(u"ni");
    CString ni(u"ni");
    dict_.UpdateFreqUsedCharUsageCountArray(ni, 3);
    // Maps a position in the list to the character's place in the dictionary. The list on show is
    // not sorted again by the choice; only the next search puts place 3 at position 1.
    EXPECT_EQ(dict_.GetIndexofCharSelected(3), 3);
    EXPECT_EQ(Search(u"ni"), u"\u4F62\u4F60\u4F61") << "the chosen one first, ties in file order";
    EXPECT_EQ(dict_.GetIndexofCharSelected(1), 3);
    // Counts are in dictionary order, not list order: three for ni, of which the third was chosen,
    // then one for na.
    EXPECT_EQ(ReadFile(Dict("SGLFREQ/ntime.txt")), "1,1,2,1,\r\n");

    EXPECT_EQ(Search(u"nihao"), u"\u4F60\u597D\u4F61\u597E");
    dict_.UpdateDblFreqUsedCharUsageCountArray(2);
    EXPECT_EQ(Search(u"nihao"), u"\u4F61\u597E\u4F60\u597D");
    EXPECT_EQ(ReadFile(Dict("DBLFREQ/ntime.txt")), "1,2,1,1,1,\r\n");

    // A word chosen from a completion list counts for its own pinyin.
    Search(u"nih");
    dict_.UpdateDblFreqUsedCharUsageCountArray(3);
    // The third completion is nihe's word, so the third count goes up, although the input was nih.
    EXPECT_EQ(ReadFile(Dict("DBLFREQ/ntime.txt")), "1,2,2,1,1,\r\n");
}

TEST_F(PinyinSearch, ACountAtItsLimitStays) {
    // The stamps written in SetUp still match, so the load below takes these counts instead of
    // starting the letter over.
    WriteFile(Dict("SGLFREQ/htime.txt"), "-1,0,\r\n");
    OVCHDict::ClearTables();
    OVCHDict::InitializeChDict(u"\\Windows\\");
    Search(u"hao");
    CString hao(u"hao");
    // With -1 sorting below 0, the second candidate is the first character of the file, the one
    // whose count is at the limit. The file keeps its -1 instead of wrapping to 0.
    dict_.UpdateFreqUsedCharUsageCountArray(hao, 2);
    EXPECT_EQ(ReadFile(Dict("SGLFREQ/htime.txt")), "-1,0,\r\n");
    EXPECT_EQ(Search(u"hao"), u"\u597E\u597D") << "compared as signed numbers, -1 is below 0";
}

// Groups are numbered from 1 by the place of the chosen character under its pinyin. An empty group
// still succeeds with nothing to list; a number past the last group fails and resets the count.
TEST_F(PinyinSearch, ContinuationsOfAChosenCharacter) {
    CString ni(u"ni");
    const int entry = dict_.SearchWord(ni);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(dict_.GetWordSearchSuccessFlag(), 1);
    EXPECT_EQ(dict_.FetchWord(entry, 1), 1);
    EXPECT_EQ(Candidates(), u"\u597D\u4EEC");
    EXPECT_EQ(dict_.GetNoofChars(), 2);
    EXPECT_EQ(dict_.FetchWord(entry, 2), 1) << "an empty group";
    EXPECT_EQ(Candidates(), u"");
    EXPECT_EQ(dict_.FetchWord(entry, 3), 0) << "past the groups";
    EXPECT_EQ(dict_.GetNoofChars(), 0);

    CString other(u"zz");
    // The number returned is not enough to tell a miss, as 1 is also the place of hao; the success
    // flag decides.
    EXPECT_EQ(dict_.SearchWord(other), 1);
    EXPECT_EQ(dict_.GetWordSearchSuccessFlag(), 0);
}

// Each row of the suffix table, seen through the words it lists: the fixture
// holds every completion of the row in reverse order, and words of pinyin
// that the row must not reach, so the candidates show which completions were
// tried and in which order.
TEST(PinyinCompletionRows, TheLastLetterChoosesTheFinalsTried) {
    const struct {
        const char16_t* input;
        std::vector<std::u16string> listed;  // in suffix-table order
        std::vector<std::u16string> unlisted;
    } cases[] = {
        {u"ba", {u"bai", u"ban", u"bang", u"bao"}, {u"baa", u"bau"}},
        {u"be", {u"bei", u"ben", u"beng", u"ber"}, {u"bea"}},
        {u"bi", {u"bia", u"bian", u"biao", u"biang", u"bie", u"bin", u"bing", u"biu", u"biong"}, {u"bio"}},
        {u"bo", {u"bou", u"bong"}, {u"boa", u"boo"}},
        {u"bu", {u"bua", u"buai", u"buan", u"buang", u"bun", u"buo", u"bui", u"bue"}, {u"buu", u"bung"}},
        {u"bim", {u"bima", u"bimao", u"bimiong", u"bimue"}, {u"bimv", u"bimha"}},
        {u"bil", {u"bila", u"bilue", u"bilv"}, {u"bilha"}},
        {u"bin", {u"bine", u"binv"}, {u"binhe"}},
        {u"bic", {u"bica", u"bicue", u"bicha", u"bichue"}, {u"bicv"}},
        {u"bis", {u"bisong", u"bishi"}, {}},
        {u"biz", {u"bizi", u"bizhuang"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.input));
        // A new folder for each row, so that neither words nor usage counts carry over from the
        // row before.
        testsupport::DeviceRootFolder root("pinyin");
        OVCHDict::ClearTables();
        // A letter without single characters lists no words, as xian shows above, so b needs an
        // entry; bzz matches none of the inputs.
        WriteFile(root / "Windows/CHDICT/SGLCHAR/b.txt", "bzz[19968]\r\n");
        // Word k is the pair 0x4E00+k, 0x4E00+k; the listed ones come last
        // and backwards, so file order cannot pass for table order.
        std::string words;
        std::u16string expected;
        auto add = [&](const std::u16string& pinyin, int k) {
            // The codes start at 19968, which keeps them at the five digits the format needs.
            words += app::ToUtf8(pinyin) + "[" + std::to_string(0x4E00 + k) + " " + std::to_string(0x4E00 + k) + "]\r\n";
        };
        int k = 0;
        for (const auto& pinyin : c.unlisted) add(pinyin, k++);
        for (auto it = c.listed.rbegin(); it != c.listed.rend(); ++it) add(*it, k++);
        // The word written last is the first of the table's order, so counting down gives the
        // expected list. For ba, baa and bau are words 0 and 1, then bao, bang, ban and bai are 2
        // to 5, and 5, 4, 3, 2 is expected.
        for (int listed = k - 1; listed >= static_cast<int>(c.unlisted.size()); --listed)
            expected += std::u16string(2, char16_t(0x4E00 + listed));
        WriteFile(root / "Windows/CHDICT/DBL/b.txt", words);
        OVCHDict::InitializeChDict(u"\\Windows\\");

        OVCHDict dict;
        CString input(c.input);
        dict.SearchPinyin(input);
        CStringArray out;
        dict.FillChCharsToArray(out);
        std::u16string candidates;
        for (const CString& s : out) candidates += s.Str();
        EXPECT_EQ(candidates, expected);
        EXPECT_EQ(dict.GetNoofChars(), static_cast<int>(c.listed.size()));
        EXPECT_EQ(dict.GetSinglePinyinSearchFlag(), 0);
    }
    // No fixture clears up after this test, and the static tables would otherwise reach the next
    // one.
    OVCHDict::ClearTables();
}

}  // namespace
