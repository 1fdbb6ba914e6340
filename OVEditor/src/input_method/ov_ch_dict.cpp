// Searching the pinyin dictionary and recording the user's choices.
#include <algorithm>
#include <limits>
#include <optional>

#include "oveditor/ov_ch_dict.h"

namespace {

constexpr int kCandidatesPerPage = 5;
// A usage count stays at this value once it is reached instead of wrapping round to 0, which would
// drop a favourite candidate to the end of its list.
constexpr std::uint32_t kMostCount = std::numeric_limits<std::uint32_t>::max();

const char16_t* const kFinals[] = {u"a",   u"ai",   u"an",  u"ang", u"ao",  u"e",   u"ei",   u"en",
                                   u"eng", u"er",   u"i",   u"ia",  u"ian", u"iao", u"iang", u"ie",
                                   u"in",  u"ing",  u"iu",  u"iong", u"o",  u"ou",  u"ong",  u"u",
                                   u"ua",  u"uai",  u"uan", u"uang", u"un", u"uo",  u"ui",   u"ue"};

// What may follow the input's last letter to complete a syllable.
std::vector<CString> SuffixesAfter(char16_t last) {
    // A vowel gets only the endings that can extend a final already begun: "xia" ends in a, so
    // "xiai", "xian", "xiang" and "xiao" are tried. Many of these are no real syllable and simply
    // find no entry.
    switch (app::ToLower(last)) {
        case u'a': return {u"i", u"n", u"ng", u"o"};
        case u'e': return {u"i", u"n", u"ng", u"r"};
        case u'i': return {u"a", u"an", u"ao", u"ang", u"e", u"n", u"ng", u"u", u"ong"};
        case u'o': return {u"u", u"ng"};
        case u'u': return {u"a", u"ai", u"an", u"ang", u"n", u"o", u"i", u"e"};
        default: break;
    }
    // Any other last letter is treated as an initial, so each final in the table is tried after
    // it.
    std::vector<CString> suffixes(std::begin(kFinals), std::end(kFinals));
    const char16_t lower = app::ToLower(last);
    if (lower == u'l' || lower == u'n') suffixes.emplace_back(u"v");
    // These three initials may still become ch, sh or zh, so each final is added a second time
    // behind an h. Input "z" thus reaches "zhang" as well as "zang".
    if (lower == u'c' || lower == u's' || lower == u'z')
        for (const char16_t* final : kFinals) suffixes.push_back(CString(u"h") + final);
    return suffixes;
}

// Rounds up: 10 candidates fill 2 pages, 11 need 3, and 0 give 0 pages.
int PageCount(int count) { return count / kCandidatesPerPage + (count % kCandidatesPerPage ? 1 : 0); }

bool Same(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// The letter index of the pinyin's first letter in a table of letters.
std::optional<std::size_t> LetterOf(const std::vector<CString>& letters, const CString& pinyin) {
    // The index returned also selects the letter's range in the matching offset table, so the
    // letter table and its offsets must keep the same order.
    const CString first = pinyin.Left(1);
    for (std::size_t i = 0; i < letters.size(); ++i)
        if (Same(letters[i], first)) return i;
    return std::nullopt;
}

// The first entry of the letter whose pinyin is the text.
std::optional<std::size_t> EntryOf(const std::vector<std::uint32_t>& letterOffsets, const std::vector<CString>& entries,
                                   std::size_t letter, const CString& pinyin) {
    // A letter's entries run from its own offset up to the next letter's, so the offset table
    // needs one value more than there are letters.
    if (letter + 1 >= letterOffsets.size()) return std::nullopt;
    for (std::size_t e = letterOffsets[letter]; e < letterOffsets[letter + 1] && e < entries.size(); ++e)
        if (Same(entries[e], pinyin)) return e;
    return std::nullopt;
}

CString CharacterOf(std::uint16_t code) { return CString(std::u16string(1, char16_t(code))); }

void Raise(std::vector<std::uint32_t>& counts, std::size_t index) {
    // An index beyond the table is ignored, since a usage table may be shorter than its
    // dictionary.
    if (index < counts.size() && counts[index] != kMostCount) ++counts[index];
}

}  // namespace

void OVCHDict::SetCount(int count) {
    // The count is in candidates, not characters: callers listing words pass half the number of
    // strings.
    iNoofChars = count;
    iMaxDispPages = PageCount(count);
}

void OVCHDict::DropCompletions() {
    // The two vectors are parallel, one match per completion, and must be emptied together.
    // Clearing the flag makes the next search try the exact word entry again.
    asPinyinCompletions.clear();
    aiCompletionMatch.clear();
    bCompletionFlag = 0;
}

// Looks for single characters first, then for words under the exact pinyin, then for words under a
// completion of it; the first kind found ends the search. The remembered completions outlive the
// call, so the result can depend on the input before.
void OVCHDict::SearchPinyin(CString& pinyin) {
    asChChars.RemoveAll();
    // Must be emptied along with the characters, because ListWords uses the number of strings
    // already listed as an index into the order.
    aiFreqOrder.clear();
    if (pinyin.IsEmpty()) return;

    // Single characters.
    const auto sglLetter = LetterOf(asSglCharPinyinStartswith, pinyin);
    if (!sglLetter) {
        bSinglePinyinSearchFlag = 1;
        iMaxDispPages = 1;
        iNoofChars = 0;
        DropCompletions();
        return;
    }
    if (const auto entry = EntryOf(auiSglCharPinyinSearchOffset, asSglCharPinyinary, *sglLetter, pinyin)) {
        // Has to be set before the order is built, as FillFrequentlyUsedArray picks its usage
        // table by this flag.
        bSinglePinyinSearchFlag = 1;
        DropCompletions();
        const int first = static_cast<int>(auiSglCharUnicodeOffset[*entry]);
        const int count = static_cast<int>(auiSglCharUnicodeOffset[*entry + 1]) - first;
        FillFrequentlyUsedArray(count, first);
        // The order holds positions relative to the entry's first character: with first 40 and
        // order {2, 0, 1}, characters 42, 40 and 41 are listed.
        for (int k = 0; k < count; ++k) asChChars.Add(CharacterOf(awSglCharUnicodeVal[first + aiFreqOrder[k]]));
        SetCount(count);
        return;
    }
    bSinglePinyinSearchFlag = 0;
    iNoofChars = 0;

    // Words.
    const auto dblLetter = LetterOf(asPinyinStartswith, pinyin);
    if (!dblLetter) {
        iMaxDispPages = 1;
        DropCompletions();
        return;
    }
    // While the flag is set, completions from an earlier input are remembered and the exact lookup
    // is skipped. The flag and a non-empty completion list go together between calls.
    if (!bCompletionFlag) {
        if (const auto entry = EntryOf(auiPinyinSearchOffset, asPinyinary, *dblLetter, pinyin)) {
            DropCompletions();
            asListedPinyin.clear();
            // The leading 0 shifts the table by one: element i + 1 is where the words of listed
            // pinyin i end. UpdateDblFreqUsedCharUsageCountArray depends on it.
            aiListedWordOffset = {0};
            ListWords(*entry, pinyin);
            SetCount(static_cast<int>(asChChars.GetSize() / 2));
            return;
        }
        bCompletionFlag = 1;
    }

    // Completions of the input by a final.
    asListedPinyin.clear();
    aiListedWordOffset = {0};
    if (asPinyinCompletions.empty()) {
        for (const CString& suffix : SuffixesAfter(pinyin[pinyin.GetLength() - 1])) {
            const CString completion = pinyin + suffix;
            const auto entry = EntryOf(auiPinyinSearchOffset, asPinyinary, *dblLetter, completion);
            asPinyinCompletions.push_back(completion);
            // Completions without an entry are kept as -1, so that both vectors stay the same
            // length.
            aiCompletionMatch.push_back(entry ? static_cast<int>(*entry) : -1);
            if (entry) ListWords(*entry, completion);
        }
        if (std::all_of(aiCompletionMatch.begin(), aiCompletionMatch.end(), [](int match) { return match < 0; }))
            DropCompletions();
    } else {
        // Narrows the remembered completions instead of building new ones. A completion typed out
        // in full is listed alone; otherwise those beginning with the input are. With "zhou" and
        // "zhong" remembered, "zhon" lists only the words of "zhong".
        std::optional<std::size_t> exact;
        for (std::size_t c = 0; c < asPinyinCompletions.size() && !exact; ++c)
            if (aiCompletionMatch[c] >= 0 && Same(asPinyinCompletions[c], pinyin)) exact = c;
        if (exact) {
            ListWords(static_cast<std::size_t>(aiCompletionMatch[*exact]), pinyin);
        } else {
            for (std::size_t c = 0; c < asPinyinCompletions.size(); ++c) {
                const CString& completion = asPinyinCompletions[c];
                if (aiCompletionMatch[c] >= 0 && completion.GetLength() >= pinyin.GetLength() &&
                    Same(completion.Left(pinyin.GetLength()), pinyin))
                    ListWords(static_cast<std::size_t>(aiCompletionMatch[c]), completion);
            }
        }
        // The input has left the remembered completions, so they are dropped and the next search
        // starts from the exact lookup.
        if (asChChars.IsEmpty()) DropCompletions();
    }
    SetCount(static_cast<int>(asChChars.GetSize() / 2));
}

// Appends the words of one entry to those already listed. The offsets count characters, two to a
// word, while the usage table has one count per word; hence the halving.
void OVCHDict::ListWords(std::size_t entry, const CString& pinyin) {
    const int first = static_cast<int>(auiUnicodeOffset[entry]);
    const int words = (static_cast<int>(auiUnicodeOffset[entry + 1]) - first) / 2;
    const auto before = static_cast<std::size_t>(asChChars.GetSize());
    FillFrequentlyUsedArray(words, first / 2);
    ConvertSglToDblArray();
    // The doubled order covers the earlier pinyins too, so this entry's part starts at the number
    // of strings listed before it. After 3 earlier words, that is index 6.
    for (int j = 0; j < 2 * words; ++j)
        asChChars.Add(CharacterOf(awUnicodeVal[first + aiDblFreqOrder[before + j]]));
    asListedPinyin.push_back(pinyin);
    // A running total: pinyins with 3 and 4 words give {0, 3, 7}.
    aiListedWordOffset.push_back(static_cast<int>(before / 2) + words);
}

void OVCHDict::FillFrequentlyUsedArray(int count, int first) {
    const std::vector<std::uint32_t>& counts = bSinglePinyinSearchFlag ? auiSglCharUsageCount : auiDblCharUsageCount;
    // A usage table shorter than its dictionary counts the rest as 0.
    auto countOf = [&](int position) {
        const auto index = static_cast<std::size_t>(first + position);
        return index < counts.size() ? static_cast<std::int32_t>(counts[index]) : 0;
    };
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) order[k] = k;
    // The sort is stable, so candidates chosen equally often keep their dictionary order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return countOf(a) > countOf(b); });
    // Appended rather than replaced, because one search may list several pinyins. Each run of
    // positions starts from 0 again.
    aiFreqOrder.insert(aiFreqOrder.end(), order.begin(), order.end());
}

