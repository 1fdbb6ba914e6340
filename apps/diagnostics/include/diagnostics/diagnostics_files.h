#pragma once
// The diagnostics files of the printer: the error log that other parts of
// the printer write (lines of 8-bit characters, LF with or without CR) and
// its copy, with the diagnostics results, onto a USB drive under the
// printer's serial number.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cstring.h"
#include "app/win_types.h"

namespace diagnostics {

inline constexpr const char16_t* kErrorLogFile = u"\\store\\Error_Log.txt";
inline constexpr const char16_t* kResultsFile = u"\\store\\Diagnostics_Results.txt";
inline constexpr const char16_t* kUsbFolder = u"\\Hard Disk\\TRM52 Diagnostics Files";
inline constexpr int kSerialNumberLength = 10;

// The whole error log, shared with its writers; nullopt when it cannot be
// opened or read.
std::optional<std::string> ReadErrorLog();
// The lines ended by LF, CR dropped, each byte the character of its code
// (so bytes from 0x80 stand for U+0080 to U+00FF); a last line without LF
// is not a line.
std::vector<CString> SplitLogLines(std::string_view bytes);

// The decimal digits of the text, in order; other characters dropped.
CString KeepDigits(const CString& text);

// What the copy told the user: the text, and whether its box carries the
// information icon (the others have none).
struct CopyMessage {
    CString text;
    bool information = false;
    friend bool operator==(const CopyMessage&, const CopyMessage&) = default;
};
struct CopyOutcome {
    bool errorLogCopied = false;
    bool resultsCopied = false;
};
// Copies both files to the USB folder as "TRM52<serial> Error_Log.txt" and
// "TRM52<serial> Diagnostics_Results.txt", telling the user as it goes.
// Only a serial number of exactly ten digits copies anything. The folder is
// made one level deep under "\Hard Disk", never with its parents, so
// without a drive the user hears "No USB Drive Detected".
CopyOutcome CopyDiagnosticsFiles(const CString& serial, const std::function<void(const CopyMessage&)>& tell);

}  // namespace diagnostics
