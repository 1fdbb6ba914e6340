// Loading the pinyin dictionaries and keeping their usage counts.
#include <filesystem>
#include <optional>

#include "app/module_chain.h"
#include "framework/settings_file.h"
#include "hostlayer/ce_file.h"
#include "oveditor/ov_ch_dict.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/whole_file.h"

// Loads the pinyin dictionaries from text files into flat static tables and keeps a usage count
// beside their codes. The tables are linked by running offsets: a letter's range of entries leads
// to an entry's range of codes, and the end of one range is the start of the next.
// InitializeChDict clears the tables, reads the dictionaries and then loads the counts, which need
// the finished offsets. Counts live in one file per letter, next to a stamp file that tells when a
// dictionary has changed and its counts must start over. Changed counts are written back a letter
// at a time.
std::vector<CString> OVCHDict::asSglCharPinyinStartswith;
// Letter i owns the entries from element i up to, not including, element i + 1. The leading 0
// makes this table one longer than the list of letters.
std::vector<std::uint32_t> OVCHDict::auiSglCharPinyinSearchOffset;
std::vector<CString> OVCHDict::asSglCharPinyinary;
// Entry e owns the codes from element e up to element e + 1, with a leading 0 as well.
std::vector<std::uint32_t> OVCHDict::auiSglCharUnicodeOffset;
std::vector<std::uint16_t> OVCHDict::awSglCharUnicodeVal;
std::vector<CString> OVCHDict::asPinyinWithWord;
// Running number of groups: pinyin p owns the groups from element p up to element p + 1.
std::vector<std::uint32_t> OVCHDict::awPinyinWithMappingWordCountOffset;
// Running number of codes at the end of each group, so group g owns the codes from element g up to
// element g + 1.
std::vector<std::uint32_t> OVCHDict::awNoofIndivMappingCounOffset;
std::vector<std::uint16_t> OVCHDict::awSingleWordPredUnicode;
std::vector<CString> OVCHDict::asPinyinStartswith;
std::vector<std::uint32_t> OVCHDict::auiPinyinSearchOffset;
std::vector<CString> OVCHDict::asPinyinary;
std::vector<std::uint32_t> OVCHDict::auiUnicodeOffset;
std::vector<std::uint16_t> OVCHDict::awUnicodeVal;
// The folder names are appended directly, so this must end with a separator.
CString OVCHDict::sRootDir;
std::vector<std::uint32_t> OVCHDict::auiSglCharUsageCount;
// Where each letter's counts begin in the count table, plus one last element for the end.
std::vector<std::uint32_t> OVCHDict::auiSglTotalChCharsIndiv;
// One count for every two codes, unlike the single character counts, which have one per code.
std::vector<std::uint32_t> OVCHDict::auiDblCharUsageCount;
std::vector<std::uint32_t> OVCHDict::auiDblTotalChCharsIndiv;

namespace {

const CString kSglChar = u"CHDICT\\SGLCHAR\\";
const CString kSglWord = u"CHDICT\\SGLWORD\\";
const CString kDbl = u"CHDICT\\DBL\\";
const CString kSglFreq = u"CHDICT\\SGLFREQ\\";
const CString kDblFreq = u"CHDICT\\DBLFREQ\\";
const CString kModTime = u"modtime.txt";
const CString kTime = u"time.txt";
constexpr std::size_t kCodeLength = 5;

void Log(const std::string& text) { platform::DebugOutput("pinyin dictionary: " + text + "\n"); }

std::filesystem::path Host(const CString& devicePath) { return platform::ToHostPath(app::ToUtf8(devicePath.Str())); }

// The file's bytes; none for a file that is missing, or that cannot be
// read, which is said once (the dictionaries are read again and again).
std::string ReadBytes(const CString& devicePath) {
    const std::filesystem::path host = Host(devicePath);
    std::string bytes, why;
    std::error_code missing;
    if (!platform::ReadWholeFile(host, bytes, &why)) {
        // A missing file gives no message; only one that exists but cannot be read is reported.
        if (std::filesystem::exists(host, missing))
            platform::DebugOutputOnce("pinyin dictionary: " + host.string() + ": " + why + "; it is read as empty\n");
        // Drops whatever was read before the failure, so half a file is never parsed.
        bytes.clear();
    }
    return bytes;
}

// Makes the missing parent folders first. A failed write is only logged, so the counts in memory
// stay in use.
void WriteBytes(const CString& devicePath, const std::string& bytes) {
    const auto path = Host(devicePath);
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!ReplaceFileBytes(path, bytes)) Log("cannot write " + path.string());
}