void OVCHDict::ConvertSglToDblArray() {
    aiDblFreqOrder.clear();
    if (bSinglePinyinSearchFlag) return;
    for (int o : aiFreqOrder) {
        // Turns word positions into character positions: {1, 0} becomes {2, 3, 0, 1}.
        aiDblFreqOrder.push_back(2 * o);
        aiDblFreqOrder.push_back(2 * o + 1);
    }
}

int OVCHDict::GetIndexofCharSelected(int n) const {
    // Turns the 1-based number in the list as shown into the 1-based position in the dictionary.
    // With order {2, 0, 1}, number 1 gives 3. An invalid number gives 0, which FetchWord refuses.
    if (n < 1 || static_cast<std::size_t>(n) > aiFreqOrder.size()) return 0;
    return aiFreqOrder[n - 1] + 1;
}

int OVCHDict::SearchWord(CString& pinyin) {
    // Success is told by this flag alone: a miss still returns an index, that of the last entry.
    // The usage order is left untouched, so the number chosen can still be resolved afterwards.
    bWordSearchSuccessFlag = 0;
    asChChars.RemoveAll();
    for (std::size_t e = 0; e < asPinyinWithWord.size(); ++e) {
        if (Same(asPinyinWithWord[e], pinyin)) {
            bWordSearchSuccessFlag = 1;
            return static_cast<int>(e);
        }
    }
    return asPinyinWithWord.empty() ? 0 : static_cast<int>(asPinyinWithWord.size()) - 1;
}

