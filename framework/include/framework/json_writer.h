#pragma once
// The compact JSON writer and the escaping that callers apply to texts before
// they store them in a value. The writer itself escapes nothing: keys and
// texts are written byte for byte.
//
// Forms: {"a": 1,"b": [1,2]} (colon and one space after a key, no space
// after commas), integers in decimal, floating point in fixed notation with
// 8 decimals (0.50000000), true/false, null. A floating-point value that is
// not finite is written as null, so the text stays valid JSON.
#include <ostream>
#include <string>
#include <string_view>

#include "framework/json_value.h"

void WriteJsonValue(std::ostream& out, const JsonValue& value);
void WriteJsonObject(std::ostream& out, const JsonObject& object);
void WriteJsonArray(std::ostream& out, const JsonArray& array);

// The same forms appended to a text (what the protocol frame uses).
void AppendJsonValue(std::string& out, const JsonValue& value);
void AppendJsonObject(std::string& out, const JsonObject& object);
void AppendJsonArray(std::string& out, const JsonArray& array);

// The written text of a value.
std::string JsonValueText(const JsonValue& value);

// Escapes double quotes, backslashes and the bytes 0 to 31 (\b \t \n \f \r,
// the others as \u00xx in lower-case hexadecimal); every other byte stays.
// A text without such bytes comes back unchanged.
std::string EscapeJsonString(std::string_view text);
