// Reading scripts: one step per line, words separated by spaces, texts in
// double quotes.
#include "display/script.h"

#include <charconv>
#include <map>
#include <optional>

#include "app/cstring.h"
#include "app/messages.h"

namespace display {
namespace {

// One line of a script taken apart. The quoted text is kept out of the words, so counts of words
// never include it.
struct Words {
    std::vector<std::string> words;
    std::optional<std::string> quoted;  // the line's quoted text, unescaped
    std::string error;
};

// The line check 5 text "a b" gives the words check, 5 and text, and the quoted text a b. Where
// the quoted text stood is not kept, and a second one on the line replaces the first.
Words Split(std::string_view line) {
    Words out;
    std::size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a space so that files with CRLF line ends read the same.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Taking the next character here keeps an escaped quote from closing the text.
                // Apart from n, t and r, a character after a backslash stands for itself.
                if (c == '\\' && i < line.size()) {
                    const char e = line[i++];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                    continue;
                }
                text += c;
            }
            // Splitting goes on after this; ParseScript looks at the error once it knows that the
            // line is not a comment.
            if (!closed) out.error = "text without its closing quote";
            out.quoted = text;
            continue;
        }
        // A word ends only at white space, so a quote in the middle of one stays part of it.
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        out.words.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// Takes the whole word or nothing: "31" and "0x1F" both give 31, while "12a", a bare "0x" and a
// number too large for long long give none. Negative numbers pass, so callers check the range
// themselves.
std::optional<long long> Number(const std::string& word) {
    long long value = 0;
    int base = 10;
    std::string_view digits = word;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        base = 16;
        digits.remove_prefix(2);
    }
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

std::optional<unsigned> VirtualKey(const std::string& word) {
    static const std::map<std::string, unsigned> names = {
        {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"BACK", VK_BACK},
        {"TAB", VK_TAB},       {"SPACE", VK_SPACE},  {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},
        {"UP", VK_UP},         {"DOWN", VK_DOWN},    {"HOME", VK_HOME},     {"END", VK_END},
        {"DELETE", VK_DELETE}, {"CAPITAL", VK_CAPITAL}, {"SHIFT", VK_SHIFT}, {"CONTROL", VK_CONTROL},
    };
    // Names are matched as written, in capitals; "return" is not found here or below.
    if (const auto it = names.find(word); it != names.end()) return it->second;
    // Must come before Number: "5" means the digit's key, code 53, not key code 5. "13" has two
    // characters, falls through and gives code 13, the same as RETURN.
    if (word.size() == 1 && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= '0' && word[0] <= '9')))
        return unsigned(word[0]);
    // Virtual keys of letters are their capitals' codes, so "a" and "A" both give 65.
    if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') return unsigned(word[0] - 'a' + 'A');
    if (const auto n = Number(word); n && *n > 0 && *n < 256) return unsigned(*n);
    return std::nullopt;
}

}  // namespace

