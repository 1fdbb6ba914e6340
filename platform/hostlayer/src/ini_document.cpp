/*
 * Keeps an ini file as a list of lines that can be searched, changed and written back with
 * untouched lines keeping their text. Parse decodes the bytes, splits them into lines and builds
 * an index that lookups use without regard to case. The index holds line numbers, so adding or
 * removing a line must be followed by Appended, if the line is the last, or by Moved, which
 * rebuilds it all. Serialize writes a line's raw text, or composes the line when raw is empty,
 * using the encoding and line end noted by Parse.
 */
#include "hostlayer/ini_document.h"

#include <algorithm>
#include <cctype>

#include "app/cstring.h"
#include "framework/settings_file.h"
#include "platform/debug_output.h"
#include "platform/whole_file.h"

namespace hostlayer {
namespace {

constexpr std::size_t npos = std::string::npos;
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// The cast matters: tolower is undefined for a negative char, which bytes above 0x7F can be.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = Lower(c);
    return lower;
}

// The index's name of a key of the section whose header is on that line.
std::string EntryKey(std::size_t header, std::string_view key) {
    // The line break ends the number, so header 1 with key "2x" and header 12 with key "x" do not
    // collide.
    return std::to_string(header) + '\n' + LowerCase(key);
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone ends here; otherwise last is sure to be found below.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Well-formed UTF-8 is the text whose round trip through UTF-16 changes
// nothing (a malformed byte would come back as U+FFFD).
bool IsUtf8(std::string_view text) { return app::ToUtf8(app::Utf8ToUtf16(text)) == text; }

std::string Latin1ToUtf8(std::string_view text) {
    std::u16string wide;
    // A Latin-1 byte is its own code point: 0xE9 becomes U+00E9. Without the unsigned cast it
    // would be sign-extended.
    for (char c : text) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    return app::ToUtf8(wide);
}

// nullopt when a character does not fit in 8 bits.
std::optional<std::string> Utf8ToLatin1(std::string_view text) {
    std::string out;
    for (char16_t c : app::Utf8ToUtf16(text)) {
        if (c > 0xFF) return std::nullopt;
        out += static_cast<char>(c);
    }
    return out;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string wide;
    // An odd last byte (a cut-off file) is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        wide += static_cast<char16_t>(bigEndian ? (first << 8) | second : first | (second << 8));
    }
    return app::ToUtf8(wide);
}

std::string ToUtf16(std::string_view text, bool bigEndian) {
    // The mark is written even when the file was read without one, so the next load need not judge
    // by NUL bytes.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : app::Utf8ToUtf16(text)) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// How text without a byte-order mark that holds NUL bytes is laid out:
// mostly ASCII in UTF-16 puts a NUL in every other byte, in UTF-32 three of
// every four.
enum class WideLayout { None, Utf16LE, Utf16BE, Utf32, Binary };

WideLayout LayoutOf(std::string_view bytes) {
    // NULs counted by their position within each group of four bytes.
    std::size_t nuls[4] = {};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++nuls[i % 4];
    const std::size_t all = nuls[0] + nuls[1] + nuls[2] + nuls[3];
    if (all == 0) return WideLayout::None;
    const std::size_t groups = bytes.size() / 4;
    // In UTF-32 the two high bytes of every character here are NUL: bytes 2 and 3 in little-endian
    // order, 0 and 1 in big-endian. This is tested first, since the counts of ASCII text in UTF-32
    // fit no UTF-16 pattern below.
    if (bytes.size() % 4 == 0 && groups > 0 &&
        ((nuls[2] == groups && nuls[3] == groups) || (nuls[0] == groups && nuls[1] == groups)))
        return WideLayout::Utf32;
    const std::size_t even = nuls[0] + nuls[2], odd = nuls[1] + nuls[3];
    // At least about half of the 16-bit units need a NUL high byte, and the other side at most a
    // quarter as many. "a=1" in little-endian order is 6 bytes with odd 3 and even 0: 6 >= 3 and 0
    // <= 3, so it passes. One stray NUL in a long ASCII file fails both tests and makes it Binary.
    if (odd * 2 >= bytes.size() / 2 && even * 4 <= odd) return WideLayout::Utf16LE;
    if (even * 2 >= bytes.size() / 2 && odd * 4 <= even) return WideLayout::Utf16BE;
    return WideLayout::Binary;
}

// Returns nullopt so that a caller can give the reason and leave in one statement.
std::nullopt_t Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes b to be at least as long as a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IniDocument::Load(const std::filesystem::path& file) {
    // Cleared before anything can fail, so a failed load leaves an empty document and not the
    // former settings.
    Clear();
    std::error_code error;
    // A missing file fails without a message; only one that exists but cannot be read is reported.
    if (!std::filesystem::exists(file, error)) return false;
    std::string bytes, why;
    if (platform::ReadWholeFile(file, bytes, &why)) return Load(file, bytes);
    platform::DebugOutputOnce("ini file " + file.string() + ": " + why + "; its settings are not read\n");
    return false;
}

bool IniDocument::Load(const std::filesystem::path& file, std::string_view bytes) {
    std::string why;
    if (Parse(bytes, &why)) return true;
    platform::DebugOutputOnce("ini file " + file.string() + ": " + why + "; its settings are not read\n");
    return false;
}

std::optional<std::string> DecodeText(std::string_view bytes, TextEncoding* encoding, std::string* why) {
    // substr stops at the end of the bytes, so input shorter than the mark just compares unequal.
    const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    // FF FE 00 00 also begins UTF-16 whose first character is a NUL; UTF-32
    // has NULs in the high half of the next character too.
    const bool utf32Mark = (starts("\xFF\xFE\0\0"sv) && (bytes.size() < 8 || bytes.substr(6, 2) == "\0\0"sv)) ||
                           starts("\0\0\xFE\xFF"sv);
    if (utf32Mark) return Refuse(why, "UTF-32 text is not read (save it as UTF-16 or UTF-8)");
    // A UTF-16 mark settles the layout; counting NULs is an estimate and serves only text without
    // that mark.
    const WideLayout layout = starts("\xFF\xFE") || starts("\xFE\xFF") ? WideLayout::None : LayoutOf(bytes);
    if (layout == WideLayout::Utf32) return Refuse(why, "UTF-32 text is not read (save it as UTF-16 or UTF-8)");
    if (layout == WideLayout::Binary) return Refuse(why, "the file holds NUL bytes and is no text");

    TextEncoding found;
    std::string text;
    if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        found = bytes[0] == '\xFE' ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        text = FromUtf16(bytes.substr(2), found == TextEncoding::Utf16BE);
    } else if (layout == WideLayout::Utf16LE || layout == WideLayout::Utf16BE) {
        found = layout == WideLayout::Utf16BE ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        text = FromUtf16(bytes, found == TextEncoding::Utf16BE);
    } else if (bytes.substr(0, 3) == kUtf8Mark) {
        found = TextEncoding::Utf8WithMark;
        bytes.remove_prefix(3);
        // Malformed text behind the mark is read as Latin-1, but the encoding stays UTF-8 with
        // mark, so a save writes it as UTF-8.
        text = IsUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
    } else if (IsUtf8(bytes)) {
        // Plain ASCII lands here too, so characters added to such a file later are saved as UTF-8.
        found = TextEncoding::Utf8;
        text = bytes;
    } else {
        // The last resort cannot fail, as every byte has a meaning in Latin-1.
        found = TextEncoding::EightBit;
        text = Latin1ToUtf8(bytes);
    }
    if (encoding) *encoding = found;
    return text;
}

bool IniDocument::Parse(std::string_view bytes, std::string* why) {
    Clear();
    const std::optional<std::string> decoded = DecodeText(bytes, &encoding_, why);
    if (!decoded) return false;
    const std::string& text = *decoded;
    // A line ends at CR LF, LF or a CR alone (the line end of some editors);
    // a save writes the file's own line end.
    if (text.find("\r\n") != npos) newline_ = "\r\n";
    else if (text.find('\n') != npos) newline_ = "\n";
    else if (text.find('\r') != npos) newline_ = "\r";
    else newline_ = "\r\n";

    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == npos) end = text.size();
        const std::string_view raw(text.data() + start, end - start);
        // Steps over CR LF as one line end. At the end of the text compare sees an empty string
        // and the step of 1 ends the loop; "a\n" gives one line, with no empty one after it.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        Line line;
        line.text = raw;
        // raw keeps the line exactly as read, for Serialize; text and value are the trimmed parts
        // that lookups use.
        line.raw = raw;
        const std::string_view body = Trim(raw);
        const auto equals = body.find('=');
        if (body.size() >= 2 && body.front() == '[' && body.find(']') != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            // The name ends at the first closing bracket, so "[A] ; note" is the section "A".
            line.text = Trim(body.substr(1, body.find(']') - 1));
        } else if (!body.empty() && body.front() != ';' && body.front() != '#' && equals != std::string_view::npos &&
                   equals > 0) {
            line.kind = Line::Kind::Entry;
            // Split at the first equals sign: "a = b=c" has the key "a" and the value "b=c". A
            // line that begins with the sign has no key and is no entry.
            line.text = Trim(body.substr(0, equals));
            line.value = Trim(body.substr(equals + 1));
        }
        lines_.push_back(std::move(line));
    }
    Moved();
    return true;
}

