#pragma once
// The in-memory JSON value of the property protocol, the job metadata file
// and the page files: one of seven kinds, with deep copies. Reading the
// content of another kind than the value's own gives that kind's empty
// content (0, false, empty text, empty object or array), never a failure.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class JsonValue;

// Members ordered by a byte-wise comparison of their keys; keys are unique.
// operator[] inserts a NIL member under a missing key.
using JsonObject = std::map<std::string, JsonValue, std::less<>>;
using JsonArray = std::vector<JsonValue>;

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
    JsonValue(const JsonObject& object);
    JsonValue(JsonObject&& object);
    JsonValue(const JsonArray& array);
    JsonValue(JsonArray&& array);

    JsonValue(const JsonValue& other);
    // Takes the content over and leaves the source NIL.
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue() { Release(); }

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
    void Release() noexcept;
    void CopyFrom(const JsonValue& other);
    void MoveFrom(JsonValue& other) noexcept;

    Kind kind_;
    union {
        std::int64_t int_;
        double float_;
        bool bool_;
        std::string string_;
        JsonObject* object_;
        JsonArray* array_;
    };
};