// A usage or stamp file as text: UTF-16 LE after the mark FF FE, else one
// character per byte.
CString DecodeText(const std::string& bytes) {
    std::u16string text;
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        // Takes bytes in pairs, low byte first; an odd byte at the end is ignored.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += char16_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    } else {
        for (char c : bytes) text += char16_t(static_cast<unsigned char>(c));
    }
    return CString(text);
}

// The C runtime's decimal reading: blanks, a sign, digits; 0 when none.
std::int64_t ReadDecimal(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    std::int64_t value = 0;
    // Stops taking digits once the value reaches 2^40, so a long run of digits cannot overflow the
    // 64-bit value.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < (std::int64_t{1} << 40); ++i)
        value = value * 10 + (text[i] - u'0');
    return negative ? -value : value;
}

// Reads exactly five bytes as decimal text, so "20320" gives 20320. The caller must make sure that
// they lie inside the data.
std::uint16_t ReadCode(const std::string& bytes, std::size_t at) {
    std::u16string code;
    for (std::size_t i = at; i < at + kCodeLength; ++i) code += char16_t(static_cast<unsigned char>(bytes[i]));
    return static_cast<std::uint16_t>(ReadDecimal(code));
}

// A dictionary file with the first character of its name, which serves as its letter and as the
// start of its usage file's name.
struct ListedFile {
    CString path;
    CString letter;
    CFileStatus status;
    bool hasStatus = false;
};

// The "*.txt" files of a folder in listing order.
std::vector<ListedFile> ListFolder(const CString& folder) {
    std::vector<ListedFile> files;
    CCeFileFind find;
    BOOL more = find.FindFile(folder + u"*.txt");
    while (more) {
        // The step comes before the entry is read, so the last file is still listed when no more
        // follow.
        more = find.FindNextFileW();
        if (find.IsDirectory()) continue;
        ListedFile file;
        file.path = find.GetFilePath();
        file.letter = find.GetFileName().Left(1);
        file.hasStatus = CFile::GetStatus(file.path, file.status);
        files.push_back(file);
    }
    return files;
}

// Reads the group whose "[" stands at `open` (SGLCHAR and DBL form: at
// least one code); the position of its "]", or nullopt (and no codes) when
// the file ends first.
std::optional<std::size_t> ReadCodeGroup(const std::string& bytes, std::size_t open, std::vector<std::uint16_t>& codes) {
    const std::size_t before = codes.size();
    // In "[20320,22909]" the codes start at 1 and 7, six bytes apart, and the "]" at 12 ends the
    // group. Any byte other than "]" after a code passes as a separator.
    for (std::size_t at = open + 1;; at += kCodeLength + 1) {
        // The byte after the code must exist too, since it decides whether the group ends.
        if (at + kCodeLength >= bytes.size()) break;
        codes.push_back(ReadCode(bytes, at));
        if (bytes[at + kCodeLength] == ']') return at + kCodeLength;
    }
    // Takes back the codes of the unfinished group, so the code table stays in step with its
    // offsets.
    codes.resize(before);
    return std::nullopt;
}

// SGLCHAR and DBL: entries of pinyin text and one group; a line break drops
// pending pinyin.
void ScanEntries(const std::string& bytes, std::vector<CString>& pinyin, std::vector<std::uint16_t>& codes,
                 std::vector<std::uint32_t>& codeOffsets) {
    std::u16string pending;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == '[') {
            const auto close = ReadCodeGroup(bytes, at, codes);
            // An unfinished group ends the reading of this file; the entries before it are kept.
            if (!close) return;
            pinyin.emplace_back(pending);
            codeOffsets.push_back(static_cast<std::uint32_t>(codes.size()));
            pending.clear();
            // Continues after the "]", because the loop adds one to the position.
            at = *close;
        } else if (c == '\r' || c == '\n') {
            pending.clear();
        } else {
            pending += char16_t(static_cast<unsigned char>(c));
        }
    }
}

// SGLWORD: the group at `open` may be empty and may end with a separator.
std::optional<std::size_t> ReadWordGroup(const std::string& bytes, std::size_t open, std::vector<std::uint16_t>& codes) {
    const std::size_t before = codes.size();
    std::size_t at = open + 1;
    // For "[20320,]" the code is read at 1, the separator skipped at 6 and the "]" found at 7.
    // "[]" returns at once without codes.
    while (at < bytes.size()) {
        if (bytes[at] == ']') return at;
        if (at + kCodeLength >= bytes.size()) break;
        codes.push_back(ReadCode(bytes, at));
        at += kCodeLength;
        if (bytes[at] == ']') return at;
        ++at;  // the separator
    }
    codes.resize(before);
    return std::nullopt;
}