std::string IniDocument::Serialize() const {
    std::string text;
    for (const Line& line : lines_) {
        // A blank line has an empty raw too; it falls through to the switch and comes out as just
        // a line end.
        if (!line.raw.empty()) {
            text += line.raw + newline_;
            continue;
        }
        switch (line.kind) {
            case Line::Kind::Other: text += line.text; break;
            case Line::Kind::Section: text += "[" + line.text + "]"; break;
            case Line::Kind::Entry: text += line.text + "=" + line.value; break;
        }
        text += newline_;
    }
    switch (encoding_) {
        case TextEncoding::Utf8: return text;
        case TextEncoding::Utf8WithMark: return kUtf8Mark + text;
        case TextEncoding::EightBit:
            // When a character beyond 8 bits has been added, the whole text is saved as UTF-8
            // instead of losing that character.
            if (auto narrow = Utf8ToLatin1(text)) return *narrow;
            return text;
        case TextEncoding::Utf16LE: return ToUtf16(text, false);
        case TextEncoding::Utf16BE: return ToUtf16(text, true);
    }
    return text;
}

bool IniDocument::Save(const std::filesystem::path& file, FileReaders readers) const {
    // A link a person made to a file kept elsewhere stays a link: the file
    // it leads to is replaced. A link to anything else (a device, a pipe,
    // nothing) is replaced by the file.
    std::error_code error;
    std::filesystem::path written = file;
    if (std::filesystem::is_symlink(file, error)) {
        const std::filesystem::path target = std::filesystem::canonical(file, error);
        // canonical fails for a link that leads nowhere, and written then still names the link
        // itself.
        if (!error && std::filesystem::is_regular_file(target, error)) written = target;
    }
    return ReplaceFileBytes(written, Serialize(), readers);
}

