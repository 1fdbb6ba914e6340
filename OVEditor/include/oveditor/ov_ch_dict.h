#pragma once
// The pinyin dictionary behind the Chinese input method: three dictionaries
// of text files under "<program folder>CHDICT\", read once per process into
// process-wide tables, and the usage counts of every character and word,
// kept in memory and in one file per initial letter.
//
//   SGLCHAR\<letter>.txt   "pinyin[code code ...]" per line: the characters
//                          read with a syllable, in their order before use
//   SGLWORD\*.txt          "pinyin[..][..]": for each character of the
//                          syllable, the characters that commonly follow it
//   DBL\<letter>.txt       "pinyin[code code ...]": two-character words as
//                          pairs of codes
//   SGLFREQ\, DBLFREQ\     "<letter>time.txt" (the counts, "n," each, one
//                          line) and "modtime.txt" (the stamp of each
//                          letter's dictionary file the counts were made for)
//
// A code is five characters read as a decimal number ("  123", "00123"),
// whose low 16 bits are a UTF-16 code unit. Offset tables are cumulative:
// the items of element i run from offset i up to offset i+1.
//
// The loader never reads past a file's data: a "[" without its "]" or a
// code cut short drops that group and ends the file. Counts never shift
// onto other characters: a usage file that is missing, unreadable or holds
// another number of counts than its letter has characters starts its letter
// over, as a changed dictionary file does.
#include <cstdint>
#include <vector>

#include "app/carray.h"
#include "app/cfile.h"
#include "app/cstring.h"

// One search state of the input popup: the candidates for the pinyin typed
// so far, in the order of how often the user chose them (equal counts keep
// file order). A syllable lists its characters; else the words whose pinyin
// is the input; else the words of every completion of the input by a final
// (the suffix table), which later inputs keep using while they list
// something. Comparisons of pinyin ignore case.
class OVCHDict {
public:
    OVCHDict() = default;
    OVCHDict(const OVCHDict&) = delete;
    OVCHDict& operator=(const OVCHDict&) = delete;

    void SearchPinyin(CString& pinyin);
    void FillChCharsToArray(CStringArray& out) const { out.Copy(asChChars); }
    int GetNoofChars() const { return iNoofChars; }
    int GetMaxDispPages() const { return iMaxDispPages; }
    int GetSinglePinyinSearchFlag() const { return bSinglePinyinSearchFlag; }
    // The position, from 1, of candidate n (from 1) within its entry; 0
    // for a position outside the candidates.
    int GetIndexofCharSelected(int n) const;

    // The continuation entry of the pinyin (the last one, or 0, when there
    // is none; then the success flag is clear).
    int SearchWord(CString& pinyin);
    int GetWordSearchSuccessFlag() const { return bWordSearchSuccessFlag; }
    // The characters offered after character n (from 1) of the entry: 1,
    // or 0 when the entry has no such group.
    int FetchWord(int entry, int n);

    // Raise the count of candidate n (from 1) of the last search and write
    // its letter's usage file back.
    void UpdateFreqUsedCharUsageCountArray(CString& pinyin, int n);
    void UpdateDblFreqUsedCharUsageCountArray(int n);

    void SetNumberEntered(int number) { iNumberEntered = number; }
    int GetNumberEntered() const { return iNumberEntered; }
    void SetNumericFlag(int flag) { bNumericFlag = flag; }
    int GetNumericFlag() const { return bNumericFlag; }

    // Loads the three dictionaries under the root (the program folder,
    // ending in "\"), then the usage counts. Once per process; the tables
    // only grow.
    static void InitializeChDict(const CString& root);
    // The usage counts of the words, given the status of the DBL files in
    // listing order (only their modification time is used).
    static void InitializeChDictDblFreq(const CArray<CFileStatus>& dblFiles);
    // Reads the line at or after `start` into `line`; the position where
    // the next line begins, or -1 (and an empty line) at the end.
    static int GetNextLine(const CString& text, int start, CString& line);

    // Links the dictionaries shipped beside the programs (CHDICT\SGLCHAR,
    // SGLWORD, DBL) into the program folder of the device root, where the
    // device root has none of its own; false when one could not be linked.
    static bool InstallShippedDictionary();

    // Empties every table, so that a test can load another dictionary.
    static void ClearTables();

    // Single characters.
    static std::vector<CString> asSglCharPinyinStartswith;      // initial letter of each file
    static std::vector<std::uint32_t> auiSglCharPinyinSearchOffset;  // first entry of each letter
    static std::vector<CString> asSglCharPinyinary;             // pinyin of each entry
    static std::vector<std::uint32_t> auiSglCharUnicodeOffset;  // first code of each entry
    static std::vector<std::uint16_t> awSglCharUnicodeVal;      // the codes (character index)

    // Continuations.
    static std::vector<CString> asPinyinWithWord;                      // pinyin of each entry
    static std::vector<std::uint32_t> awPinyinWithMappingWordCountOffset;  // first group of each entry
    static std::vector<std::uint32_t> awNoofIndivMappingCounOffset;    // first code of each group
    static std::vector<std::uint16_t> awSingleWordPredUnicode;         // the codes

    // Two-character words.
    static std::vector<CString> asPinyinStartswith;
    static std::vector<std::uint32_t> auiPinyinSearchOffset;
    static std::vector<CString> asPinyinary;
    static std::vector<std::uint32_t> auiUnicodeOffset;
    static std::vector<std::uint16_t> awUnicodeVal;  // word w: codes 2w and 2w+1

    static CString sRootDir;

    // Usage counts by character index and word index; the first count of
    // each letter (starting with 0, one element more than letters).
    static std::vector<std::uint32_t> auiSglCharUsageCount;
    static std::vector<std::uint32_t> auiSglTotalChCharsIndiv;
    static std::vector<std::uint32_t> auiDblCharUsageCount;
    static std::vector<std::uint32_t> auiDblTotalChCharsIndiv;

private:
    // Appends the usage order of `count` characters (single mode) or words
    // from `first` to aiFreqOrder.
    void FillFrequentlyUsedArray(int count, int first);
    void ConvertSglToDblArray();
    // Appends the words of DBL entry `entry` to the candidates, listed
    // under `pinyin`.
    void ListWords(std::size_t entry, const CString& pinyin);
    void DropCompletions();
    void SetCount(int count);

    // Writes the counts of one letter back to its usage file in SGLFREQ or
    // DBLFREQ (after a count changed).
    static void WriteSglUsage(std::size_t letter);
    static void WriteDblUsage(std::size_t letter);

    CStringArray asChChars;
    std::vector<CString> asPinyinCompletions;
    std::vector<int> aiCompletionMatch;
    std::vector<CString> asListedPinyin;
    std::vector<int> aiListedWordOffset;
    std::vector<int> aiFreqOrder;
    std::vector<int> aiDblFreqOrder;
    int iNoofChars = 0;
    int iMaxDispPages = 1;
    int iNumberEntered = 0;
    int bSinglePinyinSearchFlag = 1;
    int bCompletionFlag = 0;
    int bNumericFlag = 0;
    int bWordSearchSuccessFlag = 0;
};
