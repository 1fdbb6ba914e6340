#include "framework/json_value.h"

#include <new>
#include <utility>

namespace {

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

JsonValue::JsonValue(const JsonObject& object) : kind_(OBJECT), object_(new JsonObject(object)) {}
JsonValue::JsonValue(JsonObject&& object) : kind_(OBJECT), object_(new JsonObject(std::move(object))) {}
JsonValue::JsonValue(const JsonArray& array) : kind_(ARRAY), array_(new JsonArray(array)) {}
JsonValue::JsonValue(JsonArray&& array) : kind_(ARRAY), array_(new JsonArray(std::move(array))) {}

JsonValue::JsonValue(const JsonValue& other) : kind_(NIL), int_(0) { CopyFrom(other); }

JsonValue::JsonValue(JsonValue&& other) noexcept : kind_(NIL), int_(0) { MoveFrom(other); }

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value's own content.
        JsonValue copy(other);
        Release();
        MoveFrom(copy);
    }
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this == &other) return *this;
    if (kind_ == OBJECT || kind_ == ARRAY) {
        // Take the content over before releasing ours, which may own `other`.
        JsonValue taken(std::move(other));
        Release();
        MoveFrom(taken);
    } else {
        // A text, number or NIL owns no other value.
        Release();
        MoveFrom(other);
    }
    return *this;
}

void JsonValue::Release() noexcept {
    switch (kind_) {
        case STRING: string_.~basic_string(); break;
        case OBJECT: delete object_; break;
        case ARRAY: delete array_; break;
        default: break;
    }
    kind_ = NIL;
    int_ = 0;
}

void JsonValue::CopyFrom(const JsonValue& other) {
    switch (other.kind_) {
        case STRING: new (&string_) std::string(other.string_); break;
        case OBJECT: object_ = new JsonObject(*other.object_); break;
        case ARRAY: array_ = new JsonArray(*other.array_); break;
        case FLOAT: float_ = other.float_; break;
        case BOOL: bool_ = other.bool_; break;
        default: int_ = other.int_; break;
    }
    kind_ = other.kind_;
}

void JsonValue::MoveFrom(JsonValue& other) noexcept {
    switch (other.kind_) {
        case STRING:
            new (&string_) std::string(std::move(other.string_));
            other.string_.~basic_string();
            break;
        case OBJECT: object_ = other.object_; break;
        case ARRAY: array_ = other.array_; break;
        case FLOAT: float_ = other.float_; break;
        case BOOL: bool_ = other.bool_; break;
        default: int_ = other.int_; break;
    }
    kind_ = other.kind_;
    other.kind_ = NIL;
    other.int_ = 0;
}

const std::string& JsonValue::GetString() const { return kind_ == STRING ? string_ : EmptyString(); }
const JsonObject& JsonValue::GetObject() const { return kind_ == OBJECT ? *object_ : EmptyObject(); }
const JsonArray& JsonValue::GetArray() const { return kind_ == ARRAY ? *array_ : EmptyArray(); }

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
        JsonObject* fresh = new JsonObject();
        Release();
        object_ = fresh;
        kind_ = OBJECT;
    }
    return *object_;
}

JsonArray& JsonValue::MutableArray() {
    if (kind_ != ARRAY) {
        JsonArray* fresh = new JsonArray();
        Release();
        array_ = fresh;
        kind_ = ARRAY;
    }
    return *array_;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case JsonValue::INT: return a.int_ == b.int_;
        case JsonValue::FLOAT: return a.float_ == b.float_;
        case JsonValue::BOOL: return a.bool_ == b.bool_;
        case JsonValue::STRING: return a.string_ == b.string_;
        case JsonValue::OBJECT: return *a.object_ == *b.object_;
        case JsonValue::ARRAY: return *a.array_ == *b.array_;
        case JsonValue::NIL: return true;
    }
    return false;
}
