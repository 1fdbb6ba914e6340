// The JSON value, writer, escaping and reader, with nlohmann-json as an
// independent reader of what our writer produces.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/json_reader.h"
#include "framework/json_value.h"
#include "framework/json_writer.h"

namespace json_test {

// Builds a string from byte values, so it can hold zero bytes, which would end an ordinary
// literal, and bytes above 127.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes) text += char(b);
    return text;
}

// Goes through the initializer list of JsonObject, so members end up in key order and the first of
// duplicate keys stays.
JsonValue Object(std::initializer_list<std::pair<const std::string, JsonValue>> members) {
    return JsonValue(JsonObject(members));
}

// ---------------------------------------------------------------- values

TEST(JsonValue, ReadingAnotherKindGivesItsEmptyContent) {
    // Getters never fail on a different kind; they give 0, false or an empty container. Code such
    // as HoldsFloat below relies on this to loop without asking for the kind first.
    const JsonValue text("abc");
    EXPECT_EQ(text.GetKind(), JsonValue::STRING);
    EXPECT_EQ(text.GetInt(), 0);
    EXPECT_EQ(text.GetFloat(), 0.0);
    EXPECT_FALSE(text.GetBool());
    EXPECT_TRUE(text.GetObject().empty());
    EXPECT_TRUE(text.GetArray().empty());

    const JsonValue nil;
    EXPECT_TRUE(nil.IsNil());
    EXPECT_EQ(nil.GetString(), "");
    EXPECT_EQ(JsonValue(std::int32_t(-7)).GetInt(), -7);
    // The largest unsigned 32-bit value must widen to 64 bits, not wrap round to -1.
    EXPECT_EQ(JsonValue(std::uint32_t(4294967295u)).GetInt(), 4294967295);
}

TEST(JsonValue, CopiesAreDeepAndMovesLeaveNil) {
    JsonValue original = Object({{"list", JsonArray{1, "two", Object({{"x", true}})}}});
    JsonValue copy = original;
    // Changes a list two levels down in the copy. Had the copy shared any level with the original,
    // the original would have 4 elements as well.
    copy.MutableObject()["list"].MutableArray().push_back(4);
    EXPECT_EQ(original.GetObject().at("list").GetArray().size(), 3u);
    EXPECT_EQ(copy.GetObject().at("list").GetArray().size(), 4u);

    JsonValue moved = std::move(original);
    EXPECT_TRUE(original.IsNil());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.GetObject().at("list").GetArray().size(), 3u);
}

TEST(JsonValue, AssigningAMemberOfItselfIsSafe) {
    JsonValue tree = Object({{"inner", Object({{"leaf", 5}})}});
    // The source lives inside the value being overwritten, so the assignment must secure it before
    // releasing the old content. {"inner": {"leaf": 5}} becomes {"leaf": 5}.
    tree = tree.GetObject().at("inner");
    EXPECT_EQ(JsonValueText(tree), "{\"leaf\": 5}");

    JsonValue list = JsonArray{Object({{"a", 1}})};
    // The same hazard with a move: the element belongs to the array that the assignment replaces.
    list = std::move(list.MutableArray()[0]);
    EXPECT_EQ(JsonValueText(list), "{\"a\": 1}");
}

TEST(JsonValue, AppendingAnElementOfTheSameArrayIsSafe) {
    JsonArray array{"first", JsonArray{1, 2}};
    // The argument refers into the array itself, so push_back has to copy it before growth frees
    // the old storage. Two elements plus 20 make 22. Index 20 comes from i = 18 and repeats
    // element 0, and index 21 comes from i = 19 and repeats element 1.
    for (int i = 0; i < 20; ++i) array.push_back(array[i % 2]);  // forces reallocation on the way
    ASSERT_EQ(array.size(), 22u);
    EXPECT_EQ(array[20].GetString(), "first");
    EXPECT_EQ(JsonValueText(array[21]), "[1,2]");
}

