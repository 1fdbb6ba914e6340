#include "framework/json_reader.h"

#include <cstdio>
#include <vector>

#include "json_scanner.h"

namespace {

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void UnescapeJsonString(std::string& text) {
    if (text.find('\\') == std::string::npos) return;
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            decoded += c;
            continue;
        }
        if (++i >= text.size()) break;  // a backslash at the very end is dropped
        switch (text[i]) {
            case '"': decoded += '"'; break;
            case '\\': decoded += '\\'; break;
            case '/': decoded += '/'; break;
            case 'b': decoded += '\b'; break;
            case 'f': decoded += '\f'; break;
            case 'n': decoded += '\n'; break;
            case 'r': decoded += '\r'; break;
            case 't': decoded += '\t'; break;
            case 'u': {
                unsigned code = 0;
                bool valid = i + 4 < text.size();
                for (std::size_t k = 1; valid && k <= 4; ++k) {
                    const int digit = HexValue(text[i + k]);
                    valid = digit >= 0;
                    code = code * 16 + unsigned(digit);
                }
                // An incomplete \u escape is dropped with the "u", like any
                // other unknown escape.
                if (valid) {
                    AppendUtf8(decoded, code);
                    i += 4;
                }
                break;
            }
            default: break;  // an unknown escape is dropped with its byte
        }
    }
    text.swap(decoded);
}

namespace {

// The grammar (a document is one value):
//   value:    object | array | integer | float | boolean | null | string
//   object:   "{" members "}"     members:  empty | member | members "," member
//   member:   string ":" value
//   array:    "[" elements "]"    elements: empty | value | elements "," value
// so a container may open with a comma ("[,1]") but not end with one. The
// first of duplicate keys stays.
//
// Nesting is bounded as an LR parser of this grammar with a stack of 10000
// entries bounds it, entry for entry, so that the same documents are
// refused: every token shifted takes an entry, and so does each empty
// "elements" or "members" and each container's start; a value, member or
// container read gives back the entries of its parts but one.
class JsonParser {
public:
    // An open container: where its members start on the value stack, and
    // what it is.
    struct Open {
        std::size_t start;
        bool object;
        bool afterComma;
    };

    // `values` and `open` start empty; the caller keeps them from parse to
    // parse, so that their storage is not allocated anew for each text.
    JsonParser(std::string_view text, std::vector<JsonValue>& values, std::vector<Open>& open)
        : scanner_(text), values_(values), open_(open) {}

    // The value read, or NIL after a syntax error or nesting too deep (with
    // a line "error: ..." on standard error).
    JsonValue Parse();

private:
    // What the next token may be.
    enum class Expect { Value, FirstElement, AfterElement, FirstMember, AfterMember, Key, Colon, End };

    static bool StartsValue(JsonToken token);
    static bool IsString(JsonToken token) {
        return token == JsonToken::DoubleQuoted || token == JsonToken::SingleQuoted;
    }
    // One more entry on the LR stack; false once it is full.
    bool Take() { return ++entries_ < kStackEntries; }
    // Starts (or for a plain value, reads) the value that `token` starts;
    // false once the stack is full.
    bool StartValue(JsonToken token);
    // Puts a value read where it belongs.
    void Complete(JsonValue value);
    JsonValue CloseArray();
    JsonValue CloseObject();
    static JsonValue Fail(const char* message);

    static constexpr std::size_t kStackEntries = 10000;

