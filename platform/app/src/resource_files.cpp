// Reading the template and string files of a module, and checking templates.
#include "app/resource_files.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "app/window_styles.h"
#include "platform/whole_file.h"

namespace app {
namespace {

// Turns the text of a module's resource files into dialog templates, strings and accelerator
// tables, and scales dialog units to pixels. ForEachLine hands the lines to a parser's callback;
// the template and accelerator parsers cut them with SplitFields and read the fields through
// LineReader, while the string parser splits at the first tab itself. A bad line becomes a
// ResourceError with its file and line number, and parsing goes on with the next line.
// CheckTemplate works apart, on a finished template.
constexpr std::array<std::pair<ControlKind, std::string_view>, 11> kKindNames{{
    {ControlKind::kStatic, "static"},
    {ControlKind::kButton, "button"},
    {ControlKind::kRadio, "radio"},
    {ControlKind::kCheck, "check"},
    {ControlKind::kGroupBox, "groupbox"},
    {ControlKind::kEdit, "edit"},
    {ControlKind::kListBox, "listbox"},
    {ControlKind::kSlider, "slider"},
    {ControlKind::kProgress, "progress"},
    {ControlKind::kDateTime, "datetime"},
    {ControlKind::kPlaceholder, "placeholder"},
}};

// The style names a template may use, with the framework's values.
#define STYLE(name) std::pair<std::string_view, DWORD>(#name, name)
// The macro takes a name's spelling and its value from one word, so the two can't drift apart.
// ParseStyle refuses a name missing here, though its value can still be written as a number.
constexpr std::array kStyleNames{
    STYLE(WS_POPUP),     STYLE(WS_CHILD),        STYLE(WS_VISIBLE),      STYLE(WS_DISABLED),     STYLE(WS_CLIPSIBLINGS),
    STYLE(WS_CLIPCHILDREN), STYLE(WS_CAPTION),   STYLE(WS_BORDER),       STYLE(WS_SYSMENU),      STYLE(WS_GROUP),
    STYLE(WS_TABSTOP),   STYLE(DS_MODALFRAME),   STYLE(DS_SETFONT),      STYLE(SS_LEFT),         STYLE(SS_CENTER),
    STYLE(SS_RIGHT),     STYLE(SS_BITMAP),       STYLE(SS_NOTIFY),       STYLE(BS_PUSHBUTTON),   STYLE(BS_DEFPUSHBUTTON),
    STYLE(BS_CHECKBOX),  STYLE(BS_AUTOCHECKBOX), STYLE(BS_RADIOBUTTON),  STYLE(BS_GROUPBOX),     STYLE(BS_AUTORADIOBUTTON),
    STYLE(BS_OWNERDRAW), STYLE(ES_LEFT),         STYLE(ES_CENTER),       STYLE(ES_RIGHT),        STYLE(ES_MULTILINE),
    STYLE(ES_PASSWORD),  STYLE(ES_AUTOHSCROLL),  STYLE(ES_READONLY),     STYLE(ES_WANTRETURN),   STYLE(ES_NUMBER),
    STYLE(LBS_NOTIFY),   STYLE(LBS_SORT),        STYLE(LBS_OWNERDRAWFIXED), STYLE(LBS_HASSTRINGS), STYLE(LBS_STANDARD),
    STYLE(TBS_HORZ),     STYLE(TBS_VERT),
};
#undef STYLE

constexpr int kMaxId = 0xFFFF;

// One line cut into fields: words, and texts in double quotes.
struct Field {
    std::string text;
    // Kept because the quotes themselves are dropped: LineReader refuses a quoted number and an
    // unquoted caption.
    bool quoted = false;
};

// Returns the error, or nothing on success, so a result that tests true means failure. Fields
// finished before the bad spot stay in `fields`; ParseTemplates uses them to see that a damaged
// line began a dialog. For example, button 5 "a\"b" gives button, 5 and the quoted text a"b.
std::optional<std::string> SplitFields(std::string_view line, std::vector<Field>& fields) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Field field;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') field.text += line[i++];
            fields.push_back(std::move(field));
            continue;
        }
        field.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                field.text += c;
                continue;
            }
            // A backslash as the last character leaves `closed` false, so it is reported as a
            // missing closing quote and nothing is read past the end.
            if (i >= line.size()) break;
            switch (char e = line[i++]) {
            case '"': field.text += '"'; break;
            case '\\': field.text += '\\'; break;
            case 'n': field.text += '\n'; break;
            case 'r': field.text += '\r'; break;
            case 't': field.text += '\t'; break;
            default: return std::string("unknown escape \\") + e + " in a text";
            }
        }
        if (!closed) return "a text without its closing quote";
        if (i < line.size() && line[i] != ' ' && line[i] != '\t') return "a text runs into the next field";
        fields.push_back(std::move(field));
    }
    return std::nullopt;
}

