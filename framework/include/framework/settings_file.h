#pragma once
// The bytes of a property settings file: lines "key|description=value", each
// ended by a line feed, then the CRC-16 of those lines as two bytes
// little-endian. Files are named by device paths ("/Store/X.ini").
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// What a line holds besides its key: the text before its "=" (key with
// description) and the text after it (value).
struct SettingsLine {
    std::string keyWithDescription;
    std::string value;
};
// Lines by key text (the part before "|"); a later line with the same key
// replaces an earlier one.
using SettingsLines = std::map<std::string, SettingsLine>;

// The host path of a device path; empty when it would leave the device root.
std::filesystem::path SettingsHostPath(const std::wstring& fileName);

// Enters the lines of a file's bytes. 0 when the file is two bytes or shorter,
// its trailer does not match (nothing entered), or a line lacks "|" or starts
// with it (that line skipped, the others entered); else 1. A last line without
// a line feed is not read.
int ParseSettingsBytes(std::string_view bytes, SettingsLines& lines);

// ParseSettingsBytes of the named file; 0 when it cannot be read.
int ReadPropertyFile(const std::wstring& fileName, SettingsLines& lines);

// The file's text without its trailer (unchecked): empty for a missing file
// or one of two bytes or fewer; false when it exists but cannot be read.
bool ReadSettingsText(const std::filesystem::path& path, std::string& text);

// The text with the first line that begins with keyWithDescription replaced
// by `line`, or `line` appended when none does. Every line ends with a line feed.
std::string ReplaceSettingsLine(std::string_view oldText, std::string_view keyWithDescription,
                                std::string_view line);

// Replaces the file with the text and its trailer: a temporary file in the
// same folder, flushed to disk, then renamed over the old one, so that the
// old file stays whole until the new one is. False when any step failed.
bool WriteSettingsFile(const std::filesystem::path& path, std::string_view text);

// Who may read a file that is written: a file holding secrets is its
// owner's alone from the moment it is made.
enum class FileReaders { Everyone, OwnerOnly };

// Replaces any file with the bytes the same way (no trailer added).
bool ReplaceFileBytes(const std::filesystem::path& path, std::string_view bytes,
                      FileReaders readers = FileReaders::Everyone);

// Copies `from` over `to` the same way (temporary file, then rename); false
// when `from` cannot be read or `to` cannot be replaced.
bool CopySettingsFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Tests only: called after the temporary file is on disk and before the
// rename of every replacement made here; returning false stops there, as a crash would.
void SetSettingsReplaceHookForTesting(std::function<bool(const std::filesystem::path& temporary)> hook);
