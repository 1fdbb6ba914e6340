#pragma once
// The JSON reader: one pass of a scanner of the token rules and a parser of
// the grammar (framework/src/json_scanner.h, json_reader.cpp), with the
// leniency of the printer family's peers: bytes that start no token are
// skipped, strings may also be single-quoted (not decoded), an object keeps
// the first of duplicate keys, and an array or object may start with a
// comma ("[,1]"). Integers are read as 64-bit values (saturating beyond).
#include <string>
#include <string_view>

#include "framework/json_value.h"
#include "framework/korvel_mutex.h"

// Reads one value from the text up to its first zero byte. Any syntax error,
// text after the value, or nesting deeper than the parser's 10000-entry
// stack gives a NIL value (and a line "error: ..." on standard error).
// Re-entrant: any number of threads may parse at the same time.
JsonValue ParseJsonString(const char* text);
JsonValue ParseJsonString(std::string_view text);

// Decodes the escapes of a double-quoted string's content in place:
// \" \\ \/ \b \f \n \r \t, and \uXXXX as UTF-8 of that 16-bit code (each
// escape on its own, so a surrogate pair gives two three-byte sequences).
// A backslash before any other byte is dropped with that byte; a backslash
// at the very end is dropped.
void UnescapeJsonString(std::string& text);

// The process-wide JSON lock. The reader and writer keep no shared state,
// so they do not need it; it remains for callers that want to keep whole
// exchanges of JSON texts in one order.
KorvelMutex& JsonLock();