// Reads decimal, or hexadecimal after 0x, with an optional minus sign in front, and wants the
// whole text used up. "-0x10" gives -16, while "", "-", "+5", "0x" and "12 " give nothing.
std::optional<long long> ParseNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // The magnitude alone, unsigned: a second sign is no digit, and -2^63
    // is read without negating a number that has no positive.
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr unsigned long long kMost = std::numeric_limits<long long>::max();
    if (magnitude > kMost + (negative ? 1 : 0)) return std::nullopt;
    if (!negative) return static_cast<long long>(magnitude);
    return magnitude == kMost + 1 ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
}

// Gives one part more than there are separators, empty ones included: "A||B" gives "A", "" and
// "B", and an empty text gives one empty part. The parts are views into the memory behind `text`
// and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Ors together the parts between the bars, each a number that fits 32 bits or a name from
// kStyleNames: "WS_CHILD|0x3" gives WS_CHILD with the two lowest bits set. Blanks are not trimmed,
// and an empty part, as in "WS_CHILD|", is an unknown style. `error` is written only on failure.
std::optional<DWORD> ParseStyle(std::string_view text, std::string& error) {
    DWORD style = 0;
    for (std::string_view part : Split(text, '|')) {
        std::optional<long long> number = ParseNumber(part);
        if (number && *number >= 0 && *number <= 0xFFFFFFFFLL) {
            style |= DWORD(*number);
        } else {
            bool known = false;
            for (const auto& [name, value] : kStyleNames) {
                if (name == part) {
                    style |= value;
                    known = true;
                }
            }
            if (!known) {
                error = "unknown style \"" + std::string(part) + "\"";
                return std::nullopt;
            }
        }
    }
    return style;
}

// Judges by the converted text: U+FFFD there is taken as the mark of a malformed sequence, unless
// the source spells that character itself.
bool IsValidUtf8(std::string_view text) {
    std::u16string wide = Utf8ToUtf16(text);
    return wide.find(u'\uFFFD') == std::u16string::npos || text.find("\xEF\xBF\xBD") != std::string_view::npos;
}

// Calls `line` for each line that is not blank or a comment, with its number
// (from 1), a byte-order mark and a carriage return before the newline cut.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& line) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view current = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank lines and comments are skipped, so that errors name the line an
        // editor shows.
        ++number;
        if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
        std::size_t first = current.find_first_not_of(" \t");
        if (first == std::string_view::npos || current[first] == '#') continue;
        line(current, number);
    }
}

// A resource file read whole and parsed. A file past the limit of every
// file read whole is refused before it is read: a language file brought on
// a stick could otherwise fill the memory before its first line is looked at.
template <class File, class Parse>
File ReadResourceFile(const std::filesystem::path& file, Parse parse) {
    std::string text, why;
    if (platform::ReadWholeFile(file, text, &why)) return parse(text, file.string());
    File refused;
    refused.errors.push_back({file.string(), 0, why});
    return refused;
}

// The parts of a line as numbers, checking ranges; the error names the field.
struct LineReader {
    // A reference, so the field list has to outlive the reader. Indexes are not checked here;
    // callers compare the number of fields first.
    const std::vector<Field>& fields;
    // The first error sticks: later reads see it and return nothing. A caller can therefore read a
    // whole line and test `error` once before it dereferences the results.
    std::string error;

