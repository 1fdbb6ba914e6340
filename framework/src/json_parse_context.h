#pragma once
// State of one parse, shared by the generated scanner and parser: the text,
// the values built so far (a stack: containers below their members), and
// the decoded texts of string tokens on their way to the parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/json_value.h"

struct JsonParseContext {
    const char* text = nullptr;
    std::size_t size = 0;
    // Offset of the end of the token just matched.
    std::size_t position = 0;
    // Bytes handed to the scanner's buffer so far.
    std::size_t fed = 0;

    // Values read so far, containers' members in order; and where the open
    // containers' members start. Kept per thread from parse to parse (and
    // cleared), so that their storage is not allocated anew for each text.
    std::vector<JsonValue>& stack;
    std::vector<std::size_t>& starts;
    JsonValue result;

    // The parser reduces a string token before it reads the token after the
    // next one, so a few slots in turn are enough.
    std::string strings[4];
    unsigned nextString = 0;
    std::string* NextStringSlot() { return &strings[nextString++ % 4]; }

    // Offsets (inside a double-quoted string) from which the string was
    // already found never to close; filled on the first such failure.
    std::vector<std::uint8_t> neverCloses;

    // Length of the double-quoted string token that starts with the quote at
    // `start`, or 0 when none does there.
    std::size_t MatchDoubleQuoted(std::size_t start);

    JsonParseContext(std::vector<JsonValue>& stack, std::vector<std::size_t>& starts) : stack(stack), starts(starts) {}
    ~JsonParseContext();

    void OpenContainer();
    void CloseArray();
    void CloseObject();

    JsonValue Pop() {
        JsonValue top = std::move(stack.back());
        stack.pop_back();
        return top;
    }
};