TEST(JsonValue, ObjectAccessByKeyInsertsNilAndKeysAreOrderedByBytes) {
    JsonObject object;
    // Reading through operator[] adds the missing key with a nil value, so the count below is 1.
    EXPECT_TRUE(object["missing"].IsNil());
    EXPECT_EQ(object.count("missing"), 1u);

    object.clear();
    // The accented key starts with byte 0xC3. Comparing signed characters would make it negative
    // and put it first instead of last.
    for (const char* key : {"b", "a", "ab", "B", "\xC3\xA9", "_"}) object[key] = 1;
    std::string order;
    for (const auto& [key, value] : object) order += key + " ";
    // Byte order: upper case before "_", before lower case, before bytes above 127.
    EXPECT_EQ(order, "B _ a ab b \xC3\xA9 ");
}

TEST(JsonValue, ObjectKeepsTheFirstOfDuplicateKeysAndFindsMembersByKey) {
    JsonObject object{{"b", 1}, {"a", 2}, {"b", 3}};
    EXPECT_EQ(JsonValueText(object), "{\"a\": 2,\"b\": 1}");

    // Adding under a key already there changes nothing and leads to the member.
    EXPECT_TRUE(object.emplace("c", 4).second);
    // A failed emplace still returns an iterator to the member already there, whose value remains
    // 2, not 5.
    const auto again = object.emplace("a", 5);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->first, "a");
    EXPECT_EQ(again.first->second.GetInt(), 2);
    // try_emplace and insert leave existing members alone too, so c stays 4 and b stays 1 in the
    // text below. Only the two operator[] assignments change or add anything.
    EXPECT_FALSE(object.try_emplace("c", 6).second);
    EXPECT_FALSE(object.insert({"b", 7}).second);
    object["d"] = 8;  // operator[] writes through
    object["a"] = 9;
    EXPECT_EQ(JsonValueText(object), "{\"a\": 9,\"b\": 1,\"c\": 4,\"d\": 8}");

    struct Lookup {
        std::string key;
        bool found;
    };
    // Near misses around the stored a, b, c and d: before the first key, between two keys, after
    // the last, in another case, and "a" followed by a zero byte, which a comparison that stops at
    // zero would take for "a".
    const Lookup lookups[] = {{"a", true}, {"d", true}, {"", false}, {"ab", false}, {std::string("a\0", 2), false},
                              {"A", false}, {"e", false}};
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.key);
        // Selects the const overloads of find and at, which cannot insert anything.
        const JsonObject& constant = object;
        EXPECT_EQ(constant.find(l.key) != constant.end(), l.found);
        EXPECT_EQ(object.count(l.key), l.found ? 1u : 0u);
        EXPECT_EQ(object.contains(l.key), l.found);
        if (l.found) {
            // Compares addresses, not values: both lookups must lead to the very same member.
            EXPECT_EQ(&constant.at(l.key), &constant.find(l.key)->second);
        } else {
            EXPECT_THROW(constant.at(l.key), std::out_of_range);
        }
    }

    EXPECT_EQ(object.erase("b"), 1u);
    // Erasing by key returns the number removed, so a key already gone gives 0 and is no error.
    EXPECT_EQ(object.erase("b"), 0u);
    object.erase(object.find("d"));
    EXPECT_EQ(JsonValueText(object), "{\"a\": 9,\"c\": 4}");
    // Members are held in key order, so the order in which they were listed plays no part in
    // equality.
    EXPECT_TRUE(object == (JsonObject{{"c", 4}, {"a", 9}}));
    EXPECT_FALSE(object == (JsonObject{{"c", 4}, {"a", 8}}));
}

// ---------------------------------------------------------------- writer

TEST(JsonWriter, WritesTheCompactForms) {
    struct Case {
        JsonValue value;
        std::string text;
    };
    // The compact form has a space after a colon but none after a comma, floats always carry 8
    // decimals, and values JSON cannot express, infinity and NaN, become null. Integers keep the
    // full 64-bit range.
    const Case cases[] = {
        {Object({{"b", 1}, {"a", 2}}), "{\"a\": 2,\"b\": 1}"},
        {JsonObject(), "{}"},
        {JsonArray(), "[]"},
        {JsonArray{1, JsonArray{}, JsonObject{}}, "[1,[],{}]"},
        {1.5, "1.50000000"},
        {0.5, "0.50000000"},
        {-0.25, "-0.25000000"},
        {1e20, "100000000000000000000.00000000"},
        {std::int32_t(-5), "-5"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {true, "true"},
        {false, "false"},
        {JsonValue(), "null"},
        {"a\"b\\c", "\"a\"b\\c\""},  // the writer itself escapes nothing
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonValueText(c.value), c.text);
        std::ostringstream stream;
        // The stream writer must give the same bytes as JsonValueText.
        WriteJsonValue(stream, c.value);
        EXPECT_EQ(stream.str(), c.text);
    }
}