    std::optional<long long> Number(std::size_t index, const char* what, long long low, long long high) {
        if (!error.empty()) return std::nullopt;
        std::optional<long long> value = fields[index].quoted ? std::nullopt : ParseNumber(fields[index].text);
        if (!value || *value < low || *value > high) {
            error = std::string(what) + " \"" + fields[index].text + "\" is not a number from " + std::to_string(low) +
                    " to " + std::to_string(high);
            return std::nullopt;
        }
        return value;
    }
    std::optional<DWORD> Style(std::size_t index) {
        if (!error.empty()) return std::nullopt;
        return ParseStyle(fields[index].text, error);
    }
    std::optional<CString> Text(std::size_t index, const char* what) {
        if (!error.empty()) return std::nullopt;
        if (!fields[index].quoted) {
            error = std::string(what) + " must be a text in double quotes";
            return std::nullopt;
        }
        if (!IsValidUtf8(fields[index].text)) {
            error = std::string(what) + " is not valid UTF-8";
            return std::nullopt;
        }
        return FromUtf8(fields[index].text);
    }
};

constexpr std::size_t kHeaderFields = 8;   // dialog id cx cy style size face caption
constexpr std::size_t kControlFields = 8;  // kind id x y cx cy style text
// Keeps the sums small: the far edge of a control is at most 32767 + 32767 = 65534, well within an
// int.
constexpr long long kMaxCoordinate = 0x7FFF;

}  // namespace

std::string ResourceError::ToString() const { return file + ":" + std::to_string(line) + ": " + message; }

std::string_view ControlKindName(ControlKind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) return name;
    }
    return "?";
}

std::optional<ControlKind> ControlKindFromName(std::string_view name) {
    for (const auto& [kind, n] : kKindNames) {
        if (n == name) return kind;
    }
    return std::nullopt;
}

// Returns the first match in file order, or null. The pointer goes into `controls` and is lost
// when that vector grows.
const ControlTemplate* DialogTemplate::FindControl(int controlId) const {
    for (const ControlTemplate& control : controls) {
        if (control.id == controlId) return &control;
    }
    return nullptr;
}

