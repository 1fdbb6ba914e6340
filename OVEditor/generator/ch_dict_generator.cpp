/*
 * Reads a weighted pinyin dictionary into memory and writes it out as text files in which
 * characters stand as decimal code units. Read puts each usable line into one Source, as a single
 * character or a two-character word, and a word also goes among the followers of its first
 * character. GenerateChDict then clears the old output and sorts by weight as it writes. One
 * sorted list of characters feeds both SGLCHAR and SGLWORD, which keeps the two in step.
 */
#include "ch_dict_generator.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/cstring.h"
#include "framework/settings_file.h"

namespace oveditor {
namespace {

struct Weighted {
    char16_t code;
    std::int64_t weight;
};

// The characters (or second characters) of one key, in source order; a
// character seen again keeps its place and the higher weight.
class WeightedList {
public:
    void Add(char16_t code, std::int64_t weight) {
        for (Weighted& item : items_) {
            if (item.code == code) {
                item.weight = std::max(item.weight, weight);
                return;
            }
        }
        items_.push_back({code, weight});
    }
    // By descending weight, equal weights in source order.
    std::vector<char16_t> Sorted() const {
        // Sorts a copy, so the list itself stays in source order. The sort must be stable: weights
        // 5, 9, 5 for a, b, c give b, a, c.
        std::vector<Weighted> sorted = items_;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Weighted& a, const Weighted& b) { return a.weight > b.weight; });
        std::vector<char16_t> codes;
        for (const Weighted& item : sorted) codes.push_back(item.code);
        return codes;
    }

private:
    std::vector<Weighted> items_;
};

// A word of two characters, kept whole.
struct Word {
    char16_t first, second;
    std::int64_t weight;
};

struct Source {
    std::map<std::string, WeightedList> singles;            // syllable -> characters
    std::map<std::string, std::vector<Word>> words;          // joined syllables -> words in source order
    // The syllable is part of the key because a character with two readings has separate followers
    // under each.
    std::map<std::pair<std::string, char16_t>, WeightedList> follows;  // (syllable, character) -> second characters
};

// The parts are views into the text, which must outlive them. Empty parts are kept so that field
// positions hold, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Lower-case ASCII letters only; empty otherwise.
std::string Syllable(std::string_view text) {
    std::string syllable;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // One other byte, such as a tone digit, empties the whole syllable, and Read then drops
        // the entry: "Ma" gives "ma", "ma3" gives nothing.
        if (c < 'a' || c > 'z') return {};
        syllable += c;
    }
    return syllable;
}

bool InPlane(const std::u16string& text) {
    // A character beyond the plane is two surrogates in UTF-16; with two syllables Read would
    // otherwise take it for a two-character word.
    return std::none_of(text.begin(), text.end(), [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF; });
}

// The list is shared by all words with the same joined syllables, so "fang an" and "fan gan" both
// stand under "fangan". The followers go under the first syllable alone, which keeps those two
// apart.
void AddWord(Source& source, std::vector<Word>& words, const Word& word, const std::string& firstSyllable) {
    auto same = std::find_if(words.begin(), words.end(),
                             [&](const Word& w) { return w.first == word.first && w.second == word.second; });
    if (same == words.end()) words.push_back(word);
    else same->weight = std::max(same->weight, word.weight);
    source.follows[{firstSyllable, word.first}].Add(word.second, word.weight);
}

Source Read(std::string_view text) {
    // Entries follow the header's closing "..." when there is one.
    if (const std::size_t end = text.find("\n...\n"); end != std::string_view::npos) text.remove_prefix(end + 5);
    else if (text.substr(0, 4) == "...\n") text.remove_prefix(4);

    Source source;
    for (std::string_view line : Split(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto fields = Split(line, '\t');
        if (fields.size() < 2) continue;
        std::int64_t weight = 0;
        // A weight that is absent, not a number or too large leaves the 0.
        if (fields.size() >= 3) std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), weight);
        const std::u16string characters = app::Utf8ToUtf16(fields[0]);
        if (!InPlane(characters)) continue;
        std::vector<std::string> syllables;
        for (std::string_view part : Split(fields[1], ' '))
            if (!part.empty()) syllables.push_back(Syllable(part));
        if (std::any_of(syllables.begin(), syllables.end(), [](const std::string& s) { return s.empty(); })) continue;
        // Entries of other lengths, or whose characters and syllables differ in number, match
        // neither branch and are dropped.
        if (characters.size() == 1 && syllables.size() == 1)
            source.singles[syllables[0]].Add(characters[0], weight);
        else if (characters.size() == 2 && syllables.size() == 2)
            AddWord(source, source.words[syllables[0] + syllables[1]], {characters[0], characters[1], weight}, syllables[0]);
    }
    return source;
}

std::string Group(const std::vector<char16_t>& codes) {
    std::string group = "[";
    char code[8];
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // A UTF-16 unit is at most 65535, so five digits and the terminator fit the buffer; 19968
        // and 65 give "[19968 00065]".
        std::snprintf(code, sizeof code, "%05u", static_cast<unsigned>(codes[i]));
        group += (i ? " " : "") + std::string(code);
    }
    return group + "]";
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    if (!ReplaceFileBytes(file, text)) throw std::runtime_error("cannot write " + file.string());
}

// One file per first letter: "pinyin[codes]" lines.
void WriteByLetter(const std::filesystem::path& folder, const std::map<std::string, std::vector<char16_t>>& entries) {
    std::map<char, std::string> files;
    // pinyin[0] exists because Read lets no empty syllable through. The map's order leaves the
    // lines of each file sorted by pinyin.
    for (const auto& [pinyin, codes] : entries) files[pinyin[0]] += pinyin + Group(codes) + "\r\n";
    for (const auto& [letter, text] : files) Write(folder / (std::string(1, letter) + ".txt"), text);
}

}  // namespace

ChDictCounts GenerateChDict(std::string_view text, const std::filesystem::path& folder) {
    const Source source = Read(text);
    ChDictCounts counts;
    // Only letters that have entries get a file, so one left from an earlier run would otherwise
    // stay beside the new ones.
    for (const char* generated : {"SGLCHAR", "SGLWORD", "DBL"}) std::filesystem::remove_all(folder / generated);

    std::map<std::string, std::vector<char16_t>> singles;
    std::string continuations;
    for (const auto& [syllable, list] : source.singles) {
        const std::vector<char16_t> characters = list.Sorted();
        counts.characters += characters.size();
        singles[syllable] = characters;
        continuations += syllable;
        for (char16_t character : characters) {
            const auto follow = source.follows.find({syllable, character});
            // A character that starts no word still gets an empty "[]": the line doesn't name its
            // characters, so position alone ties a group to its character.
            continuations += Group(follow == source.follows.end() ? std::vector<char16_t>{} : follow->second.Sorted());
        }
        continuations += "\r\n";
    }
    WriteByLetter(folder / "SGLCHAR", singles);
    Write(folder / "SGLWORD" / "words.txt", continuations);

    std::map<std::string, std::vector<char16_t>> words;
    for (const auto& [pinyin, list] : source.words) {
        std::vector<Word> sorted = list;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Word& a, const Word& b) { return a.weight > b.weight; });
        // Two words become four codes in one group, each word's first character followed by its
        // second.
        for (const Word& word : sorted) words[pinyin].insert(words[pinyin].end(), {word.first, word.second});
        counts.words += sorted.size();
    }
    WriteByLetter(folder / "DBL", words);
    return counts;
}

}  // namespace oveditor