// Adds one SGLWORD file to the shared tables. `groups` runs on across files, because the offsets
// are counted from the start of the tables.
void ScanContinuations(const std::string& bytes, std::uint32_t& groups) {
    std::u16string pending;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == '[') {
            const auto close = ReadWordGroup(bytes, at, OVCHDict::awSingleWordPredUnicode);
            if (!close) break;
            ++groups;
            // One pinyin can be followed by several groups. Only the first one finds pending text,
            // so the pinyin is stored once.
            if (!pending.empty()) OVCHDict::asPinyinWithWord.emplace_back(pending);
            OVCHDict::awNoofIndivMappingCounOffset.push_back(
                static_cast<std::uint32_t>(OVCHDict::awSingleWordPredUnicode.size()));
            pending.clear();
            at = *close;
        } else if (c != '\r' && c != '\n') {
            // The first character of a new pinyin closes the one before it. At position 0 nothing
            // is added, as the previous file's closing element, or the leading 0, already marks
            // that start. With 3 groups and then 2, the table reads 0, 3, 5.
            if (pending.empty() && at > 0) OVCHDict::awPinyinWithMappingWordCountOffset.push_back(groups);
            pending += char16_t(static_cast<unsigned char>(c));
        }
    }
    OVCHDict::awPinyinWithMappingWordCountOffset.push_back(groups);
}

std::vector<CFileStatus> LoadEntryDictionary(const CString& folder, std::vector<CString>& letters,
                                             std::vector<std::uint32_t>& entryOffsets, std::vector<CString>& pinyin,
                                             std::vector<std::uint32_t>& codeOffsets, std::vector<std::uint16_t>& codes) {
    std::vector<CFileStatus> times;
    // Together with the push after each file this gives every letter a start and an end.
    entryOffsets.push_back(0);
    if (codeOffsets.empty()) codeOffsets.push_back(0);
    for (const ListedFile& file : ListFolder(folder)) {
        // A file without status still adds a default element, so times[i] keeps belonging to
        // letters[i].
        times.push_back(file.hasStatus ? file.status : CFileStatus{});
        letters.push_back(file.letter);
        ScanEntries(ReadBytes(file.path), pinyin, codes, codeOffsets);
        entryOffsets.push_back(static_cast<std::uint32_t>(pinyin.size()));
    }
    return times;
}

