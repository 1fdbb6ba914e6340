/*
 * Reads and replaces settings files: lines of the form "key|description=value", each ended by a
 * newline, followed by a two-byte CRC-16 with the low byte first. Reading checks the sum before it
 * splits the lines. A single line is changed by passing the text from ReadSettingsText through
 * ReplaceSettingsLine to WriteSettingsFile, which adds a new sum. All writing ends in one routine
 * that fills a temporary file and renames it over the target.
 */
#include "framework/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "framework/crc16.h"
#include "platform/device_root.h"
#include "platform/text.h"
#include "platform/whole_file.h"

namespace fs = std::filesystem;

namespace {

// Guards replaceHook and stays held while the hook runs, so a hook that set another hook or wrote
// a file through these functions would block on itself.
std::mutex hookLock;
std::function<bool(const fs::path&)> replaceHook;

// write may take only part of the data, so the rest is offered again. An interrupted call is
// repeated; a result of zero counts as failure, which keeps the loop from spinning.
bool WriteFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in the folder survive a power cut.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported, since the rename has already taken place and the new content is visible.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path SettingsHostPath(const std::wstring& fileName) {
    try {
        return platform::ResolveDevicePath(platform::WideToUtf8(fileName));
    } catch (const platform::DevicePathError&) {
        // An empty path stands for a name that cannot be resolved; ReadSettingsText takes it as no
        // file, and ReplaceFile refuses it.
        return {};
    }
}

// A wrong sum returns 0 with lines untouched. A malformed line also makes the result 0, but the
// good lines around it are still stored. Text after the last newline is ignored.
int ParseSettingsBytes(std::string_view bytes, SettingsLines& lines) {
    if (bytes.size() <= 2) return 0;
    const std::string_view text = bytes.substr(0, bytes.size() - 2);
    const auto low = static_cast<unsigned char>(bytes[bytes.size() - 2]);
    const auto high = static_cast<unsigned char>(bytes[bytes.size() - 1]);
    // Trailer bytes 0x34 0x12 stand for the sum 0x1234.
    if (Crc16(text.data(), text.size()) != static_cast<std::uint16_t>(low | (high << 8))) return 0;

    int result = 1;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        const std::string_view line = text.substr(start, end - start);
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos || bar == 0) {
            result = 0;
            continue;
        }
        // Searched from the bar on, so an equals sign within the key does not split the line.
        // "12|Volume=5" gives key "12", keyWithDescription "12|Volume" and value "5".
        const std::size_t equals = line.find('=', bar);
        SettingsLine entry;
        if (equals == std::string_view::npos) {
            entry.keyWithDescription = entry.value = std::string(line);
        } else {
            entry.keyWithDescription = std::string(line.substr(0, equals));
            entry.value = std::string(line.substr(equals + 1));
        }
        // When a key occurs twice, the later line wins.
        lines[std::string(line.substr(0, bar))] = std::move(entry);
    }
    return result;
}

int ReadPropertyFile(const std::wstring& fileName, SettingsLines& lines) {
    std::string bytes;
    if (!platform::ReadWholeFile(SettingsHostPath(fileName), bytes)) return 0;
    return ParseSettingsBytes(bytes, lines);
}

// A missing file is a success with empty text, so a first write can start from nothing; false
// means the file exists but could not be read. The trailer is cut off without checking the sum.
bool ReadSettingsText(const fs::path& path, std::string& text) {
    text.clear();
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return true;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return false;
    if (bytes.size() > 2) text = bytes.substr(0, bytes.size() - 2);
    return true;
}

// Swaps the first line that starts with keyWithDescription, or appends the line when none does.
// With "a|x=1" and "b|y=2" in the text, key "b|y" and line "b|y=3" change only the second.
std::string ReplaceSettingsLine(std::string_view oldText, std::string_view keyWithDescription,
                                std::string_view line) {
    std::string text;
    text.reserve(oldText.size() + line.size() + 1);
    bool replaced = false;
    std::size_t start = 0;
    while (start < oldText.size()) {
        std::size_t end = oldText.find('\n', start);
        // A last line without a newline is still taken, and gets one in the result.
        if (end == std::string_view::npos) end = oldText.size();
        const std::string_view old = oldText.substr(start, end - start);
        if (!replaced && old.substr(0, keyWithDescription.size()) == keyWithDescription) {
            text.append(line);
            replaced = true;
        } else {
            text.append(old);
        }
        text.push_back('\n');
        start = end + 1;
    }
    if (!replaced) {
        text.append(line);
        text.push_back('\n');
    }
    return text;
}

namespace {

// The bytes as the file's new content: temporary file, flush, rename.
bool ReplaceFile(const fs::path& path, std::string_view text, const char* trailer,
                 FileReaders readers = FileReaders::Everyone) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temporary = path.string() + ".tmp";
    // A temporary file left by an earlier write keeps its mode through
    // O_TRUNC, so it goes first.
    ::unlink(temporary.c_str());
    const mode_t mode = readers == FileReaders::OwnerOnly ? 0600 : 0644;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The data is flushed before the rename, so that after a power cut the name does not lead to
    // content that never reached the disk.
    bool written = WriteFully(fd, text.data(), text.size()) && (!trailer || WriteFully(fd, trailer, 2)) &&
                   ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when writing has failed.
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(hookLock);
        // A refusing hook leaves the target unchanged and the finished temporary file in place;
        // the next write to this path removes it.
        if (replaceHook && !replaceHook(temporary)) return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

}  // namespace

bool WriteSettingsFile(const fs::path& path, std::string_view text) {
    const std::uint16_t crc = Crc16(text.data(), text.size());
    const char trailer[2] = {static_cast<char>(crc & 0xff), static_cast<char>(crc >> 8)};
    return ReplaceFile(path, text, trailer);
}

bool ReplaceFileBytes(const fs::path& path, std::string_view bytes, FileReaders readers) {
    return ReplaceFile(path, bytes, nullptr, readers);
}

// The bytes include the source's trailer, so no second sum is added.
bool CopySettingsFile(const fs::path& from, const fs::path& to) {
    std::string bytes;
    if (!platform::ReadWholeFile(from, bytes)) return false;
    return ReplaceFile(to, bytes, nullptr);
}

void SetSettingsReplaceHookForTesting(std::function<bool(const fs::path&)> hook) {
    std::lock_guard<std::mutex> lock(hookLock);
    replaceHook = std::move(hook);
}