// A dialog line finishes the dialog before it and opens a new one; the control lines that follow
// are added to `current`. A dialog gets into the result whole or not at all, since a failure in
// one of its lines sets currentBroken and finish() then drops it. With two good controls and one
// of an unknown kind, a dialog yields one error and no template, while the dialogs around it are
// kept.
TemplateFile ParseTemplates(std::string_view text, const std::string& fileName) {
    TemplateFile out;
    std::optional<DialogTemplate> current;  // the dialog being read
    bool currentBroken = false;             // a line of it failed: it is dropped
    auto fail = [&](int line, std::string message) { out.errors.push_back({fileName, line, std::move(message)}); };
    auto finish = [&]() {
        if (current && !currentBroken) {
            UINT id = current->id;
            if (out.templates.count(id)) {
                fail(current->line, "dialog " + std::to_string(id) + " is defined twice; the first one counts");
            } else {
                out.templates.emplace(id, std::move(*current));
            }
        }
        current.reset();
        currentBroken = false;
    };

    ForEachLine(text, [&](std::string_view line, int number) {
        std::vector<Field> fields;
        if (std::optional<std::string> error = SplitFields(line, fields)) {
            fail(number, *error);
            // A damaged dialog line still ends the dialog before it. Without finish() here, that
            // sound dialog would be marked broken in place of the new one and lost.
            if (!fields.empty() && fields[0].text == "dialog") {
                finish();
                current.emplace();
            }
            // Has to follow finish(), which clears the flag.
            currentBroken = true;
            return;
        }
        if (fields[0].text == "dialog") {
            finish();
            LineReader read{fields, {}};
            if (fields.size() != kHeaderFields) {
                fail(number, "a dialog line has " + std::to_string(kHeaderFields) + " fields (dialog, id, width, height, "
                             "style, font size, font face, caption), not " + std::to_string(fields.size()));
                currentBroken = true;
                current.emplace();
                return;
            }
            DialogTemplate dialog;
            auto id = read.Number(1, "the dialog id", 1, kMaxId);
            auto cx = read.Number(2, "the width", 0, kMaxCoordinate);
            auto cy = read.Number(3, "the height", 0, kMaxCoordinate);
            auto style = read.Style(4);
            auto size = read.Number(5, "the font size", 0, 72);
            auto face = read.Text(6, "the font face");
            auto caption = read.Text(7, "the caption");
            // Opened even when a field failed, so that the control lines below count as part of a
            // broken dialog and are skipped, not reported as standing before any dialog line.
            current.emplace();
            if (!read.error.empty()) {
                fail(number, read.error);
                currentBroken = true;
                return;
            }
            *current = DialogTemplate{UINT(*id), CSize(int(*cx), int(*cy)), *style, int(*size), *face, *caption, {}, fileName, number};
            return;
        }
        if (!current) {
            fail(number, "a control line before any dialog line");
            return;
        }
        // The dialog is lost already, so its further control lines are passed over; only a line
        // that SplitFields refuses is still reported.
        if (currentBroken) return;
        std::optional<ControlKind> kind = ControlKindFromName(fields[0].text);
        if (!kind) {
            fail(number, "unknown control kind \"" + fields[0].text + "\"");
            currentBroken = true;
            return;
        }
        if (fields.size() != kControlFields) {
            fail(number, "a control line has " + std::to_string(kControlFields) + " fields (kind, id, x, y, width, height, "
                         "style, text), not " + std::to_string(fields.size()));
            currentBroken = true;
            return;
        }
        LineReader read{fields, {}};
        auto id = read.Number(1, "the control id", kUnnamedControlId, kMaxId);
        // Positions may be negative, as CheckTemplate is what reports a control outside its
        // dialog. Sizes may not, so right and bottom can't lie before left and top.
        auto x = read.Number(2, "x", -kMaxCoordinate, kMaxCoordinate);
        auto y = read.Number(3, "y", -kMaxCoordinate, kMaxCoordinate);
        auto cx = read.Number(4, "the width", 0, kMaxCoordinate);
        auto cy = read.Number(5, "the height", 0, kMaxCoordinate);
        auto style = read.Style(6);
        auto label = read.Text(7, "the control text");
        if (!read.error.empty()) {
            fail(number, read.error);
            currentBroken = true;
            return;
        }
        // The file gives a width and height where CRect holds edges: x 10 and width 50 become left
        // 10 and right 60.
        current->controls.push_back(ControlTemplate{*kind, int(*id), CRect(int(*x), int(*y), int(*x + *cx), int(*y + *cy)),
                                                    *style, *label, number});
    });
    // The last dialog has no dialog line after it that would finish it.
    finish();
    return out;
}

// The text runs unquoted from the first tab to the end of the line, so quotes, blanks and further
// tabs belong to it. A line with 7, a tab and Yes\nNo stores Yes and No under 7, parted by a
// newline. A line that fails is left out and the others are kept.
StringFile ParseStrings(std::string_view text, const std::string& fileName) {
    StringFile out;
    ForEachLine(text, [&](std::string_view line, int number) {
        auto fail = [&](std::string message) { out.errors.push_back({fileName, number, std::move(message)}); };
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return fail("a string line is an id, a tab and the text");
        std::optional<long long> id = ParseNumber(line.substr(0, tab));
        if (!id || *id < 0 || *id > kMaxId) {
            return fail("the string id \"" + std::string(line.substr(0, tab)) + "\" is not a number from 0 to 65535");
        }
        std::string_view raw = line.substr(tab + 1);
        if (!IsValidUtf8(raw)) return fail("the text is not valid UTF-8");
        std::string value;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                value += raw[i];
                continue;
            }
            // The '\0' stands for the missing character when the backslash is the last one.
            // Otherwise ++i steps onto the escape letter, so the loop does not copy it as well.
            char e = i + 1 < raw.size() ? raw[++i] : '\0';
            switch (e) {
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            case 't': value += '\t'; break;
            case '\\': value += '\\'; break;
            case '\0': return fail("a backslash ends the text");
            default: return fail(std::string("unknown escape \\") + e);
            }
        }
        if (!out.strings.emplace(UINT(*id), FromUtf8(value)).second) {
            fail("string " + std::to_string(*id) + " is defined twice; the first one counts");
        }
    });
    return out;
}

TemplateFile ReadTemplateFile(const std::filesystem::path& file) { return ReadResourceFile<TemplateFile>(file, ParseTemplates); }