// "<year><month><day><hour><minute><second>" without separators or zeros
// in front.
CString Stamp(const CFileStatus& status) {
    // 5 March 2024, 07:08:09 becomes "202435789". The text is only compared for equality, so it
    // need not be read back into a time.
    const CTime& t = status.m_mtime;
    if (t.GetTime() <= 0) return CString(u"000-1-1-1");
    CString text;
    text.Format(u"%d%d%d%d%d%d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
    return text;
}

// One of the two count sets: its folder, letters and tables.
struct CountSet {
    const CString& folder;
    const std::vector<CString>& letters;
    const std::vector<std::uint32_t>& entryOffsets;
    const std::vector<std::uint32_t>& codeOffsets;
    std::uint32_t codesPerItem;
    std::vector<std::uint32_t>& counts;
    std::vector<std::uint32_t>& firsts;

    CString Folder() const { return OVCHDict::sRootDir + folder; }
    CString UsageFile(std::size_t letter) const { return Folder() + letters[letter] + kTime; }
    // Codes of a letter divided by the codes per item: if its entries span codes 10 to 22, that is
    // 12 codes, hence 12 items with one code each or 6 with two. Needs the dictionary offsets to
    // be loaded.
    std::size_t ItemsOf(std::size_t letter) const {
        const std::uint32_t codes = codeOffsets[entryOffsets[letter + 1]] - codeOffsets[entryOffsets[letter]];
        return codes / codesPerItem;
    }
};

// Each count is followed by a comma, the last one too, because ReadCounts drops a number with no
// comma after it. Counts are written as signed, so 4294967295 becomes "-1" and reads back as the
// same 32-bit value.
std::string CountsText(const std::vector<std::uint32_t>& counts, std::size_t first, std::size_t end) {
    std::string text;
    for (std::size_t i = first; i < end; ++i) text += std::to_string(static_cast<std::int32_t>(counts[i])) + ",";
    return text + "\r\n";
}

// Writes a 1 for each item to the file only; the count table in memory is filled by LoadCounts.
void ResetLetter(const CountSet& set, std::size_t letter) {
    const std::vector<std::uint32_t> ones(set.ItemsOf(letter), 1);
    WriteBytes(set.UsageFile(letter), CountsText(ones, 0, ones.size()));
}

// The counts of a usage file; nullopt when it cannot be read.
std::optional<std::vector<std::uint32_t>> ReadCounts(const CString& file) {
    std::string bytes;
    if (!platform::ReadWholeFile(Host(file), bytes)) return std::nullopt;
    const std::u16string text = DecodeText(bytes).Str();
    std::vector<std::uint32_t> counts;
    std::size_t at = 0;
    // Only the first line is read. An empty line gives an empty list, which differs from nullopt
    // but fails the size check unless the letter has no items.
    while (at < text.size() && text[at] != u'\r' && text[at] != u'\n') {
        const std::size_t comma = text.find(u',', at);
        if (comma == std::u16string::npos) break;
        counts.push_back(static_cast<std::uint32_t>(static_cast<std::int32_t>(ReadDecimal(text.substr(at, comma - at)))));
        at = comma + 1;
    }
    return counts;
}

// Works in two passes: first the letters with a changed stamp get fresh files, then the files are
// read. The reverse order would load counts that belong to an older dictionary.
void LoadCounts(const CountSet& set, const std::vector<CFileStatus>& times) {
    // Stamps: a letter whose dictionary file changed starts over.
    const CString stamps = DecodeText(ReadBytes(set.Folder() + kModTime));
    bool reset = false;
    for (std::size_t i = 0; i < set.letters.size(); ++i) {
        const CString name = set.letters[i] + u"time";
        // Looks for text such as "atime" and takes the line from there; the part after "=" is the
        // stored stamp.
        const int found = stamps.Find(name);
        bool same = false;
        if (found >= 0) {
            CString line;
            OVCHDict::GetNextLine(stamps, found, line);
            const int equals = line.Find(u'=');
            const CString value = equals >= 0 ? line.Mid(equals + 1) : line;
            same = value.CompareNoCase(Stamp(times[i])) == 0;
        }
        // A letter with no line in the stamp file counts as changed, so a first run creates the
        // usage files.
        if (!same) {
            ResetLetter(set, i);
            reset = true;
        }
    }
    // The stamps are written after the usage files. If the work stops in between, the old stamps
    // remain and the next load resets those letters again.
    if (reset) {
        std::string text;
        for (std::size_t i = 0; i < set.letters.size(); ++i)
            text += app::ToUtf8((set.letters[i] + u"time=" + Stamp(times[i])).Str()) + "\r\n";
        WriteBytes(set.Folder() + kModTime, text);
    }

    // The counts, letter by letter; one that does not fit its letter starts over.
    set.firsts.push_back(static_cast<std::uint32_t>(set.counts.size()));
    for (std::size_t i = 0; i < set.letters.size(); ++i) {
        auto counts = ReadCounts(set.UsageFile(i));
        // The size must match exactly, since a count is found by its position; one too few would
        // shift the counts of the following letters.
        if (!counts || counts->size() != set.ItemsOf(i)) {
            Log("the counts of " + app::ToUtf8(set.UsageFile(i).Str()) + " do not fit; they start over");
            ResetLetter(set, i);
            // The same ones that ResetLetter put in the file, so memory and file agree.
            counts = std::vector<std::uint32_t>(set.ItemsOf(i), 1);
        }
        set.counts.insert(set.counts.end(), counts->begin(), counts->end());
        // Added even for a letter without items, so that firsts keeps one element more than there
        // are letters.
        set.firsts.push_back(static_cast<std::uint32_t>(set.counts.size()));
    }
}

CountSet SglCounts() {
    return {kSglFreq, OVCHDict::asSglCharPinyinStartswith, OVCHDict::auiSglCharPinyinSearchOffset,
            OVCHDict::auiSglCharUnicodeOffset, 1, OVCHDict::auiSglCharUsageCount, OVCHDict::auiSglTotalChCharsIndiv};
}

// Two codes make one item here, so a count belongs to a pair.
CountSet DblCounts() {
    return {kDblFreq, OVCHDict::asPinyinStartswith, OVCHDict::auiPinyinSearchOffset, OVCHDict::auiUnicodeOffset, 2,
            OVCHDict::auiDblCharUsageCount, OVCHDict::auiDblTotalChCharsIndiv};
}

void WriteUsage(const CountSet& set, std::size_t letter) {
    // Does nothing for a letter out of range, or when no counts are loaded. The test also makes
    // the element after `letter` readable.
    if (letter + 1 >= set.firsts.size()) return;
    WriteBytes(set.UsageFile(letter), CountsText(set.counts, set.firsts[letter], set.firsts[letter + 1]));
}

}  // namespace

