#pragma once
// The kernel debug output of the device: standard error on Linux.
#include <string_view>

namespace platform {

// Writes the text as one piece (lines of several threads do not mix) and as
// one line: a line break or other control character before its line end is
// written escaped ("\n", "\x01"), so that a name a person chose cannot
// forge a line.
void DebugOutput(std::string_view text);

// Writes the text the first time this program asks for it and never again:
// for a condition that stays as it is while the program runs (a missing or
// unreadable settings file), so the console says it once and not on every
// read. A condition that is the same wherever it is met (no settings file
// in whichever device root) gives a `key` of its own; otherwise the text is
// its key. The line starts with the program's name, as several programs
// share the console. True when the text was written now.
bool DebugOutputOnce(std::string_view text, std::string_view key = {});

}  // namespace platform