TEST(JsonWriter, IndependentReaderSeesTheSameDocument) {
    // Text holding quotes or control bytes is escaped here by the caller, because the writer puts
    // strings out as they are. Without that, the independent parser would reject the document.
    JsonValue document = Object({
        {"PropertyGetResponses", JsonArray{Object({{"GUID", "G:P"}, {"Value", EscapeJsonString("a\"b\\c\n")}}),
                                           Object({{"GUID", "G:Q"}, {"Value", "12"}})}},
        {"Count", std::int64_t(1) << 40},
        {"Ratio", 0.125},
        {"Flag", false},
        {"Nothing", JsonValue()},
    });
    const auto oracle = nlohmann::json::parse(JsonValueText(document));
    EXPECT_EQ(oracle["PropertyGetResponses"][0]["Value"], "a\"b\\c\n");
    EXPECT_EQ(oracle["PropertyGetResponses"][1]["GUID"], "G:Q");
    EXPECT_EQ(oracle["Count"], std::int64_t(1) << 40);
    // 0.125 is exact in 8 decimals, so equality can be expected after the trip through text.
    EXPECT_EQ(oracle["Ratio"], 0.125);
    EXPECT_EQ(oracle["Flag"], false);
    EXPECT_TRUE(oracle["Nothing"].is_null());
}

// ---------------------------------------------------------------- escaping

TEST(JsonEscape, EscapesQuotesBackslashesAndControlBytesOnly) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain / text \x7f", "plain / text \x7f"},
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {Bytes({8, 9, 10, 12, 13}), "\\b\\t\\n\\f\\r"},
        {Bytes({0, 1, 0x1f, 0x0b}), "\\u0000\\u0001\\u001f\\u000b"},
        {"\xC3\xA9\xFF", "\xC3\xA9\xFF"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeJsonString(c.in), c.out) << c.out;
}

TEST(JsonEscape, EveryByteSurvivesEscapeWriteAndRead) {
    // The bytes are tried one at a time, which names the culprit on failure, and then together in
    // one string, where an escape has neighbours on both sides.
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, char(b));
        // Byte 0 depends on the escape: written raw it would end the document, as the reader stops
        // at the first zero byte.
        const JsonValue read = ParseJsonString(JsonValueText(Object({{"v", EscapeJsonString(one)}})));
        ASSERT_EQ(read.GetObject().at("v").GetString(), one) << "byte " << b;
    }
    const JsonValue read = ParseJsonString(JsonValueText(JsonArray{EscapeJsonString(all)}));
    ASSERT_EQ(read.GetArray().size(), 1u);
    EXPECT_EQ(read.GetArray()[0].GetString(), all);
}