    JsonScanner scanner_;
    std::vector<JsonValue>& values_;
    std::vector<Open>& open_;
    Expect expect_ = Expect::Value;
    std::size_t entries_ = 1;  // the start state's
    JsonValue result_;
};

JsonValue JsonParser::Parse() {
    static constexpr char kSyntaxError[] = "syntax error";
    static constexpr char kExhausted[] = "memory exhausted";
    for (;;) {
        const JsonToken token = scanner_.Next();
        switch (expect_) {
            case Expect::Value:
                if (!StartsValue(token)) return Fail(kSyntaxError);
                if (!StartValue(token)) return Fail(kExhausted);
                break;

            case Expect::FirstElement:
                if (StartsValue(token)) {
                    if (!StartValue(token)) return Fail(kExhausted);
                    break;
                }
                // Empty "elements", then the token is read as after one.
                if (!Take()) return Fail(kExhausted);
                [[fallthrough]];
            case Expect::AfterElement:
                if (token == JsonToken::Comma) {
                    if (!Take()) return Fail(kExhausted);
                    open_.back().afterComma = true;
                    expect_ = Expect::Value;
                } else if (token == JsonToken::CloseArray) {
                    if (!Take()) return Fail(kExhausted);
                    Complete(CloseArray());
                } else {
                    return Fail(kSyntaxError);
                }
                break;

            case Expect::FirstMember:
                if (IsString(token)) {
                    if (!Take()) return Fail(kExhausted);
                    values_.emplace_back(scanner_.Text());
                    expect_ = Expect::Colon;
                    break;
                }
                // Empty "members", then the token is read as after one.
                if (!Take()) return Fail(kExhausted);
                [[fallthrough]];
            case Expect::AfterMember:
                if (token == JsonToken::Comma) {
                    if (!Take()) return Fail(kExhausted);
                    open_.back().afterComma = true;
                    expect_ = Expect::Key;
                } else if (token == JsonToken::CloseObject) {
                    if (!Take()) return Fail(kExhausted);
                    Complete(CloseObject());
                } else {
                    return Fail(kSyntaxError);
                }
                break;

            case Expect::Key:
                if (!IsString(token)) return Fail(kSyntaxError);
                if (!Take()) return Fail(kExhausted);
                values_.emplace_back(scanner_.Text());
                expect_ = Expect::Colon;
                break;

            case Expect::Colon:
                if (token != JsonToken::Colon) return Fail(kSyntaxError);
                if (!Take()) return Fail(kExhausted);
                expect_ = Expect::Value;
                break;

            case Expect::End:
                if (token != JsonToken::End) return Fail(kSyntaxError);
                return std::move(result_);
        }
    }
}

bool JsonParser::StartsValue(JsonToken token) {
    switch (token) {
        case JsonToken::End:
        case JsonToken::CloseArray:
        case JsonToken::CloseObject:
        case JsonToken::Comma:
        case JsonToken::Colon: return false;
        default: return true;
    }
}

bool JsonParser::StartValue(JsonToken token) {
    if (!Take()) return false;
    switch (token) {
        case JsonToken::OpenArray:
        case JsonToken::OpenObject: {
            // The container's start takes a second entry.
            if (!Take()) return false;
            const bool object = token == JsonToken::OpenObject;
            open_.push_back({values_.size(), object, false});
            expect_ = object ? Expect::FirstMember : Expect::FirstElement;
            return true;
        }
        case JsonToken::DoubleQuoted:
        case JsonToken::SingleQuoted: Complete(scanner_.Text()); return true;
        case JsonToken::Integer: Complete(scanner_.Integer()); return true;
        case JsonToken::Real: Complete(scanner_.Real()); return true;
        case JsonToken::Boolean: Complete(scanner_.Boolean()); return true;
        default: Complete(JsonValue()); return true;
    }
}

void JsonParser::Complete(JsonValue value) {
    if (open_.empty()) {
        result_ = std::move(value);
        expect_ = Expect::End;
        return;
    }
    Open& container = open_.back();
    // An element gives back the entries of its comma; a member those of its
    // key and colon, and of its comma.
    if (container.object) entries_ -= 2;
    if (container.afterComma) entries_ -= 2;
    container.afterComma = false;
    values_.push_back(std::move(value));
    expect_ = container.object ? Expect::AfterMember : Expect::AfterElement;
}

JsonValue JsonParser::CloseArray() {
    // The brackets, and the elements, give back all but one entry.
    entries_ -= 3;
    const std::size_t start = open_.back().start;
    open_.pop_back();
    JsonArray array;
    array.reserve(values_.size() - start);
    for (std::size_t i = start; i < values_.size(); ++i) array.push_back(std::move(values_[i]));
    values_.resize(start);
    return array;
}

JsonValue JsonParser::CloseObject() {
    entries_ -= 3;
    const std::size_t start = open_.back().start;
    open_.pop_back();
    JsonObject object;
    for (std::size_t i = start; i + 1 < values_.size(); i += 2) {
        // The first of duplicate keys stays. Members often come in key order
        // (our writer sorts them), so the end is tried first.
        object.try_emplace(object.end(), std::move(values_[i].MutableString()), std::move(values_[i + 1]));
    }
    values_.resize(start);
    return object;
}

JsonValue JsonParser::Fail(const char* message) {
    std::fprintf(stderr, "error: %s\n", message);
    return JsonValue();
}

}  // namespace

JsonValue ParseJsonString(std::string_view text) {
    const std::size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);

    thread_local std::vector<JsonValue> values;
    thread_local std::vector<JsonParser::Open> open;
    JsonValue result = JsonParser(text, values, open).Parse();
    values.clear();
    open.clear();
    // Give back what an unusually large text made the stacks grow to.
    if (values.capacity() > 4096) std::vector<JsonValue>().swap(values);
    if (open.capacity() > 4096) std::vector<JsonParser::Open>().swap(open);
    return result;
}

JsonValue ParseJsonString(const char* text) { return ParseJsonString(std::string_view(text ? text : "")); }

KorvelMutex& JsonLock() {
    static KorvelMutex lock;
    return lock;
}