void IniDocument::Clear() {
    lines_.clear();
    // With no lines left this resets the index, which would otherwise point at lines that are
    // gone.
    Moved();
    encoding_ = TextEncoding::Utf8;
    newline_ = "\r\n";
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_)
        if (line.kind == Line::Kind::Section) names.push_back(line.text);
    // Names come in file order as written, a repeated header once for each time, and the unnamed
    // section not at all.
    return names;
}

std::vector<std::size_t> IniDocument::UnreadableLines() const {
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Line::Kind::Other) continue;
        const std::string_view body = Trim(lines_[i].text);
        // Numbered from 1, as an editor shows lines. Blank lines and comments are not counted as
        // unreadable.
        if (!body.empty() && body.front() != ';' && body.front() != '#') numbers.push_back(i + 1);
    }
    return numbers;
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != npos; }

std::size_t IniDocument::FindSection(std::string_view section) const {
    // This number stands for a header that has no line. It differs from npos, so the unnamed
    // section counts as found even in a file without entries before the first header.
    if (section.empty()) return npos - 1;  // the unnamed section before the first header
    const auto found = index_.sections.find(LowerCase(section));
    return found == index_.sections.end() ? npos : found->second;
}

// One past the section's last line. The header must be a number FindSection has returned, other
// than npos.
std::size_t IniDocument::SectionEnd(std::size_t header) const { return index_.ends.at(header); }

