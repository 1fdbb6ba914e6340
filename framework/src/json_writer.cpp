/*
 * Turns a tree of JSON values into text by appending to one string that is handed down through the
 * recursion. AppendJsonValue picks the form for a value's kind and calls the object and array
 * writers, which call it back for their members. The stream versions build the complete text first
 * and then insert it once. EscapeJsonString stands apart: none of the writers here calls it.
 */
#include "framework/json_writer.h"

#include <charconv>
#include <cmath>

namespace {

void AppendInt(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room. No terminator is written, hence the append up to result.ptr.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendFloat(std::string& out, double value) {
    // JSON has no notation for NaN or the infinities.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The largest double has 309 integer digits; 8 decimals follow.
    char digits[400];
    // Fixed notation never yields an exponent: 0.5 becomes 0.50000000, and 1e-9 is rounded to
    // 0.00000000.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 8);
    out.append(digits, result.ptr);
}

}  // namespace

// Nesting costs call stack, since each inner object or array adds two calls.
void AppendJsonValue(std::string& out, const JsonValue& value) {
    switch (value.GetKind()) {
        case JsonValue::INT: AppendInt(out, value.GetInt()); break;
        case JsonValue::FLOAT: AppendFloat(out, value.GetFloat()); break;
        case JsonValue::BOOL: out += value.GetBool() ? "true" : "false"; break;
        case JsonValue::STRING:
            out += '"';
            out += value.GetString();
            out += '"';
            break;
        case JsonValue::OBJECT: AppendJsonObject(out, value.GetObject()); break;
        case JsonValue::ARRAY: AppendJsonArray(out, value.GetArray()); break;
        case JsonValue::NIL: out += "null"; break;
    }
}

void AppendJsonObject(std::string& out, const JsonObject& object) {
    out += '{';
    // The comma goes before each member but the first, so an empty object gives {} and two members
    // give {"a": 1,"b": 2}.
    bool first = true;
    for (const auto& [key, member] : object) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += key;
        out += "\": ";
        AppendJsonValue(out, member);
    }
    out += '}';
}

void AppendJsonArray(std::string& out, const JsonArray& array) {
    out += '[';
    bool first = true;
    for (const JsonValue& element : array) {
        if (!first) out += ',';
        first = false;
        AppendJsonValue(out, element);
    }
    out += ']';
}

std::string JsonValueText(const JsonValue& value) {
    std::string text;
    AppendJsonValue(text, value);
    return text;
}

void WriteJsonValue(std::ostream& out, const JsonValue& value) { out << JsonValueText(value); }

void WriteJsonObject(std::ostream& out, const JsonObject& object) {
    std::string text;
    AppendJsonObject(text, object);
    out << text;
}

void WriteJsonArray(std::ostream& out, const JsonArray& array) {
    std::string text;
    AppendJsonArray(text, array);
    out << text;
}

std::string EscapeJsonString(std::string_view text) {
    std::size_t extra = 0;
    // The bytes are taken as unsigned so that those of 128 and above, as in UTF-8 text, do not
    // count as below 32.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\' || c == 8 || c == 9 || c == 10 || c == 12 || c == 13) {
            extra += 1;
        } else if (c < 32) {
            extra += 5;
        }
    }
    if (extra == 0) return std::string(text);

    static const char hex[] = "0123456789abcdef";
    std::string escaped;
    // The first pass must count by the same cases as the switch below for this size to be exact.
    escaped.reserve(text.size() + extra);
    for (const unsigned char c : text) {
        switch (c) {
            case '"': escaped += "\\\""; break;
            case '\\': escaped += "\\\\"; break;
            case 8: escaped += "\\b"; break;
            case 9: escaped += "\\t"; break;
            case 10: escaped += "\\n"; break;
            case 12: escaped += "\\f"; break;
            case 13: escaped += "\\r"; break;
            default:
                if (c < 32) {
                    escaped += "\\u00";
                    escaped += hex[c >> 4];
                    escaped += hex[c & 15];
                } else {
                    escaped += char(c);
                }
        }
    }
    return escaped;
}
