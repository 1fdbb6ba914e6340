/*
 * Holds a JSON value as a tagged union, where kind_ says which member is alive, and a JSON object
 * as a sequence of members searched by key. Changing a value's kind goes through Release(), which
 * destroys the old content and leaves NIL, before new content is built in the same storage.
 * Reading as the wrong kind yields a shared empty object, while the Mutable calls convert the
 * value instead.
 */
#include "framework/json_value.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// Built on first use and kept for the program's life, so the getters can return a reference even
// when the value holds another kind.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}
const JsonObject& EmptyObject() {
    static const JsonObject empty;
    return empty;
}
const JsonArray& EmptyArray() {
    static const JsonArray empty;
    return empty;
}

}  // namespace

// If copying throws, the old content is still intact, since nothing is released until the copy is
// complete.
JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value's own content.
        JsonValue copy(other);
        Release();
        MoveFrom(copy);
    }
    return *this;
}

JsonValue& JsonValue::TakeOverFromInside(JsonValue& other) noexcept {
    // Take the content over before releasing ours, which may own `other`.
    JsonValue taken(std::move(other));
    Release();
    MoveFrom(taken);
    return *this;
}

// Ends as NIL with int_ zeroed, so a second call destroys nothing twice.
void JsonValue::Release() noexcept {
    switch (kind_) {
        case STRING: string_.~basic_string(); break;
        case OBJECT: object_.~JsonObject(); break;
        case ARRAY: array_.~JsonArray(); break;
        default: break;
    }
    kind_ = NIL;
    int_ = 0;
}

// Precondition: no string, object or array is alive here, because placement new would overwrite it
// without running its destructor. kind_ is set last, so a throwing copy never leaves the tag
// naming a member that was not built.
void JsonValue::CopyFrom(const JsonValue& other) {
    switch (other.kind_) {
        case STRING: new (&string_) std::string(other.string_); break;
        case OBJECT: new (&object_) JsonObject(other.object_); break;
        case ARRAY: new (&array_) JsonArray(other.array_); break;
        case FLOAT: float_ = other.float_; break;
        case BOOL: bool_ = other.bool_; break;
        // INT and NIL both land here.
        default: int_ = other.int_; break;
    }
    kind_ = other.kind_;
}

const std::string& JsonValue::GetString() const { return kind_ == STRING ? string_ : EmptyString(); }
const JsonObject& JsonValue::GetObject() const { return kind_ == OBJECT ? object_ : EmptyObject(); }
const JsonArray& JsonValue::GetArray() const { return kind_ == ARRAY ? array_ : EmptyArray(); }

// Any other content is discarded, not converted: an INT 5 becomes an empty string.
std::string& JsonValue::MutableString() {
    if (kind_ != STRING) {
        Release();
        new (&string_) std::string();
        kind_ = STRING;
    }
    return string_;
}

JsonObject& JsonValue::MutableObject() {
    if (kind_ != OBJECT) {
        Release();
        new (&object_) JsonObject();
        kind_ = OBJECT;
    }
    return object_;
}

JsonArray& JsonValue::MutableArray() {
    if (kind_ != ARRAY) {
        Release();
        new (&array_) JsonArray();
        kind_ = ARRAY;
    }
    return array_;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    // Kinds are not converted, so INT 1 and FLOAT 1.0 differ.
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case JsonValue::INT: return a.int_ == b.int_;
        case JsonValue::FLOAT: return a.float_ == b.float_;
        case JsonValue::BOOL: return a.bool_ == b.bool_;
        case JsonValue::STRING: return a.string_ == b.string_;
        case JsonValue::OBJECT: return a.object_ == b.object_;
        case JsonValue::ARRAY: return a.array_ == b.array_;
        case JsonValue::NIL: return true;
    }
    return false;
}

JsonObject::JsonObject(std::initializer_list<std::pair<const std::string, JsonValue>> members) {
    members_.reserve(members.size());
    for (const auto& [key, value] : members) try_emplace(key, value);
}

// The binary search relies on members_ staying sorted by KeyLess.
JsonObject::iterator JsonObject::LowerBound(std::string_view key) {
    return std::lower_bound(members_.begin(), members_.end(), key,
                            [](const value_type& member, std::string_view k) { return KeyLess(member.first, k); });
}

JsonObject::iterator JsonObject::find(std::string_view key) {
    const iterator at = LowerBound(key);
    // For an absent key the lower bound is a neighbour or the end, hence the equality test.
    return at != members_.end() && at->first == key ? at : members_.end();
}

JsonObject::const_iterator JsonObject::find(std::string_view key) const {
    return const_cast<JsonObject*>(this)->find(key);
}

JsonValue& JsonObject::at(std::string_view key) {
    const iterator found = find(key);
    if (found == members_.end()) throw std::out_of_range("JsonObject::at: no member " + std::string(key));
    return found->second;
}

const JsonValue& JsonObject::at(std::string_view key) const { return const_cast<JsonObject*>(this)->at(key); }

std::pair<JsonObject::iterator, bool> JsonObject::insert(value_type member) {
    return try_emplace(member.first, std::move(member.second));
}

JsonObject::size_type JsonObject::erase(std::string_view key) {
    const iterator found = find(key);
    if (found == members_.end()) return 0;
    members_.erase(found);
    return 1;
}

// Compares members in stored order, which is key order, so the order of insertion does not matter.
bool operator==(const JsonObject& a, const JsonObject& b) { return a.members_ == b.members_; }