TEST(JsonEscape, UnescapeDecodesEachEscapeOnItsOwn) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"no escapes", "no escapes"},
        {"\\\"\\\\\\/\\b\\f\\n\\r\\t", Bytes({'"', '\\', '/', 8, 12, 10, 13, 9})},
        {"\\u0041", "A"},
        {"\\u00e9", Bytes({0xC3, 0xA9})},
        {"\\u07FF", Bytes({0xDF, 0xBF})},
        {"\\u0800", Bytes({0xE0, 0xA0, 0x80})},
        {"\\uFFFF", Bytes({0xEF, 0xBF, 0xBF})},
        // A surrogate pair gives two three-byte sequences.
        {"\\ud83d\\ude00", Bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
        {"a\\qb", "ab"},
        {"end\\", "end"},
        {"\\u12", "12"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        // Works in place, hence the copy of the constant input.
        UnescapeJsonString(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// ---------------------------------------------------------------- reader

struct ReadCase {
    std::string in;
    JsonValue::Kind kind;
    // The writer escapes nothing, so a decoded newline stands here as a raw byte, and a quote
    // inside a string appears unescaped.
    std::string written;  // our writer's text of the result
};

TEST(JsonReader, TokenRulesAndGrammar) {
    // A syntax error gives nil for the whole document, with no partial result, even when it lies
    // behind a duplicate key whose value would be dropped. A quote counts as the start of a string
    // only if the string closes and its escapes are valid. So in [1, "2, 3] the quote is skipped
    // and 2 and 3 are read as numbers, while in ["a\x"] nothing inside the brackets forms a token
    // and the array is empty.
    const ReadCase cases[] = {
        // Nothing to read.
        {"", JsonValue::NIL, "null"},
        {" \n\t\r ", JsonValue::NIL, "null"},
        // Any single value is a document.
        {"5", JsonValue::INT, "5"},
        {"\"x\"", JsonValue::STRING, "\"x\""},
        {"[1,2]", JsonValue::ARRAY, "[1,2]"},
        {"null", JsonValue::NIL, "null"},
        {"true", JsonValue::BOOL, "true"},
        // Objects are ordered by key; the first of duplicate keys stays.
        {"{\"b\":1,\"a\":2}", JsonValue::OBJECT, "{\"a\": 2,\"b\": 1}"},
        {"{\"k\":1,\"k\":2}", JsonValue::OBJECT, "{\"k\": 1}"},
        {"{\"b\":1,\"a\":2,\"b\":3}", JsonValue::OBJECT, "{\"a\": 2,\"b\": 1}"},
        {"{\"\xc3\xa9\":1,\"z\":2,\"ab\":3,\"a\":4,\"\x7f\":5}", JsonValue::OBJECT,
         "{\"a\": 4,\"ab\": 3,\"z\": 2,\"\x7f\": 5,\"\xc3\xa9\": 1}"},
        {"{\"\\u0061\":1,'a':2}", JsonValue::OBJECT, "{\"a\": 1}"},
        // The value of a later duplicate key is read and dropped, containers too.
        {"{\"k\":1,\"k\":{\"a\":[1,{\"k\":2,\"k\":[3]}]},\"z\":0}", JsonValue::OBJECT, "{\"k\": 1,\"z\": 0}"},
        {"[{\"k\":[1,[2]],\"k\":[3,{\"x\":4}]},[5]]", JsonValue::ARRAY, "[{\"k\": [1,[2]]},[5]]"},
        {"{\"k\":{},\"k\":1 2}", JsonValue::NIL, "null"},
        // Single-quoted strings are taken as they stand; double-quoted ones are decoded.
        {"'x\\n'", JsonValue::STRING, "\"x\\n\""},
        {"\"x\\n\"", JsonValue::STRING, "\"x\n\""},
        {"'a\"b'", JsonValue::STRING, "\"a\"b\""},
        {"{'k': 'v'}", JsonValue::OBJECT, "{\"k\": \"v\"}"},
        {"\"a\nb\"", JsonValue::STRING, "\"a\nb\""},
        // Numbers.
        {"+7", JsonValue::INT, "7"},
        {"-5", JsonValue::INT, "-5"},
        {"1.5", JsonValue::FLOAT, "1.50000000"},
        {"1e3", JsonValue::FLOAT, "1000.00000000"},
        {"-.5e-1", JsonValue::FLOAT, "-0.05000000"},
        {"-", JsonValue::FLOAT, "0.00000000"},
        {"+", JsonValue::FLOAT, "0.00000000"},
        {".", JsonValue::FLOAT, "0.00000000"},
        {"e5", JsonValue::FLOAT, "0.00000000"},
        // 64-bit integers, saturating beyond.
        {"2147483648", JsonValue::INT, "2147483648"},
        {"-2147483649", JsonValue::INT, "-2147483649"},
        {"9223372036854775807", JsonValue::INT, "9223372036854775807"},
        {"-9223372036854775808", JsonValue::INT, "-9223372036854775808"},
        {"9223372036854775808", JsonValue::INT, "9223372036854775807"},
        {"-99999999999999999999", JsonValue::INT, "-9223372036854775808"},
        // Bytes that start no token are skipped.
        {"[1,\r\n2]", JsonValue::ARRAY, "[1,2]"},
        {"/* c */ 1", JsonValue::INT, "1"},
        {"\xff[\xfe 1]\x80", JsonValue::ARRAY, "[1]"},
        {"[True]", JsonValue::ARRAY, "[]"},
        {"[nullx]", JsonValue::ARRAY, "[null]"},
        {"{} x", JsonValue::OBJECT, "{}"},
        // A double quote that starts no string is skipped like any byte.
        {"[1, \"2, 3]", JsonValue::ARRAY, "[1,2,3]"},
        {"[\"a\\x\"]", JsonValue::ARRAY, "[]"},
        {"\"abc", JsonValue::NIL, "null"},
        // The grammar allows a leading comma, but no trailing one.
        {"[,1]", JsonValue::ARRAY, "[1]"},
        {"{,\"a\":1}", JsonValue::OBJECT, "{\"a\": 1}"},
        {"[1,]", JsonValue::NIL, "null"},
        {"{\"a\":1,}", JsonValue::NIL, "null"},
        {"[,]", JsonValue::NIL, "null"},
        // Text after the value, and other syntax errors.
        {"{} 1", JsonValue::NIL, "null"},
        {"{}{}", JsonValue::NIL, "null"},
        {"truefalse", JsonValue::NIL, "null"},
        {"[1 2]", JsonValue::NIL, "null"},
        {"{\"a\" 1}", JsonValue::NIL, "null"},
        {"{1: 2}", JsonValue::NIL, "null"},
        {"[", JsonValue::NIL, "null"},
        {"]", JsonValue::NIL, "null"},
    };
    for (const ReadCase& c : cases) {
        const JsonValue value = ParseJsonString(c.in);
        // The text alone would not be enough: a float that is not finite is written as null as
        // well.
        EXPECT_EQ(value.GetKind(), c.kind) << c.in;
        EXPECT_EQ(JsonValueText(value), c.written) << c.in;
    }
}

TEST(JsonReader, StopsAtTheFirstZeroByte) {
    // The length is given because the literal holds a zero byte: 3 bytes for "[1]", the zero, and
    // 7 more make 11. Without it the string would end at the zero and the string_view call would
    // prove nothing.
    const std::string text("[1]\0garbage", 11);
    EXPECT_EQ(JsonValueText(ParseJsonString(std::string_view(text))), "[1]");
    EXPECT_EQ(JsonValueText(ParseJsonString(text.c_str())), "[1]");
    // A null pointer reads like an empty document. The cast picks the overload for C strings.
    EXPECT_TRUE(ParseJsonString(static_cast<const char*>(nullptr)).IsNil());
}

TEST(JsonReader, DeepNestingIsBoundedByTheParserStack) {
    // Builds depth opening brackets followed by as many closing ones, so the innermost array is
    // empty.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const JsonValue deep = ParseJsonString(nested(3000));
    ASSERT_EQ(deep.GetKind(), JsonValue::ARRAY);
    const JsonValue* inner = &deep;
    int depth = 0;
    // Steps down through element 0 until it meets the empty array in the middle. With 3000 levels
    // that takes 2999 steps.
    while (inner->GetKind() == JsonValue::ARRAY && !inner->GetArray().empty()) {
        inner = &inner->GetArray()[0];
        ++depth;
    }
    EXPECT_EQ(depth, 2999);

    EXPECT_TRUE(ParseJsonString(nested(6000)).IsNil());
    // The bound is exact, for arrays and for objects: as deep as the stack
    // holds, and not one level more.
    EXPECT_EQ(ParseJsonString(nested(4998)).GetKind(), JsonValue::ARRAY);
    // 4998 levels are accepted and 4999 are not, so a change to the stack size or to the grammar
    // of arrays will show here.
    EXPECT_TRUE(ParseJsonString(nested(4999)).IsNil());
    // Builds objects nested through the key k around the number 1.
    auto members = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"k\":";
        return text + "1" + std::string(depth, '}');
    };
    // The limit for objects is half that for arrays: 2 * 2499 = 4998.
    EXPECT_EQ(ParseJsonString(members(2499)).GetKind(), JsonValue::OBJECT);
    EXPECT_TRUE(ParseJsonString(members(2500)).IsNil());
    // Far beyond the limit and never closed: the reader has to give up with nil, however long the
    // input goes on.
    EXPECT_TRUE(ParseJsonString(std::string(1'000'000, '[')).IsNil());
    EXPECT_TRUE(ParseJsonString(std::string(300'000, '{') + "\"k\":").IsNil());
}

TEST(JsonReader, QuotesThatNeverCloseAreScannedInLinearTime) {
    // Each quote here starts a string that runs to the end of the text
    // without closing; a scanner that rescans from every quote would take
    // hours on this text.
    std::string text = "[";
    while (text.size() < 2'000'000) text += "a\\\"";
    // Each quote follows a backslash. Outside a string the backslash is skipped and the quote may
    // open one, but inside that string the later quotes are escaped and cannot close it.
    const JsonValue value = ParseJsonString(text);
    EXPECT_TRUE(value.IsNil());

    // Here the string looks valid almost to its end: a long run of good escapes, then the bad "\x"
    // appended below. The attempt fails only at the last bytes, and each quote in between invites
    // another one.
    std::string escapes = "[\"";
    while (escapes.size() < 2'000'000) escapes += "\\u0041\\\"";
    escapes += "\\x";
    EXPECT_TRUE(ParseJsonString(escapes).IsNil());
}

TEST(JsonReader, ObjectsOfAnySizeAndKeyOrderReadAsAnOrderedMapWould) {
    // Keys from a small pool, so that many repeat; some written with an
    // escape or in single quotes, which name the same key once read.
    const char* const pool[] = {"a", "b", "ab", "ba", "B", "_", "", "key", "keys", "\xC3\xA9", "\x7f", "z"};
    // The fixed seed makes each run produce the same documents, so a failure can be repeated.
    std::mt19937 random(40);
    for (int round = 0; round < 300; ++round) {
        // Key to the member's value as our writer writes it; the first of
        // duplicate keys stays.
        std::map<std::string, std::string> oracle;
        // The object stands between two other elements, so the test also shows that the reader
        // carries on correctly after it.
        std::string text = "[\"before\",{";
        // One round in ten has 200 to 299 members, the others 0 to 39. With 12 keys in the pool,
        // the large objects consist mostly of duplicates.
        const unsigned members = round % 10 == 0 ? 200 + random() % 100 : random() % 40;
        for (unsigned i = 0; i < members; ++i) {
            const std::string key = pool[random() % std::size(pool)];
            const std::string number = std::to_string(random() % 1000);
            // Containers too, also as the dropped values of later duplicates.
            const bool nested = random() % 6 == 0;
            // emplace ignores a key already present, which is the rule expected of the reader. The
            // map orders strings by unsigned bytes, as JsonObject does, so it also predicts the
            // order of the output.
            oracle.emplace(key, nested ? "{\"x\": [" + number + "]}" : number);
            if (i) text += ',';
            if (key == "a" && random() % 2) {
                text += "\"\\u0061\"";
            } else if (random() % 4 == 0) {
                // The pool keys hold no backslash, so taking them as they stand or decoding them
                // gives the same key.
                text += "'" + key + "'";
            } else {
                text += "\"" + key + "\"";
            }
            text += nested ? ":{\"x\":[" + number + "]}" : ":" + number;
        }
        text += "},3]";

        // Assembled in the form our writer uses, with a space after the colon that the input text
        // does not have.
        std::string expected = "[\"before\",{";
        for (const auto& [key, value] : oracle) {
            // A comma goes before each member but the first. A finished value ends in a digit or
            // "}", so a last character of "{" can only mean that no member has been written yet.
            if (expected.back() != '{') expected += ',';
            expected += "\"" + key + "\": " + value;
        }
        expected += "},3]";
        EXPECT_EQ(JsonValueText(ParseJsonString(text)), expected) << text;
    }
}

TEST(JsonReader, ObjectsInARowReadAsEachAloneWhateverKeysTheOneBeforeHad) {
    // Key lists as they stand in the text (most out of key order), each a
    // near miss of another: the same keys in other orders, one key shorter
    // or other at the same length, a duplicate, an escape naming the same
    // key, one key fewer or more.
    const std::vector<std::vector<std::string>> shapes = {
        {"name", "id", "tags"}, {"tags", "id", "name"},        {"name", "id", "tag"},
        {"name", "id", "tagz"}, {"name", "id", "name"},        {"name", "\\u0069d", "tags"},
        {"name", "id"},         {"name", "id", "tags", "x"}, {"id", "name", "tags"},
    };
    std::mt19937 random(12);
    for (int round = 0; round < 100; ++round) {
        std::string text = "[";
        std::string expected = "[";
        // The usual shape changes after every five objects: in round 0, objects 0 to 4 use shape 0
        // and objects 5 to 9 use shape 1. About one object in three takes a random shape instead
        // and breaks the run.
        for (int object = 0; object < 20; ++object) {
            // Mostly the shape before, so that objects in a row repeat keys.
            const std::size_t shape =
                random() % 3 == 0 ? random() % shapes.size() : (round + object / 5) % shapes.size();
            // A new map for each object, so the expected result owes nothing to the object before
            // it.
            std::map<std::string, std::string> oracle;
            text += object ? ",{" : "{";
            for (std::size_t i = 0; i < shapes[shape].size(); ++i) {
                const std::string& key = shapes[shape][i];
                // Now and then an object out of key order inside, sorted in
                // between.
                const std::string number = std::to_string(random() % 1000);
                const bool nested = random() % 8 == 0;
                // The map needs the decoded key, so the escaped spelling is entered as id. The
                // nested value is entered with a before b, the order in which it is written back,
                // although the input line below gives b first.
                oracle.emplace(key == "\\u0069d" ? "id" : key, nested ? "{\"a\": 0,\"b\": " + number + "}" : number);
                text += (i ? ",\"" : "\"") + key + "\":" + (nested ? "{\"b\":" + number + ",\"a\":0}" : number);
            }
            text += "}";
            expected += object ? ",{" : "{";
            for (const auto& [key, value] : oracle) {
                if (expected.back() != '{') expected += ',';
                expected += "\"" + key + "\": " + value;
            }
            expected += "}";
        }
        text += "]";
        expected += "]";
        EXPECT_EQ(JsonValueText(ParseJsonString(text)), expected) << text;
    }
}

// A copy whose texts and keys are escaped for writing.
JsonValue Escaped(const JsonValue& value) {
    // The writer escapes nothing, so a tree has to pass through here before its text can be read
    // back. Containers are rebuilt recursively and other kinds are returned as they are.
    switch (value.GetKind()) {
        case JsonValue::STRING: return EscapeJsonString(value.GetString());
        case JsonValue::ARRAY: {
            JsonArray array;
            for (const JsonValue& element : value.GetArray()) array.push_back(Escaped(element));
            return array;
        }
        case JsonValue::OBJECT: {
            JsonObject object;
            // Different keys have different escaped forms, so no two members can fall together
            // here.
            for (const auto& [key, member] : value.GetObject()) object[EscapeJsonString(key)] = Escaped(member);
            return object;
        }
        default: return value;
    }
}

// Floating-point values are written with 8 decimals, so most are not read
// back exactly.
bool HoldsFloat(const JsonValue& value) {
    if (value.GetKind() == JsonValue::FLOAT) return true;
    // The array and the object are empty for a value of another kind, so both loops can run
    // without a check.
    for (const JsonValue& element : value.GetArray()) {
        if (HoldsFloat(element)) return true;
    }
    for (const auto& [key, member] : value.GetObject()) {
        if (HoldsFloat(member)) return true;
    }
    return false;
}

TEST(JsonReader, AnyBytesNeverCrashItAndWhatItReadsWritesBack) {
    std::mt19937 random(20240601);
    const std::string alphabet = "[]{},:\"'\\/ \n\t\r0123456789+-.eEtruefalsnu\x01\x80\xff";
    int compared = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string text(random() % 120, ' ');
        for (char& c : text) {
            // One round in three uses arbitrary bytes. The others draw from characters that occur
            // in JSON, plus a few stray bytes, which gives a better chance of forming a document.
            c = round % 3 == 0 ? char(random() % 256) : alphabet[random() % alphabet.size()];
        }
        const JsonValue value = ParseJsonString(text);
        // Nil results and floats are not compared, but parsing the text without a crash has
        // already tested something.
        if (value.IsNil() || HoldsFloat(value)) continue;
        ASSERT_TRUE(ParseJsonString(JsonValueText(Escaped(value))) == value) << text;
        ++compared;
    }
    // Guards against a test that passes because nearly every round was skipped.
    EXPECT_GT(compared, 100);
}

// Random trees of every kind (floats exact in 8 decimals, texts of any
// bytes): written by us, read by us and by nlohmann.
JsonValue RandomTree(std::mt19937& random, int depth) {
    // Below depth 4 the draw is limited to cases 0 to 4, which hold no children, so the recursion
    // is sure to end. At lesser depths, 5 gives an object and 6 an array.
    switch (depth > 4 ? random() % 5 : random() % 7) {
        // Two 32-bit draws fill the 64 bits, so negative and very large numbers occur as well.
        case 0: return std::int64_t((std::uint64_t(random()) << 32) | random());
        // A multiple of 1/256 needs at most 8 decimals, since 1/256 is 0.00390625. The writer
        // therefore loses nothing, and equality can be demanded after reading.
        case 1: return double(std::int32_t(random())) / 256.0;
        case 2: return random() % 2 == 0;
        case 3: {
            std::string text(random() % 12, ' ');
            // Half of the texts stay below 128. They are valid UTF-8, which leaves enough
            // documents that nlohmann accepts.
            const unsigned range = random() % 2 == 0 ? 128 : 256;
            for (char& c : text) c = char(random() % range);
            return text;
        }
        case 4: return JsonValue();
        case 5: {
            JsonObject object;
            for (unsigned n = random() % 5; n > 0; --n) {
                // A random key may come up twice; the second is then ignored and the object has
                // fewer members than were drawn.
                object.try_emplace("k" + std::to_string(random() % 100), RandomTree(random, depth + 1));
            }
            return object;
        }
        default: {
            JsonArray array;
            for (unsigned n = random() % 5; n > 0; --n) array.push_back(RandomTree(random, depth + 1));
            return array;
        }
    }
}

// nlohmann's reading of one of our values, for comparison.
bool SameAsOracle(const JsonValue& ours, const nlohmann::json& theirs) {
    // Our kind decides what is expected. The type on the other side is tested before its value is
    // fetched, because get throws when the type does not fit.
    switch (ours.GetKind()) {
        case JsonValue::INT: return theirs.is_number_integer() && theirs.get<std::int64_t>() == ours.GetInt();
        case JsonValue::FLOAT: return theirs.is_number_float() && theirs.get<double>() == ours.GetFloat();
        case JsonValue::BOOL: return theirs.is_boolean() && theirs.get<bool>() == ours.GetBool();
        case JsonValue::NIL: return theirs.is_null();
        case JsonValue::STRING: {
            return theirs.is_string() && theirs.get<std::string>() == ours.GetString();
        }
        case JsonValue::ARRAY: {
            if (!theirs.is_array() || theirs.size() != ours.GetArray().size()) return false;
            for (std::size_t i = 0; i < theirs.size(); ++i) {
                if (!SameAsOracle(ours.GetArray()[i], theirs[i])) return false;
            }
            return true;
        }
        case JsonValue::OBJECT: {
            // With equal sizes, finding each of our keys on the other side is enough to show that
            // the two sets of keys are the same.
            if (!theirs.is_object() || theirs.size() != ours.GetObject().size()) return false;
            for (const auto& [key, member] : ours.GetObject()) {
                // contains has to come first, because operator[] on a constant nlohmann object
                // must not be used with a missing key.
                if (!theirs.contains(key) || !SameAsOracle(member, theirs[key])) return false;
            }
            return true;
        }
    }
    // Reached only if the kind is none of those listed in the switch.
    return false;
}

TEST(JsonReader, RandomTreesRoundTripAndAgreeWithAnIndependentReader) {
    std::mt19937 random(7);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const JsonValue tree = RandomTree(random, 0);
        const std::string text = JsonValueText(Escaped(tree));
        const JsonValue read = ParseJsonString(text);
        // Floats take part in this comparison, unlike in the random-bytes test, because RandomTree
        // makes only those that 8 decimals can hold.
        ASSERT_TRUE(read == tree) << text;
        // nlohmann rejects raw bytes above 127 that are not UTF-8; compare
        // only where it accepts the text.
        const auto oracle = nlohmann::json::parse(text, nullptr, false);
        // With exceptions switched off, nlohmann marks a rejected text as discarded instead of
        // throwing.
        if (!oracle.is_discarded()) {
            EXPECT_TRUE(SameAsOracle(tree, oracle)) << text;
            ++compared;
        }
    }
    // Makes sure the independent reader really judged a fair number of trees, and did not discard
    // nearly all of them.
    EXPECT_GT(compared, 100);
}

}  // namespace json_test