void OVCHDict::InitializeChDict(const CString& root) {
    // The loader appends to the tables: a second load (another main window
    // in the same process) would run their offsets out of step, so it
    // starts from empty tables.
    ClearTables();
    // Set after ClearTables, which empties it, and before LoadCounts, which builds its paths from
    // it. For the same reason `root` must not be a reference to sRootDir itself.
    sRootDir = root;
    const auto sglTimes = LoadEntryDictionary(root + kSglChar, asSglCharPinyinStartswith, auiSglCharPinyinSearchOffset,
                                              asSglCharPinyinary, auiSglCharUnicodeOffset, awSglCharUnicodeVal);

    // The starting 0 for the first pinyin; ScanContinuations adds only the ends.
    awPinyinWithMappingWordCountOffset.push_back(0);
    if (awNoofIndivMappingCounOffset.empty()) awNoofIndivMappingCounOffset.push_back(0);
    std::uint32_t groups = 0;
    for (const ListedFile& file : ListFolder(root + kSglWord)) ScanContinuations(ReadBytes(file.path), groups);

    const auto dblTimes = LoadEntryDictionary(root + kDbl, asPinyinStartswith, auiPinyinSearchOffset, asPinyinary,
                                              auiUnicodeOffset, awUnicodeVal);

    // Both count sets depend on the offsets of their dictionary, so they are loaded after it.
    LoadCounts(SglCounts(), sglTimes);
    CArray<CFileStatus> dblFiles;
    for (const CFileStatus& status : dblTimes) dblFiles.Add(status);
    InitializeChDictDblFreq(dblFiles);
}

// Expects the DBL tables to be loaded, with one status per letter in the same order.
void OVCHDict::InitializeChDictDblFreq(const CArray<CFileStatus>& dblFiles) {
    LoadCounts(DblCounts(), std::vector<CFileStatus>(dblFiles.begin(), dblFiles.end()));
}

// Skips line breaks, so blank lines are passed over, and returns where the next line starts. For
// "ab\r\ncd" it returns 4 after "ab" and 7 after "cd". That 7 lies beyond the text, and a call
// from there gives -1 and an empty line.
int OVCHDict::GetNextLine(const CString& text, int start, CString& line) {
    const std::u16string& s = text.Str();
    // A negative start, such as a failed search gives, is treated as 0.
    auto at = static_cast<std::size_t>(std::max(start, 0));
    while (at < s.size() && (s[at] == u'\r' || s[at] == u'\n')) ++at;
    if (at >= s.size()) {
        line = CString();
        return -1;
    }
    std::size_t end = at;
    while (end < s.size() && s[end] != u'\r' && s[end] != u'\n') ++end;
    line = CString(s.substr(at, end - at));
    std::size_t next = end + 1;
    while (next < s.size() && (s[next] == u'\r' || s[next] == u'\n')) ++next;
    return static_cast<int>(next);
}

// Makes the shipped CHDICT folder available under the program folder and passes on whether that
// worked. It loads nothing itself.
bool OVCHDict::InstallShippedDictionary() {
    return app::LinkFolders(app::ShippedResourceRoot().parent_path() / "CHDICT",
                            Host(CString(app::Utf8ToUtf16(app::ProgramFolder())) + u"CHDICT\\"));
}

// All tables go together, because their offsets point into each other. A new static table must be
// added here too, or a second load would append to its old contents.
void OVCHDict::ClearTables() {
    for (auto* table : {&asSglCharPinyinStartswith, &asSglCharPinyinary, &asPinyinWithWord, &asPinyinStartswith,
                        &asPinyinary})
        table->clear();
    for (auto* table : {&auiSglCharPinyinSearchOffset, &auiSglCharUnicodeOffset, &awPinyinWithMappingWordCountOffset,
                        &awNoofIndivMappingCounOffset, &auiPinyinSearchOffset, &auiUnicodeOffset,
                        &auiSglCharUsageCount, &auiSglTotalChCharsIndiv, &auiDblCharUsageCount,
                        &auiDblTotalChCharsIndiv})
        table->clear();
    for (auto* table : {&awSglCharUnicodeVal, &awSingleWordPredUnicode, &awUnicodeVal}) table->clear();
    sRootDir = CString();
}

// `letter` is the position in listing order, not a character.
void OVCHDict::WriteSglUsage(std::size_t letter) { WriteUsage(SglCounts(), letter); }

void OVCHDict::WriteDblUsage(std::size_t letter) { WriteUsage(DblCounts(), letter); }
