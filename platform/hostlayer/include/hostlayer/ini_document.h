#pragma once
// The one ini engine behind every settings file of the user interface
// (CIniFile, SettingsFile, CLanguageIni, the printer state file): sections
// of "key=value" lines, read from UTF-16 (little- or big-endian, with or
// without a byte-order mark), UTF-8 (with or without its mark) or 8-bit
// text. Text it cannot read (UTF-32, NUL bytes in 8-bit text) is refused
// whole rather than read as letters with NULs between them, and Load says
// so on the debug output once per program, naming the file. A line ends at
// CR LF, LF or a CR alone, and a save writes the line end the file came
// with. Section and key names match without regard to case. Lines the
// engine does not change (comments, blank lines, anything it cannot read)
// are kept in place, so a saved file differs from the loaded one only where
// a value was set or removed. Saving goes through a temporary file and a
// rename: a save that is cut short leaves the old file whole. A link to a
// file stays a link: the file it leads to is written.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/settings_file.h"

namespace hostlayer {

// UTF-16 read without a mark is written back with one.
enum class TextEncoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE, EightBit };

class IniDocument {
public:
    // Reads the file; false (and an empty document) when it is missing,
    // cannot be read or holds text the engine does not read (the last two
    // said once per program). A damaged file is read as far as it makes
    // sense; nothing throws.
    bool Load(const std::filesystem::path& file);
    // The same from the bytes already read from the file.
    bool Load(const std::filesystem::path& file, std::string_view bytes);
    // The same from the file's bytes: false, an empty document and the
    // reason in `why` when they are no text the engine reads.
    bool Parse(std::string_view bytes, std::string* why = nullptr);
    // Writes the document in the encoding it was read in (UTF-8 for a new
    // one; 8-bit text that no longer fits in 8 bits becomes UTF-8).
    bool Save(const std::filesystem::path& file, FileReaders readers = FileReaders::Everyone) const;
    // The bytes Save would write.
    std::string Serialize() const;
    void Clear();

    // Section names in file order.
    std::vector<std::string> SectionNames() const;
    bool HasSection(std::string_view section) const;
    // The keys of a section in file order.
    std::vector<std::string> KeyNames(std::string_view section) const;
    // The value of a key in the section; with no section (nullopt) the first
    // section holding the key answers (lines before any section count as a
    // section of their own, the first one).
    std::optional<std::string> Get(std::optional<std::string_view> section, std::string_view key) const;
    // Sets or adds the key (and the section, at the end, when missing).
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // False when there was no such key.
    bool Remove(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);

    // 1-based numbers of the lines that are neither blank, a comment, a
    // section header nor "key=value": the marks of a damaged file.
    std::vector<std::size_t> UnreadableLines() const;

    TextEncoding Encoding() const { return encoding_; }
    void SetEncoding(TextEncoding encoding) { encoding_ = encoding; }

private:
    struct Line {
        enum class Kind { Other, Section, Entry } kind = Kind::Other;
        std::string text;  // the whole line as read (Other) or its name (Section, Entry)
        std::string value;
        std::string raw;   // a section or entry line as read; empty once changed or new
    };
    // Index of the section's header line; npos when missing. The lines before
    // the first header form the unnamed section "".
    std::size_t FindSection(std::string_view section) const;
    std::size_t SectionEnd(std::size_t header) const;
    std::size_t FindEntry(std::size_t header, std::string_view key) const;
    // Where a new entry of the section goes: after its last entry.
    std::size_t EntryInsertAt(std::size_t header) const;

    // Lookups go through an index of the lines, made again in one pass
    // whenever lines are added before others or removed, and added to when
    // a line is added at the end; so a file of many keys is read and
    // written in time proportional to its size rather than to its size per
    // key, and a lookup changes nothing. Names are lower case; the first of
    // equal names answers, as a scan would find it.
    struct Index {
        std::unordered_map<std::string, std::size_t> sections;  // name -> header line
        std::unordered_map<std::string, std::size_t> entries;   // header line, '\n', key -> entry line
        std::unordered_map<std::string, std::size_t> anywhere;  // key -> first entry line of the file
        // The unnamed section's header line is npos - 1.
        static constexpr std::size_t kUnnamed = std::string::npos - 1;
        std::unordered_map<std::size_t, std::size_t> ends{{kUnnamed, 0}};     // header line -> line after the section
        std::unordered_map<std::size_t, std::size_t> inserts{{kUnnamed, 0}};  // header line -> line after its last entry
        std::size_t last = kUnnamed;                                          // the last header line so far
    };
    // Makes the index anew.
    void Moved();
    // Takes in the line there, the last one so far.
    void Add(std::size_t at);
    // Takes in the line just added at the end.
    void Appended();

    Index index_;
    std::vector<Line> lines_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::string newline_ = "\r\n";
};

// A file's bytes as UTF-8 text, told apart as IniDocument reads them, with
// the encoding they came in; nullopt and the reason in `why` when they are
// no text the engine reads.
std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding* encoding = nullptr,
                                      std::string* why = nullptr);

// ASCII letters of either case match.
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace hostlayer
