#include "framework/json_reader.h"

#include <algorithm>
#include <cstdio>
#include <deque>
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
// The elements and members of open containers wait on one stack of slots
// until their container closes; then the container is made at its final
// size in one allocation, an object's members sorted by key with the first
// of duplicate keys kept. Keys and texts wait there as their place in the
// document, so that each is copied once, straight into its container.
class JsonParser {
public:
    // A member's key (an element has none) and value. A text value is
    // only marked (`text`, decoded if `escaped`) until its container is made.
    struct Slot {
        std::string_view key;
        std::string_view text;
        bool isText;
        bool escaped;
        JsonValue value;
    };

    // An open container.
    struct Open {
        // Where its elements or members start on the slot stack.
        std::size_t start;
        // The slot that will hold the container, or kDocument.
        std::size_t home;
        bool object;
        bool afterComma;
    };

    // A member's key and its place among its object's members.
    struct Ordered {
        std::string_view key;
        std::size_t index;
    };

    // Storage the caller keeps from parse to parse, so that it is not
    // allocated anew for each text. Empty between parses.
    struct Stacks {
        std::vector<Slot> slots;
        std::vector<Open> open;
        // The members of the object sorted last in key order, the first of
        // duplicate keys only, and its keys in the order they came.
        std::vector<Ordered> order;
        std::vector<std::string_view> orderKeys;
        // Keys with escapes, decoded (a deque keeps each where it is).
        std::deque<std::string> decodedKeys;
    };

    JsonParser(std::string_view text, Stacks& stacks)
        : scanner_(text),
          slots_(stacks.slots),
          open_(stacks.open),
          order_(stacks.order),
          orderKeys_(stacks.orderKeys),
          decodedKeys_(stacks.decodedKeys) {}

    // The value read, or NIL after a syntax error or nesting too deep (with
    // a line "error: ..." on standard error).
    JsonValue Parse();

private:
    // What the next token may be.
    enum class Expect { Value, FirstElement, AfterElement, FirstMember, AfterMember, Key, End };

    static bool StartsValue(JsonToken token);
    // Takes the key just read and the colon that must follow it (read here
    // at once rather than by another turn of the parse loop); the error
    // message when there is no colon or the stack is full.
    const char* ReadKeyAndColon();
    static bool IsString(JsonToken token) {
        return token == JsonToken::DoubleQuoted || token == JsonToken::SingleQuoted;
    }
    // One more entry on the LR stack; false once it is full.
    bool Take() { return ++entries_ < kStackEntries; }
    // Starts (or for a plain value, reads) the value that `token` starts;
    // false once the stack is full.
    bool StartValue(JsonToken token);
    // A new slot for a value, under the key read last inside an object.
    Slot& NewSlot();
    // Appends the value of a slot, made, to the array or object being made.
    static void AppendElement(JsonArray& array, Slot& slot);
    static void AppendMember(std::vector<JsonObject::value_type>& members, Slot& slot);
    // Accounts for a value read into the container around it.
    void Complete();
    void CloseArray();
    void CloseObject();
    // Whether the members from `start` to `end` on the slot stack have the
    // keys, one for one, of the object sorted last.
    bool KeysAsSortedLast(std::size_t start, std::size_t end) const;
    // Puts those members in key order into order_.
    void SortMembers(std::size_t start, std::size_t end);
    // Where the container just closed goes.
    JsonValue& Home(const Open& closed) { return closed.home == kDocument ? result_ : slots_[closed.home].value; }
    static JsonValue Fail(const char* message);

    static constexpr std::size_t kStackEntries = 10000;
    static constexpr char kSyntaxError[] = "syntax error";
    static constexpr char kExhausted[] = "memory exhausted";
    static constexpr std::size_t kDocument = std::size_t(-1);

    JsonScanner scanner_;
    std::vector<Slot>& slots_;
    std::vector<Open>& open_;
    std::vector<Ordered>& order_;
    std::vector<std::string_view>& orderKeys_;
    std::deque<std::string>& decodedKeys_;
    Expect expect_ = Expect::Value;
    std::size_t entries_ = 1;  // the start state's
    JsonValue result_;
    // The key read last, as it stands in the text.
    std::string_view key_;
    bool keyEscaped_ = false;
};