int OVCHDict::FetchWord(int entry, int n) {
    asChChars.RemoveAll();
    if (entry < 0 || n < 1 || static_cast<std::size_t>(entry) + 1 >= awPinyinWithMappingWordCountOffset.size())
        return 0;
    // Two offset tables are chained: the first gives the entry's groups, one for each of its
    // characters, and the second gives the characters that may follow in a group. With the first
    // group at 10, n = 3 selects group 12.
    const std::uint32_t firstGroup = awPinyinWithMappingWordCountOffset[entry];
    const std::uint32_t groups = awPinyinWithMappingWordCountOffset[entry + 1] - firstGroup;
    const std::size_t group = firstGroup + static_cast<std::uint32_t>(n) - 1;
    if (static_cast<std::uint32_t>(n) > groups || group + 1 >= awNoofIndivMappingCounOffset.size()) return 0;
    for (std::uint32_t c = awNoofIndivMappingCounOffset[group]; c < awNoofIndivMappingCounOffset[group + 1]; ++c)
        asChChars.Add(CharacterOf(awSingleWordPredUnicode[c]));
    SetCount(static_cast<int>(asChChars.GetSize()));
    return 1;
}

void OVCHDict::UpdateFreqUsedCharUsageCountArray(CString& pinyin, int n) {
    const auto letter = LetterOf(asSglCharPinyinStartswith, pinyin);
    if (!letter || n < 1 || static_cast<std::size_t>(n) > aiFreqOrder.size()) return;
    const auto entry = EntryOf(auiSglCharPinyinSearchOffset, asSglCharPinyinary, *letter, pinyin);
    if (!entry) return;
    // The order gives a position within the entry, so the entry's start is added to reach the
    // count in the whole table.
    Raise(auiSglCharUsageCount, auiSglCharUnicodeOffset[*entry] + aiFreqOrder[n - 1]);
    WriteSglUsage(*letter);
}

void OVCHDict::UpdateDblFreqUsedCharUsageCountArray(int n) {
    if (asListedPinyin.empty() || n < 1 || static_cast<std::size_t>(n) > aiFreqOrder.size()) return;
    // Finds the pinyin whose words include number n. With ends {0, 3, 7}, n = 5 stops at 7, the
    // third element, and so belongs to the second listed pinyin.
    const auto listed = std::find_if(aiListedWordOffset.begin(), aiListedWordOffset.end(), [&](int end) { return n <= end; });
    if (listed == aiListedWordOffset.begin() || listed == aiListedWordOffset.end()) return;
    const CString& pinyin = asListedPinyin[static_cast<std::size_t>(listed - aiListedWordOffset.begin()) - 1];
    const auto letter = LetterOf(asPinyinStartswith, pinyin);
    if (!letter) return;
    const auto entry = EntryOf(auiPinyinSearchOffset, asPinyinary, *letter, pinyin);
    if (!entry) return;
    Raise(auiDblCharUsageCount, auiUnicodeOffset[*entry] / 2 + aiFreqOrder[n - 1]);
    WriteDblUsage(*letter);
}
