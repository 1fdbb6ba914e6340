/*
 * Reads the printer's error log for display and copies it, with the diagnostics results, to a USB
 * drive under names that carry the serial number. Device paths go through SystemPath first, and an
 * empty result counts as not available. ReadErrorLog returns raw bytes that SplitLogLines turns
 * into text lines. CopyDiagnosticsFiles checks the serial and the drive folder before CopyOne
 * handles each file, and reports through the caller's callback.
 */
#include "diagnostics/diagnostics_files.h"

#include <algorithm>

#include "app/cfile.h"
#include "app/file_calls.h"
#include "hostlayer/host_core.h"

namespace diagnostics {

namespace {

CString SystemPath(const char16_t* path) { return HostCore::SystemPathName(CString(path)); }

// The invalid result has every bit set, the directory bit included, so it must be ruled out before
// that bit is tested.
bool IsFolder(const CString& path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const CString& path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Copies one source file over its copy; tells `missing` when there is no
// source. True when the copy is there.
bool CopyOne(const char16_t* source, const CString& target, const char16_t* missing,
             const std::function<void(const CopyMessage&)>& tell) {
    const CString from = SystemPath(source);
    if (from.IsEmpty() || !IsFile(from)) {
        tell({CString(missing)});
        return false;
    }
    // FALSE lets CopyFile replace an earlier copy. A copy that fails here returns false without a
    // message; `tell` is called only for a missing source.
    return !target.IsEmpty() && CopyFile(from, target, FALSE) != FALSE;
}

}  // namespace

std::optional<std::string> ReadErrorLog() {
    const CString path = SystemPath(kErrorLogFile);
    if (path.IsEmpty()) return std::nullopt;
    CFile file;
    // Denies no sharing, so the log can be read while another program has it open for writing.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return std::nullopt;
    try {
        const ULONGLONG length = file.GetLength();
        std::string bytes(std::size_t(length), '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            // A read may return less than asked, so the loop goes on from `done`. Each request is
            // capped at 1 MiB (1 << 20), which also keeps the size within a UINT.
            const UINT got = file.Read(bytes.data() + done, UINT(std::min<std::size_t>(bytes.size() - done, 1u << 20)));
            if (got == 0) break;
            done += got;
        }
        // Cuts off the zero bytes left at the end when the file turned out shorter than the length
        // taken above.
        bytes.resize(done);
        file.Abort();
        return bytes;
    } catch (CFileException* error) {
        error->Delete();
        // Abort closes the file without throwing, so no second exception can leave this handler.
        file.Abort();
        return std::nullopt;
    }
}

std::vector<CString> SplitLogLines(std::string_view bytes) {
    std::vector<CString> lines;
    std::u16string line;
    for (const char byte : bytes) {
        if (byte == '\n') {
            lines.emplace_back(line);
            line.clear();
        } else if (byte != '\r') {
            // Goes through unsigned char so that byte 0xE9 becomes U+00E9; a signed char would be
            // sign-extended to U+FFE9.
            line.push_back(char16_t(static_cast<unsigned char>(byte)));
        }
    }
    return lines;
}

CString KeepDigits(const CString& text) {
    std::u16string digits;
    for (const char16_t c : text.View()) {
        if (c >= u'0' && c <= u'9') digits.push_back(c);
    }
    return CString(std::move(digits));
}

CopyOutcome CopyDiagnosticsFiles(const CString& serial, const std::function<void(const CopyMessage&)>& tell) {
    CopyOutcome outcome;
    // A serial equal to its own digits had nothing filtered out, so it holds digits only and
    // cannot bring a path separator into the file names.
    if (serial.GetLength() != kSerialNumberLength || KeepDigits(serial) != serial) return outcome;

    const CString folder = SystemPath(kUsbFolder);
    // The result is not looked at, since the call also fails when the folder exists already; the
    // IsFolder test below decides.
    if (!folder.IsEmpty()) CreateDirectory(folder, nullptr);
    if (folder.IsEmpty() || !IsFolder(folder)) {
        tell({CString(u"No USB Drive Detected")});
        return outcome;
    }
    const CString stem = folder + CString(u"\\TRM52") + serial;
    outcome.errorLogCopied =
        CopyOne(kErrorLogFile, stem + CString(u" Error_Log.txt"), u"No Error Log File Found", tell);
    outcome.resultsCopied = CopyOne(kResultsFile, stem + CString(u" Diagnostics_Results.txt"),
                                    u"No Diagnostics Results File Found", tell);
    if (outcome.errorLogCopied && outcome.resultsCopied) {
        tell({CString(u"Both Files Copied Successfully"), true});
    }
    return outcome;
}

}  // namespace diagnostics