std::size_t IniDocument::EntryInsertAt(std::size_t header) const { return index_.inserts.at(header); }

std::size_t IniDocument::FindEntry(std::size_t header, std::string_view key) const {
    const auto found = index_.entries.find(EntryKey(header, key));
    return found == index_.entries.end() ? npos : found->second;
}

void IniDocument::Moved() {
    index_ = Index{};
    for (std::size_t i = 0; i < lines_.size(); ++i) Add(i);
}

void IniDocument::Add(std::size_t at) {
    const Line& line = lines_[at];
    if (line.kind == Line::Kind::Section) {
        index_.ends[index_.last] = at;
        index_.last = at;
        // emplace keeps an existing item, so the first section of a name is the one found, and
        // likewise the first entry of a key below.
        index_.sections.emplace(LowerCase(line.text), at);
        // Until an entry follows, a new one goes right after the header.
        index_.inserts[at] = at + 1;
    } else if (line.kind == Line::Kind::Entry) {
        // Filed under the section's own header line, so a repeated section does not mix its
        // entries with those of the first.
        index_.entries.emplace(EntryKey(index_.last, line.text), at);
        index_.anywhere.emplace(LowerCase(line.text), at);
        index_.inserts[index_.last] = at + 1;
    }
    index_.ends[index_.last] = at + 1;
}

// Spares the rebuild, but holds only when the last line is the one line the index does not know
// yet.
void IniDocument::Appended() { Add(lines_.size() - 1); }

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> keys;
    const std::size_t header = FindSection(section);
    if (header == npos) return keys;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header == npos - 1 ? 0 : header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Kind::Entry) keys.push_back(lines_[i].text);
    return keys;
}

std::optional<std::string> IniDocument::Get(std::optional<std::string_view> section, std::string_view key) const {
    if (section) {
        const std::size_t header = FindSection(*section);
        if (header == npos) return std::nullopt;
        const std::size_t entry = FindEntry(header, key);
        if (entry == npos) return std::nullopt;
        return lines_[entry].value;
    }
    // Without a section the first entry of that name in the file answers, whichever section it is
    // in.
    const auto found = index_.anywhere.find(LowerCase(key));
    return found == index_.anywhere.end() ? std::nullopt : std::optional<std::string>(lines_[found->second].value);
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::size_t header = FindSection(section);
    // An empty section name does not come here, as FindSection finds the unnamed section; so no
    // "[]" header is made.
    if (header == npos) {
        Line line;
        line.kind = Line::Kind::Section;
        line.text = section;
        lines_.push_back(std::move(line));
        header = lines_.size() - 1;
        Appended();
    }
    const std::size_t entry = FindEntry(header, key);
    if (entry != npos) {
        // An empty raw makes Serialize compose the line: "a = 1" set to 2 is saved as "a=2".
        // Setting the value it already has keeps the original spacing.
        if (lines_[entry].value != value) lines_[entry].raw.clear();
        lines_[entry].value = value;
        return;
    }
    // After the section's last entry, so blank lines and comments that
    // lead into the next section stay with it.
    const std::size_t at = EntryInsertAt(header);
    Line line;
    line.kind = Line::Kind::Entry;
    line.text = key;
    line.value = value;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    // At the end no other line has shifted, so the index is extended; anywhere else the numbers
    // after the new line are stale and it is rebuilt.
    if (at + 1 == lines_.size())
        Appended();
    else
        Moved();
}

bool IniDocument::Remove(std::string_view section, std::string_view key) {
    const std::size_t header = FindSection(section);
    if (header == npos) return false;
    const std::size_t entry = FindEntry(header, key);
    if (entry == npos) return false;
    // Only the first entry of that key goes; a later one with the same key in the section is found
    // from then on.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(entry));
    Moved();
    return true;
}

bool IniDocument::RemoveSection(std::string_view section) {
    const std::size_t header = FindSection(section);
    // The unnamed section has no header line, and its number is no position in lines_ to erase
    // from.
    if (header == npos || header == npos - 1) return false;
    // Takes everything up to the next header, comments and blank lines included.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    Moved();
    return true;
}

}  // namespace hostlayer