JsonValue JsonParser::Parse() {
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
                    if (const char* error = ReadKeyAndColon()) return Fail(error);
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
                if (const char* error = ReadKeyAndColon()) return Fail(error);
                break;

            case Expect::End:
                if (token != JsonToken::End) return Fail(kSyntaxError);
                return std::move(result_);
        }
    }
}

const char* JsonParser::ReadKeyAndColon() {
    key_ = scanner_.RawText();
    keyEscaped_ = scanner_.Escaped();
    if (scanner_.Next() != JsonToken::Colon) return kSyntaxError;
    if (!Take()) return kExhausted;
    expect_ = Expect::Value;
    return nullptr;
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

inline JsonParser::Slot& JsonParser::NewSlot() {
    Slot& slot = slots_.emplace_back();
    if (open_.back().object) {
        slot.key = key_;
        if (keyEscaped_) {
            std::string& decoded = decodedKeys_.emplace_back(key_);
            UnescapeJsonString(decoded);
            slot.key = decoded;
        }
    }
    return slot;
}

bool JsonParser::StartValue(JsonToken token) {
    if (!Take()) return false;
    if (token == JsonToken::OpenArray || token == JsonToken::OpenObject) {
        // The container's start takes a second entry.
        if (!Take()) return false;
        const bool object = token == JsonToken::OpenObject;
        std::size_t home = kDocument;
        if (!open_.empty()) {
            home = slots_.size();
            NewSlot();
        }
        open_.push_back(Open{slots_.size(), home, object, false});
        expect_ = object ? Expect::FirstMember : Expect::FirstElement;
        return true;
    }
    if (open_.empty()) {
        // The document is this one value.
        switch (token) {
            case JsonToken::DoubleQuoted:
            case JsonToken::SingleQuoted: {
                std::string text(scanner_.RawText());
                if (scanner_.Escaped()) UnescapeJsonString(text);
                result_ = JsonValue(std::move(text));
                break;
            }
            case JsonToken::Integer: result_ = JsonValue(scanner_.Integer()); break;
            case JsonToken::Real: result_ = JsonValue(scanner_.Real()); break;
            case JsonToken::Boolean: result_ = JsonValue(scanner_.Boolean()); break;
            default: break;  // null
        }
    } else {
        Slot& slot = NewSlot();
        switch (token) {
            case JsonToken::DoubleQuoted:
            case JsonToken::SingleQuoted:
                slot.text = scanner_.RawText();
                slot.isText = true;
                slot.escaped = scanner_.Escaped();
                break;
            case JsonToken::Integer: slot.value = JsonValue(scanner_.Integer()); break;
            case JsonToken::Real: slot.value = JsonValue(scanner_.Real()); break;
            case JsonToken::Boolean: slot.value = JsonValue(scanner_.Boolean()); break;
            default: break;  // null
        }
    }
    Complete();
    return true;
}

void JsonParser::AppendElement(JsonArray& array, Slot& slot) {
    if (!slot.isText) {
        array.push_back(std::move(slot.value));
        return;
    }
    JsonValue& text = array.emplace_back(slot.text);
    if (slot.escaped) UnescapeJsonString(text.MutableString());
}

void JsonParser::AppendMember(std::vector<JsonObject::value_type>& members, Slot& slot) {
    if (!slot.isText) {
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(slot.key),
                             std::forward_as_tuple(std::move(slot.value)));
        return;
    }
    JsonValue& text =
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(slot.key), std::forward_as_tuple(slot.text))
            .second;
    if (slot.escaped) UnescapeJsonString(text.MutableString());
}

void JsonParser::Complete() {
    if (open_.empty()) {
        expect_ = Expect::End;
        return;
    }
    Open& container = open_.back();
    const bool object = container.object;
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
    JsonArray& array = Home(closed).MutableArray();
    array.reserve(slots_.size() - closed.start);
    for (std::size_t i = closed.start; i < slots_.size(); ++i) AppendElement(array, slots_[i]);
    slots_.erase(slots_.begin() + std::ptrdiff_t(closed.start), slots_.end());
    Complete();
}

