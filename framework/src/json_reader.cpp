#include "framework/json_reader.h"

#include <cstdio>
#include <iterator>
#include <tuple>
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
//
// Values are built where they end up: an object is created when it opens
// and each member's value is read straight into the object's node for its
// key. Elements of an array wait on the value stack until the array closes,
// so that it is allocated once at its final size.
class JsonParser {
public:
    // An open container.
    struct Open {
        // The object being filled, and the value of the member whose key
        // was read last (null after a duplicate key: that value is read and
        // dropped). Null members for an array.
        JsonObject* members;
        JsonValue* member;
        // Where the container itself lives: `home`, or when that is null
        // the entry `homeIndex` of the value stack.
        JsonValue* home;
        std::size_t homeIndex;
        // Where an array's elements start on the value stack.
        std::size_t start;
        // Lives on the value stack only to be dropped when it closes (it is
        // the value of a duplicate key).
        bool dropped;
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
    // The key just read, as a member of the innermost object.
    void AddMember();
    // Accounts for a value read into the container around it.
    void Complete();
    void CloseArray();
    void CloseObject();
    static JsonValue Fail(const char* message);

    static constexpr std::size_t kStackEntries = 10000;

    JsonScanner scanner_;
    std::vector<JsonValue>& values_;
    std::vector<Open>& open_;
    Expect expect_ = Expect::Value;
    std::size_t entries_ = 1;  // the start state's
    JsonValue result_;
    std::string key_;  // a key with escapes, decoded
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
                    CloseArray();
                } else {
                    return Fail(kSyntaxError);
                }
                break;

            case Expect::FirstMember:
                if (IsString(token)) {
                    if (!Take()) return Fail(kExhausted);
                    AddMember();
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
                    CloseObject();
                } else {
                    return Fail(kSyntaxError);
                }
                break;

            case Expect::Key:
                if (!IsString(token)) return Fail(kSyntaxError);
                if (!Take()) return Fail(kExhausted);
                AddMember();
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
    const bool container = token == JsonToken::OpenArray || token == JsonToken::OpenObject;
    // The container's start takes a second entry.
    if (container && !Take()) return false;

    // Where the value goes: the top-level result, the member whose key was
    // read last, or for an element or a duplicate key's value a new entry
    // on the value stack (where it does not stay, for a duplicate key).
    const bool onStack = !open_.empty() && (open_.back().members == nullptr || open_.back().member == nullptr);
    const bool dropped = onStack && open_.back().members != nullptr;
    JsonValue& value = onStack ? values_.emplace_back() : open_.empty() ? result_ : *open_.back().member;
    switch (token) {
        case JsonToken::OpenArray:
        case JsonToken::OpenObject: {
            const bool object = token == JsonToken::OpenObject;
            // A value on the value stack moves when the stack grows; its
            // index there does not.
            Open open{};
            open.home = onStack ? nullptr : &value;
            open.homeIndex = onStack ? values_.size() - 1 : 0;
            open.start = values_.size();
            open.dropped = dropped;
            if (object) open.members = &value.MutableObject();
            open_.push_back(open);
            expect_ = object ? Expect::FirstMember : Expect::FirstElement;
            return true;
        }
        case JsonToken::DoubleQuoted:
        case JsonToken::SingleQuoted: scanner_.TextTo(value.MutableString()); break;
        case JsonToken::Integer: value = JsonValue(scanner_.Integer()); break;
        case JsonToken::Real: value = JsonValue(scanner_.Real()); break;
        case JsonToken::Boolean: value = JsonValue(scanner_.Boolean()); break;
        default: break;  // null: the value is NIL already
    }
    if (dropped) values_.pop_back();
    Complete();
    return true;
}

// A key being looked up in an object. Keys are short, so comparing them
// byte by byte here beats a call to the library's memcmp; the order is the
// object's own (bytes as unsigned, then length).
struct Key {
    std::string_view text;
};

bool KeyLess(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return a.size() < b.size();
}

bool operator<(const std::string& a, Key b) { return KeyLess(a, b.text); }
bool operator<(Key a, const std::string& b) { return KeyLess(a.text, b); }

void JsonParser::AddMember() {
    Key key{scanner_.RawText()};
    if (scanner_.Escaped()) {
        scanner_.TextTo(key_);
        key.text = key_;
    }
    Open& container = open_.back();
    JsonObject& members = *container.members;
    // Members often come in key order (our writer sorts them), so the end
    // is tried first.
    auto at = members.end();
    if (!members.empty() && !(members.rbegin()->first < key)) {
        at = members.lower_bound(key);
        if (!(key < at->first)) {
            container.member = nullptr;  // the first of duplicate keys stays
            return;
        }
    }
    container.member =
        &members.emplace_hint(at, std::piecewise_construct, std::forward_as_tuple(key.text), std::forward_as_tuple())
             ->second;
}

void JsonParser::Complete() {
    if (open_.empty()) {
        expect_ = Expect::End;
        return;
    }
    Open& container = open_.back();
    const bool object = container.members != nullptr;
    // An element gives back the entries of its comma; a member those of its
    // key and colon, and of its comma.
    if (object) entries_ -= 2;
    if (container.afterComma) entries_ -= 2;
    container.afterComma = false;
    expect_ = object ? Expect::AfterMember : Expect::AfterElement;
}

void JsonParser::CloseArray() {
    // The brackets, and the elements, give back all but one entry.
    entries_ -= 3;
    const Open closed = open_.back();
    open_.pop_back();
    JsonValue& home = closed.home ? *closed.home : values_[closed.homeIndex];
    JsonArray& array = home.MutableArray();
    array.reserve(values_.size() - closed.start);
    for (std::size_t i = closed.start; i < values_.size(); ++i) array.push_back(std::move(values_[i]));
    values_.resize(closed.dropped ? closed.start - 1 : closed.start);
    Complete();
}

void JsonParser::CloseObject() {
    entries_ -= 3;
    const bool dropped = open_.back().dropped;
    open_.pop_back();
    if (dropped) values_.pop_back();
    Complete();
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