// Each line gives one step, one problem or nothing. A bad line does not end the reading, so a
// single run reports the problems of the whole script, and the steps returned are the good lines
// in their order.
std::vector<ScriptStep> ParseScript(std::string_view text, const std::string& fileName,
                                    std::vector<ScriptProblem>& problems) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline leaves the text empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines count too, so that the place in a message matches the line in an
        // editor.
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber);
        const auto fail = [&](const std::string& message) { problems.push_back({where, message}); };
        const Words words = Split(line);
        // A comment has to start the line; a "#" after a step is one more word of it. This comes
        // before the check of the error, so comments may hold a lone quote.
        if (words.words.empty() || words.words[0].starts_with("#")) {
            if (words.words.empty() && words.quoted) fail("a text without a step");
            continue;
        }
        if (!words.error.empty()) {
            fail(words.error);
            continue;
        }
        const auto& w = words.words;
        ScriptStep step;
        step.source = where;
        const std::string& verb = w[0];
        // Shared by the steps that take a point. It fills the step and returns true, or reports
        // the problem and returns false through the comma operator, so ok and the problem list
        // stay in agreement.
        const auto point = [&](ScriptStep::Kind kind) {
            const auto x = w.size() == 3 ? Number(w[1]) : std::nullopt;
            const auto y = w.size() == 3 ? Number(w[2]) : std::nullopt;
            if (!x || !y) return fail(verb + " needs a point: " + verb + " X Y"), false;
            step.kind = kind;
            step.x = int(*x);
            step.y = int(*y);
            return true;
        };
        bool ok = false;
        // The number of words decides between the two forms: "tap 5" is control 5, "tap 5 7" is a
        // point. This branch has to stand before the general one for tap, which would refuse two
        // words.
        if (verb == "tap" && w.size() == 2) {
            // A control by its id: its centre as it is when the step runs.
            const auto id = Number(w[1]);
            if (!id || *id <= 0) {
                fail("tap needs a point, tap X Y, or a control id, tap ID");
            } else {
                step.kind = ScriptStep::Kind::Tap;
                step.controlId = int(id.value_or(0));
                ok = true;
            }
        } else if (verb == "tap") {
            ok = point(ScriptStep::Kind::Tap);
        } else if (verb == "press") {
            ok = point(ScriptStep::Kind::Press);
        } else if (verb == "move") {
            ok = point(ScriptStep::Kind::Move);
        } else if (verb == "release") {
            ok = point(ScriptStep::Kind::Release);
        } else if (verb == "key") {
            const auto vk = w.size() == 2 ? VirtualKey(w[1]) : std::nullopt;
            if (!vk) {
                fail("key needs one known key name, letter, digit or number");
            } else {
                step.kind = ScriptStep::Kind::Key;
                step.virtualKey = *vk;
                ok = true;
            }
        } else if (verb == "text") {
            // The quoted text is not among the words, so the verb alone makes the size 1. An empty
            // text, "", is accepted, since quoted is then set though it holds nothing.
            if (!words.quoted || w.size() != 1) {
                fail("text needs one quoted text");
            } else {
                step.kind = ScriptStep::Kind::Text;
                step.text = std::u16string(CString(words.quoted->c_str()).View());
                ok = true;
            }
        } else if (verb == "wait") {
            const auto ms = w.size() == 2 ? Number(w[1]) : std::nullopt;
            // Zero is allowed here, unlike for a control id.
            if (!ms || *ms < 0) {
                fail("wait needs a number of milliseconds");
            } else {
                step.kind = ScriptStep::Kind::Wait;
                step.ms = *ms;
                ok = true;
            }
        } else if (verb == "idle") {
            step.kind = ScriptStep::Kind::Idle;
            ok = w.size() == 1;
            if (!ok) fail("idle takes nothing more");
        } else if (verb == "stay") {
            step.kind = ScriptStep::Kind::Stay;
            ok = w.size() == 1;
            if (!ok) fail("stay takes nothing more");
        } else if (verb == "explore") {
            const auto from = w.size() == 3 ? Number(w[1]) : std::nullopt;
            if (!from || *from < 0) {
                fail("explore needs the first control's number and a file, explore FROM FILE");
            } else {
                step.kind = ScriptStep::Kind::Explore;
                // This step has no time to wait, so ms carries the number of the first control
                // instead.
                step.ms = *from;
                // Taken from the plain words, so this file name cannot contain spaces; those of
                // shot and survey can, in quotes.
                step.file = w[2];
                ok = true;
            }
        } else if (verb == "shot" || verb == "survey") {
            // A quoted name wins over a plain one. An empty result covers a missing name, an empty
            // quoted one and too many plain words.
            const std::string file = words.quoted ? *words.quoted : (w.size() == 2 ? w[1] : "");
            if (file.empty()) {
                fail(verb + " needs a file name");
            } else {
                step.kind = verb == "shot" ? ScriptStep::Kind::Shot : ScriptStep::Kind::Survey;
                step.file = file;
                ok = true;
            }
        } else if (verb == "check" || verb == "await") {
            // The id is set only when there are at least three words, so the branches after the
            // test of id can read w[2] without checking the size again.
            const auto id = w.size() >= 3 ? Number(w[1]) : std::nullopt;
            // Read once here: the optional read in each branch below makes the
            // release compiler warn of a value it cannot see is set.
            const int controlId = id ? int(*id) : 0;
            // Both verbs share one syntax and differ only in this kind. Setting it before the
            // checks does no harm, as a step that fails them is not added.
            step.kind = verb == "check" ? ScriptStep::Kind::Check : ScriptStep::Kind::Await;
            if (!id) {
                fail(verb + " needs a control id and what to check");
            } else if (w[2] == "text" && w.size() == 3 && words.quoted) {
                step.controlId = controlId;
                step.property = "text";
                step.text = std::u16string(CString(words.quoted->c_str()).View());
                ok = true;
            } else if ((w[2] == "visible" || w[2] == "enabled" || w[2] == "checked") && w.size() == 4 &&
                       (w[3] == "yes" || w[3] == "no")) {
                step.controlId = controlId;
                step.property = w[2];
                step.expected = w[3] == "yes";
                ok = true;
            } else {
                fail(verb + " ID visible|enabled|checked yes|no, or " + verb + " ID text \"...\"");
            }
        } else {
            fail("unknown step \"" + verb + "\"");
        }
        // Branches that failed may have left the step half filled, so only a step marked ok is
        // kept.
        if (ok) steps.push_back(step);
    }
    return steps;
}

namespace steps {

// The functions in this namespace build steps directly in code, without ParseScript and its checks
// of ids and ranges. The source describes the step, there being no file and line to name.
// Designated initialisers must follow the order of ScriptStep's fields, and fields left out keep
// their defaults.
ScriptStep TapOn(int controlId) {
    return {.kind = ScriptStep::Kind::Tap, .controlId = controlId, .source = "tap " + std::to_string(controlId)};
}
// Typing, key presses and waits leave the source at its default.
ScriptStep Type(std::u16string text) { return {.kind = ScriptStep::Kind::Text, .text = std::move(text)}; }
// Takes the key code itself; the names, digits and letters that VirtualKey translates belong to
// script files.
ScriptStep KeyPress(unsigned virtualKey) { return {.kind = ScriptStep::Kind::Key, .virtualKey = virtualKey}; }
ScriptStep WaitMs(std::int64_t ms) { return {.kind = ScriptStep::Kind::Wait, .ms = ms}; }
ScriptStep TextIs(int controlId, std::u16string text) {
    return {.kind = ScriptStep::Kind::Check, .text = std::move(text), .controlId = controlId, .property = "text",
            .source = "text of " + std::to_string(controlId)};
}
// The property has to be one that ParseScript would accept with yes or no, that is visible,
// enabled or checked; TextIs covers the text.
ScriptStep Is(int controlId, const char* property, bool expected) {
    return {.kind = ScriptStep::Kind::Check, .controlId = controlId, .property = property, .expected = expected,
            .source = std::string(property) + " of " + std::to_string(controlId)};
}
// The namespace keeps this name apart from the Survey type that SurveyScreen returns.
ScriptStep Survey(std::string file) {
    return {.kind = ScriptStep::Kind::Survey, .file = file, .source = "survey " + file};
}

ScriptStep Shot(std::string file) { return {.kind = ScriptStep::Kind::Shot, .file = file, .source = "shot " + file}; }

}  // namespace steps

}  // namespace display