void JsonParser::CloseObject() {
    entries_ -= 3;
    const Open closed = open_.back();
    open_.pop_back();
    const std::size_t end = slots_.size();
    // Members mostly come in key order already (our writer sorts them).
    bool ordered = true;
    for (std::size_t i = closed.start + 1; ordered && i < end; ++i) {
        ordered = JsonObject::KeyLess(slots_[i - 1].key, slots_[i].key);
    }
    std::vector<JsonObject::value_type> members;
    if (ordered) {
        members.reserve(end - closed.start);
        for (std::size_t i = closed.start; i < end; ++i) AppendMember(members, slots_[i]);
    } else {
        // The objects of an array mostly repeat their keys in one order, so
        // the order found for the last object sorted serves again when the
        // keys come as they came there.
        if (!KeysAsSortedLast(closed.start, end)) SortMembers(closed.start, end);
        members.reserve(order_.size());
        for (const Ordered& member : order_) AppendMember(members, slots_[closed.start + member.index]);
    }
    Home(closed).MutableObject().AssignOrdered(std::move(members));
    slots_.erase(slots_.begin() + std::ptrdiff_t(closed.start), slots_.end());
    Complete();
}

bool JsonParser::KeysAsSortedLast(std::size_t start, std::size_t end) const {
    if (end - start != orderKeys_.size()) return false;
    for (std::size_t i = start; i < end; ++i) {
        if (slots_[i].key != orderKeys_[i - start]) return false;
    }
    return true;
}

void JsonParser::SortMembers(std::size_t start, std::size_t end) {
    order_.clear();
    orderKeys_.clear();
    for (std::size_t i = start; i < end; ++i) {
        order_.push_back(Ordered{slots_[i].key, i - start});
        orderKeys_.push_back(slots_[i].key);
    }
    const auto less = [](const Ordered& a, const Ordered& b) { return JsonObject::KeyLess(a.key, b.key); };
    // A stable sort, so that the first of duplicate keys comes first.
    if (order_.size() <= 16) {
        for (std::size_t i = 1; i < order_.size(); ++i) {
            const Ordered moving = order_[i];
            std::size_t at = i;
            for (; at > 0 && less(moving, order_[at - 1]); --at) order_[at] = order_[at - 1];
            order_[at] = moving;
        }
    } else {
        std::stable_sort(order_.begin(), order_.end(), less);
    }
    // Of equal keys, now side by side, the first stays.
    std::size_t unique = 1;
    for (std::size_t i = 1; i < order_.size(); ++i) {
        if (less(order_[unique - 1], order_[i])) order_[unique++] = order_[i];
    }
    order_.resize(unique);
}

JsonValue JsonParser::Fail(const char* message) {
    std::fprintf(stderr, "error: %s\n", message);
    return JsonValue();
}

}  // namespace

namespace {

constexpr std::size_t kKeptStackBytes = std::size_t(1) << 20;

template <class T>
void GiveBackBeyond(std::vector<T>& stack, std::size_t bytes) {
    if (stack.capacity() * sizeof(T) > bytes) std::vector<T>().swap(stack);
}

}  // namespace

JsonValue ParseJsonString(std::string_view text) {
    const std::size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);

    thread_local JsonParser::Stacks stacks;
    // Empties the stacks however the parse ends (an allocation may fail),
    // and keeps their storage for the next text unless an unusually large
    // one made them grow beyond a megabyte. Giving it back after every
    // large text would cost more than the parse: the allocator would merge
    // and split the document's freed blocks again on each regrowth.
    struct Emptied {
        JsonParser::Stacks& stacks;
        ~Emptied() {
            stacks.slots.clear();
            stacks.open.clear();
            stacks.decodedKeys.clear();
            // The keys of the object sorted last lie in this text.
            stacks.order.clear();
            stacks.orderKeys.clear();
            GiveBackBeyond(stacks.slots, kKeptStackBytes);
            GiveBackBeyond(stacks.open, kKeptStackBytes);
            GiveBackBeyond(stacks.order, kKeptStackBytes);
            GiveBackBeyond(stacks.orderKeys, kKeptStackBytes);
        }
    } emptied{stacks};
    return JsonParser(text, stacks).Parse();
}

JsonValue ParseJsonString(const char* text) { return ParseJsonString(std::string_view(text ? text : "")); }

KorvelMutex& JsonLock() {
    static KorvelMutex lock;
    return lock;
}
