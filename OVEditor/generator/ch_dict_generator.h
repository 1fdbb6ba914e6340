#pragma once
// Builds the pinyin input's dictionary files from a plain-text pinyin
// dictionary with weights: after an optional header that ends with a line
// "...", one entry a line, "text<TAB>syllables separated by blanks<TAB>weight".
//
//   SGLCHAR\<letter>.txt  the single characters of each syllable
//   DBL\<letter>.txt      the two-character words of each two-syllable pinyin
//   SGLWORD\words.txt     for each character of each syllable (in SGLCHAR
//                         order), the second characters of its words
//
// Characters and words stand by descending weight, equal weights in the
// order of the source. Characters outside the Basic Multilingual Plane and
// syllables that are not plain ASCII letters are left out.
#include <filesystem>
#include <string_view>

namespace oveditor {

struct ChDictCounts {
    std::size_t characters = 0;  // codes in SGLCHAR
    std::size_t words = 0;       // words in DBL
};

// Writes the three folders under `folder` (its "CHDICT"); throws
// std::runtime_error when a file cannot be written.
ChDictCounts GenerateChDict(std::string_view source, const std::filesystem::path& folder);

}  // namespace oveditor
