#pragma once
// The in-memory JSON value of the property protocol, the job metadata file
// and the page files: one of seven kinds, with deep copies. Reading the
// content of another kind than the value's own gives that kind's empty
// content (0, false, empty text, empty object or array), never a failure.
//
// A value holds its text, object or array in place, so a reference to that
// content lasts as long as the value stays where it is and of its kind.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class JsonValue;
using JsonArray = std::vector<JsonValue>;

// The members of an object, ordered by a byte-wise comparison of their keys
// (bytes as unsigned, then length); keys are unique. The interface is the
// part of an ordered map's that JSON code uses: operator[] inserts a NIL
// member under a missing key, and of duplicate keys inserted the first stays.
//
// The members lie in one sorted array, so an object costs one allocation
// rather than one per member. Unlike a node map, inserting or erasing a
// member moves the members after it: a reference or iterator to a member
// lasts only until the object next gains or loses one.
class JsonObject {
public:
    using key_type = std::string;
    using mapped_type = JsonValue;
    using value_type = std::pair<std::string, JsonValue>;
    using size_type = std::size_t;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    JsonObject() = default;
    JsonObject(std::initializer_list<std::pair<const std::string, JsonValue>> members);

    // (Defined below, where the member type is complete.)
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    bool empty() const;
    size_type size() const;
    void clear();

    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;
    size_type count(std::string_view key) const;
    bool contains(std::string_view key) const;
    // The member's value; std::out_of_range when there is none.
    JsonValue& at(std::string_view key);
    const JsonValue& at(std::string_view key) const;
    JsonValue& operator[](std::string_view key);

    // Adds a member made of the arguments unless the key is there already;
    // the iterator leads to the member under the key either way.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(std::string_view key, Args&&... args);
    template <class... Args>
    std::pair<iterator, bool> emplace(std::string_view key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...);
    }
    std::pair<iterator, bool> insert(value_type member);

    size_type erase(std::string_view key);
    iterator erase(const_iterator at);

    // Takes these members instead of its own; they are in key order already,
    // with unique keys.
    void AssignOrdered(std::vector<value_type>&& members);

    friend bool operator==(const JsonObject& a, const JsonObject& b);

    // The byte-wise order of keys.
    static bool KeyLess(std::string_view a, std::string_view b);

private:
    // The first member whose key is not before `key`.
    iterator LowerBound(std::string_view key);

    std::vector<value_type> members_;
};

class JsonValue {
public:
    // In the order of the kind enumeration.
    enum Kind { INT, FLOAT, BOOL, STRING, OBJECT, ARRAY, NIL };

    JsonValue() noexcept : kind_(NIL), int_(0) {}
    JsonValue(std::int32_t value) noexcept : kind_(INT), int_(value) {}
    JsonValue(std::int64_t value) noexcept : kind_(INT), int_(value) {}
    JsonValue(std::uint32_t value) noexcept : kind_(INT), int_(value) {}
    JsonValue(double value) noexcept : kind_(FLOAT), float_(value) {}
    JsonValue(bool value) noexcept : kind_(BOOL), bool_(value) {}
    JsonValue(const std::string& text) : kind_(STRING), string_(text) {}
    JsonValue(std::string&& text) noexcept : kind_(STRING), string_(std::move(text)) {}
    JsonValue(const char* text) : kind_(STRING), string_(text ? text : "") {}
    explicit JsonValue(std::string_view text) : kind_(STRING), string_(text) {}
    JsonValue(const JsonObject& object) : kind_(OBJECT), object_(object) {}
    JsonValue(JsonObject&& object) noexcept : kind_(OBJECT), object_(std::move(object)) {}
    JsonValue(const JsonArray& array) : kind_(ARRAY), array_(array) {}
    JsonValue(JsonArray&& array) noexcept : kind_(ARRAY), array_(std::move(array)) {}