StringFile ReadStringFile(const std::filesystem::path& file) { return ReadResourceFile<StringFile>(file, ParseStrings); }

AcceleratorFile ParseAccelerators(std::string_view text, const std::string& fileName) {
    AcceleratorFile out;
    ForEachLine(text, [&](std::string_view line, int number) {
        auto fail = [&](std::string message) { out.errors.push_back({fileName, number, std::move(message)}); };
        std::vector<Field> fields;
        if (SplitFields(line, fields) || fields.size() != 4) {
            return fail("an accelerator line is: table id, key (one character or a number), flags "
                        "(VIRTKEY|SHIFT|CONTROL|ALT or 0), command id");
        }
        LineReader read{fields, {}};
        auto table = read.Number(0, "the table id", 1, kMaxId);
        // A single character stands for its own code, even a digit: 5 is key 53, while 05 or 0x5
        // is key 5.
        auto key = fields[1].text.size() == 1 ? std::optional<long long>(static_cast<unsigned char>(fields[1].text[0]))
                                              : read.Number(1, "the key", 1, kMaxId);
        auto command = read.Number(3, "the command id", 0, kMaxId);
        if (!read.error.empty()) return fail(read.error);
        BYTE fVirt = 0;
        for (std::string_view flag : Split(fields[2].text, '|')) {
            if (flag == "VIRTKEY") fVirt |= FVIRTKEY;
            else if (flag == "NOINVERT") fVirt |= FNOINVERT;
            else if (flag == "SHIFT") fVirt |= FSHIFT;
            else if (flag == "CONTROL") fVirt |= FCONTROL;
            else if (flag == "ALT") fVirt |= FALT;
            else if (flag != "0") return fail("unknown accelerator flag \"" + std::string(flag) + "\"");
        }
        // Comes last because operator[] creates the table on first use; a refused line leaves no
        // empty table behind.
        out.tables[UINT(*table)].push_back(ACCEL{fVirt, WORD(*key), WORD(*command)});
    });
    return out;
}

AcceleratorFile ReadAcceleratorFile(const std::filesystem::path& file) { return ReadResourceFile<AcceleratorFile>(file, ParseAccelerators); }

std::vector<ResourceError> CheckTemplate(const DialogTemplate& dialog) {
    std::vector<ResourceError> problems;
    const CRect client(0, 0, dialog.size.cx, dialog.size.cy);
    std::set<int> seen;
    for (const ControlTemplate& control : dialog.controls) {
        std::string what = std::string(ControlKindName(control.kind)) + " " + std::to_string(control.id) + " of dialog " +
                           std::to_string(dialog.id);
        // A shared edge is allowed: in a dialog 200 wide, a control from 150 to 200 passes and one
        // from 150 to 201 is reported.
        if (control.rect.left < client.left || control.rect.top < client.top || control.rect.right > client.right ||
            control.rect.bottom > client.bottom) {
            problems.push_back({dialog.file, control.line, what + " lies outside the dialog"});
        }
        // insert fails for an id seen before, so the second and later uses are reported, at their
        // own lines. Controls with kUnnamedControlId may repeat.
        if (control.id != kUnnamedControlId && !seen.insert(control.id).second) {
            problems.push_back({dialog.file, control.line, what + ": the id is used twice"});
        }
    }
    return problems;
}

// Scales edges, not sizes, so controls that share an edge in the template still share it in
// pixels. A width in pixels therefore depends on the position: across, 0 to 1 becomes 0 to 2, but
// 1 to 2 becomes 2 to 3. lround takes halves away from zero, so -1 becomes -2.
CRect DialogUnitsToPixels(const RECT& units) {
    auto x = [](LONG v) { return int(std::lround(v * 1.5)); };
    auto y = [](LONG v) { return int(std::lround(v * 1.625)); };
    return CRect(x(units.left), y(units.top), x(units.right), y(units.bottom));
}

// Converts the size as the far corner of a rectangle at the origin: 7 by 7 becomes 11 by 11, from
// 10.5 and 11.375.
CSize DialogUnitsToPixels(const SIZE& units) {
    CRect r = DialogUnitsToPixels(RECT{0, 0, units.cx, units.cy});
    return r.Size();
}

}  // namespace app