    JsonValue(const JsonValue& other) : kind_(NIL), int_(0) { CopyFrom(other); }
    // Takes the content over and leaves the source NIL.
    JsonValue(JsonValue&& other) noexcept : kind_(NIL), int_(0) { MoveFrom(other); }
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept {
        if (this == &other) return *this;
        // An object or array may own `other`: the careful way.
        if (kind_ == OBJECT || kind_ == ARRAY) return TakeOverFromInside(other);
        // A text, number or NIL owns no other value.
        if (kind_ == STRING) string_.~basic_string();
        MoveFrom(other);
        return *this;
    }
    ~JsonValue() {
        if (OwnsStorage()) Release();
    }

    Kind GetKind() const { return kind_; }
    bool IsNil() const { return kind_ == NIL; }

    std::int64_t GetInt() const { return kind_ == INT ? int_ : 0; }
    double GetFloat() const { return kind_ == FLOAT ? float_ : 0.0; }
    bool GetBool() const { return kind_ == BOOL && bool_; }
    const std::string& GetString() const;
    const JsonObject& GetObject() const;
    const JsonArray& GetArray() const;

    // Mutable access to the content; a value of another kind is first turned
    // into an empty value of the asked kind.
    std::string& MutableString();
    JsonObject& MutableObject();
    JsonArray& MutableArray();

    // Same kind and deeply equal content.
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    bool OwnsStorage() const { return kind_ == STRING || kind_ == OBJECT || kind_ == ARRAY; }
    void Release() noexcept;
    JsonValue& TakeOverFromInside(JsonValue& other) noexcept;
    void CopyFrom(const JsonValue& other);
    void MoveFrom(JsonValue& other) noexcept {
        switch (other.kind_) {
            case STRING:
                new (&string_) std::string(std::move(other.string_));
                other.string_.~basic_string();
                break;
            case OBJECT:
                new (&object_) JsonObject(std::move(other.object_));
                other.object_.~JsonObject();
                break;
            case ARRAY:
                new (&array_) JsonArray(std::move(other.array_));
                other.array_.~JsonArray();
                break;
            case FLOAT: float_ = other.float_; break;
            case BOOL: bool_ = other.bool_; break;
            default: int_ = other.int_; break;
        }
        kind_ = other.kind_;
        other.kind_ = NIL;
        other.int_ = 0;
    }

    Kind kind_;
    union {
        std::int64_t int_;
        double float_;
        bool bool_;
        std::string string_;
        JsonObject object_;
        JsonArray array_;
    };
};

inline JsonObject::iterator JsonObject::begin() { return members_.begin(); }
inline JsonObject::iterator JsonObject::end() { return members_.end(); }
inline JsonObject::const_iterator JsonObject::begin() const { return members_.begin(); }
inline JsonObject::const_iterator JsonObject::end() const { return members_.end(); }
inline bool JsonObject::empty() const { return members_.empty(); }
inline JsonObject::size_type JsonObject::size() const { return members_.size(); }
inline void JsonObject::clear() { members_.clear(); }
inline JsonObject::size_type JsonObject::count(std::string_view key) const { return contains(key) ? 1 : 0; }
inline bool JsonObject::contains(std::string_view key) const { return find(key) != end(); }
inline JsonValue& JsonObject::operator[](std::string_view key) { return try_emplace(key).first->second; }
inline JsonObject::iterator JsonObject::erase(const_iterator at) { return members_.erase(at); }
inline void JsonObject::AssignOrdered(std::vector<value_type>&& members) { members_ = std::move(members); }

inline bool JsonObject::KeyLess(std::string_view a, std::string_view b) {
    // Keys are short: a loop in place beats a call to memcmp.
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return a.size() < b.size();
}

template <class... Args>
std::pair<JsonObject::iterator, bool> JsonObject::try_emplace(std::string_view key, Args&&... args) {
    // Members are often added in key order, so the end is tried first.
    iterator at = members_.empty() || KeyLess(members_.back().first, key) ? members_.end() : LowerBound(key);
    if (at != members_.end() && at->first == key) return {at, false};
    at = members_.emplace(at, std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    return {at, true};
}
