/*
 * Serves each registry call by reading the whole file under a lock, working on it in memory and,
 * for a change, putting a new file in its place. A Key holds nothing but its full path, so it sees
 * what others wrote since it was opened. Queries and Open share the lock; Create and the setters
 * hold it alone from the read to the rename, so two writers cannot undo each other's changes.
 * Sections keep their lines as raw text, and a line is taken apart just when a value is looked
 * for.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/device_root.h"
#include "platform/last_error.h"

namespace fs = std::filesystem;

namespace platform::registry {
namespace {

struct Section {
    std::string key;                 // as written in the header
    std::vector<std::string> lines;  // the lines below it, as they stand
};

// The file's lines: those before the first section, then the sections.
struct RegistryText {
    std::vector<std::string> preamble;
    std::vector<Section> sections;
};

// The sizes are compared first, so the walk cannot run past the end of b. The characters are taken
// as unsigned because std::tolower is undefined for negative values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string RootName(Root root) {
    return root == Root::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// "SYSTEM\\A/B\\" -> "HKEY_LOCAL_MACHINE\SYSTEM\A\B"; empty for a path with
// an empty component in the middle or a bracket.
std::string FullPath(Root root, std::string_view path) {
    std::string full = RootName(root);
    std::string component;
    // Empty components are dropped, so leading, doubled and trailing separators change nothing:
    // "A//B/" ends in "\A\B".
    auto flush = [&] {
        if (component.empty()) return;
        full += "\\" + component;
        component.clear();
    };
    for (char c : path) {
        // A bracket or a line break in a key would spoil its header line when the file is read
        // again.
        if (c == '[' || c == ']' || c == '\n' || c == '\r') return {};
        if (c == '\\' || c == '/')
            flush();
        else
            component.push_back(c);
    }
    flush();
    return full;
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted.push_back('\\');
        // The file is read line by line, so a line break inside a text has to be written as a
        // backslash and "n".
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted.push_back(c);
    }
    return quoted + "\"";
}

// Reads a quoted text at `pos`; advances past it.
std::optional<std::string> Unquote(std::string_view line, std::size_t& pos) {
    // On success `pos` stands just behind the closing quote, so the caller can check what follows:
    // an "=" after a name, the end after a text. A text that is never closed gives nothing.
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string text;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return text;
        }
        if (c == '\\' && pos + 1 < line.size()) {
            const char next = line[++pos];
            text.push_back(next == 'n' ? '\n' : next);
        } else {
            text.push_back(c);
        }
    }
    return std::nullopt;
}

struct ValueLine {
    std::string name;
    std::string data;  // what follows the "="
};

// Gives nothing for remarks and other lines that are not values. The data is not checked here;
// that is left to the query for the asked type.
std::optional<ValueLine> ParseValueLine(std::string_view line) {
    std::size_t pos = 0;
    ValueLine value;
    // "@" stands for the value with the empty name, so value.name stays empty.
    if (!line.empty() && line[0] == '@') {
        pos = 1;
    } else {
        auto name = Unquote(line, pos);
        if (!name) return std::nullopt;
        value.name = *name;
    }
    if (pos >= line.size() || line[pos] != '=') return std::nullopt;
    value.data = std::string(line.substr(pos + 1));
    return value;
}

std::string ValueLineText(std::string_view name, const std::string& data) {
    return (name.empty() ? std::string("@") : Quote(name)) + "=" + data;
}

RegistryText Parse(std::istream& in) {
    RegistryText text;
    for (std::string line; std::getline(in, line);) {
        // Files with CR LF line ends are read too; they are written back with LF alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            text.sections.push_back({line.substr(1, line.size() - 2), {}});
        } else if (text.sections.empty()) {
            text.preamble.push_back(line);
        } else {
            text.sections.back().lines.push_back(line);
        }
    }
    // Blank lines that only separate sections come back on writing.
    for (auto& section : text.sections)
        while (!section.lines.empty() && section.lines.back().empty()) section.lines.pop_back();
    return text;
}

std::string Format(const RegistryText& text) {
    std::string out;
    for (const auto& line : text.preamble) out += line + "\n";
    for (const auto& section : text.sections) {
        // Puts one blank line before a section unless one is already there, so repeated saving
        // does not add more. A preamble of a single blank line is just "\n", which the test for
        // two line ends would miss.
        if (!out.empty() && out != "\n" && !out.ends_with("\n\n")) out += "\n";
        out += "[" + section.key + "]\n";
        for (const auto& line : section.lines) out += line + "\n";
    }
    return out;
}

// The pointer leads into the vector and is good only until a section is added.
Section* FindSection(RegistryText& text, std::string_view key) {
    for (auto& section : text.sections)
        if (EqualsIgnoringCase(section.key, key)) return &section;
    return nullptr;
}

bool KeyExists(const RegistryText& text, std::string_view key) {
    // The closing backslash keeps siblings apart: "SYSTEM\A" exists through "SYSTEM\A\B", but not
    // through "SYSTEM\AB".
    const std::string below = std::string(key) + "\\";
    return std::any_of(text.sections.begin(), text.sections.end(), [&](const Section& section) {
        return EqualsIgnoringCase(section.key, key) || StartsWithIgnoringCase(section.key, below);
    });
}

// The registry file under its lock, read once and written back on request.
class RegistryFile {
public:
    // Each failure leaves lockFd_ at -1 and the last error set, so callers must ask Ready() before
    // they use the text.
    explicit RegistryFile(bool forWriting) {
        try {
            path_ = ResolveDevicePath("\\System\\Registry.reg");
        } catch (const std::exception&) {
            SetLastError(kErrorPathNotFound);
            return;
        }
        std::error_code ec;
        fs::create_directories(path_.parent_path(), ec);
        // The lock is a file of its own because Save puts a new file in the registry's place; a
        // lock on the registry file would stay with the replaced one. Each RegistryFile opens it
        // anew, so flock also holds threads of one process apart.
        lockFd_ = ::open((path_.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd_ < 0) {
            SetLastErrorFromErrno();
            return;
        }
        while (::flock(lockFd_, forWriting ? LOCK_EX : LOCK_SH) != 0) {
            // A signal can interrupt the wait; that is no failure, and the lock is asked for
            // again.
            if (errno != EINTR) {
                // Done before the close, which could change errno.
                SetLastErrorFromErrno();
                ::close(lockFd_);
                lockFd_ = -1;
                return;
            }
        }
        // When there is no file yet, the stream yields no lines and the registry starts out empty.
        std::ifstream in(path_);
        text_ = Parse(in);
    }
    ~RegistryFile() {
        // Closing the descriptor gives up the lock, so the lock lasts as long as the object.
        if (lockFd_ >= 0) ::close(lockFd_);
    }
    // A copy would close the same descriptor a second time.
    RegistryFile(const RegistryFile&) = delete;
    RegistryFile& operator=(const RegistryFile&) = delete;

    bool Ready() const { return lockFd_ >= 0; }
    RegistryText& Text() { return text_; }

    // Replaces the file as a whole, so a reader never sees half of it.
    bool Save() {
        // The new file lies in the same folder, since a rename replaces a file in one step only
        // within a file system. One fixed name is enough, as Save is called under the exclusive
        // lock.
        const fs::path temporary = path_.string() + ".new";
        {
            std::ofstream out(temporary, std::ios::trunc);
            out << Format(text_);
            // Buffered output may fail only when it is flushed, so the stream is checked after
            // that. The block then closes the file before the rename.
            out.flush();
            if (!out) {
                SetLastError(kErrorWriteFault);
                return false;
            }
        }
        if (::rename(temporary.c_str(), path_.c_str()) != 0) {
            SetLastErrorFromErrno();
            return false;
        }
        return true;
    }

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
    int lockFd_ = -1;
    RegistryText text_;
};

// The raw text behind the "=" of the first value of that name. A missing section and a missing
// value give the same error.
std::optional<std::string> QueryData(const std::string& key, std::string_view name) {
    RegistryFile file(false);
    if (!file.Ready()) return std::nullopt;
    if (Section* section = FindSection(file.Text(), key)) {
        for (const auto& line : section->lines) {
            auto value = ParseValueLine(line);
            if (value && EqualsIgnoringCase(value->name, name)) return value->data;
        }
    }
    SetLastError(kErrorFileNotFound);
    return std::nullopt;
}

bool SetData(const std::string& key, std::string_view name, const std::string& data) {
    RegistryFile file(true);
    if (!file.Ready()) return false;
    Section* section = FindSection(file.Text(), key);
    // The section may be missing although the key could be opened: a parent key can exist through
    // its subkeys alone.
    if (!section) {
        file.Text().sections.push_back({key, {}});
        section = &file.Text().sections.back();
    }
    bool replaced = false;
    for (auto& line : section->lines) {
        auto value = ParseValueLine(line);
        if (value && EqualsIgnoringCase(value->name, name)) {
            // The name keeps the spelling it was first written with.
            line = ValueLineText(value->name, data);
            replaced = true;
            // Stops at the first match, which is also the one QueryData finds.
            break;
        }
    }
    if (!replaced) section->lines.push_back(ValueLineText(name, data));
    return file.Save();
}

}  // namespace

std::string RegistryFilePath() {
    try {
        return ResolveDevicePath("\\System\\Registry.reg").string();
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<Key> Key::Open(Root root, std::string_view path) {
    const std::string full = FullPath(root, path);
    if (full.empty()) {
        SetLastError(kErrorInvalidParameter);
        return std::nullopt;
    }
    RegistryFile file(false);
    if (!file.Ready()) return std::nullopt;
    if (!KeyExists(file.Text(), full)) {
        SetLastError(kErrorFileNotFound);
        return std::nullopt;
    }
    return Key(full);
}

std::optional<Key> Key::Create(Root root, std::string_view path) {
    const std::string full = FullPath(root, path);
    if (full.empty()) {
        SetLastError(kErrorInvalidParameter);
        return std::nullopt;
    }
    RegistryFile file(true);
    if (!file.Ready()) return std::nullopt;
    // Looking and adding happen under one exclusive lock, so two creators at once make one
    // section. An existing key causes no write.
    if (KeyExists(file.Text(), full)) return Key(full);
    file.Text().sections.push_back({full, {}});
    if (!file.Save()) return std::nullopt;
    return Key(full);
}

std::optional<std::uint32_t> Key::QueryDword(std::string_view name) const {
    auto data = QueryData(path_, name);
    if (!data) return std::nullopt;
    const std::string_view text(*data);
    // "dword:" and exactly eight digits make 14 characters; with that length the number always
    // fits 32 bits.
    if (StartsWithIgnoringCase(text, "dword:") && text.size() == 14 &&
        std::all_of(text.begin() + 6, text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return static_cast<std::uint32_t>(std::stoul(std::string(text.substr(6)), nullptr, 16));
    SetLastError(kErrorInvalidData);
    return std::nullopt;
}

std::optional<std::string> Key::QueryString(std::string_view name) const {
    auto data = QueryData(path_, name);
    if (!data) return std::nullopt;
    std::size_t pos = 0;
    auto text = Unquote(*data, pos);
    // Text behind the closing quote makes the value invalid.
    if (!text || pos != data->size()) {
        SetLastError(kErrorInvalidData);
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Key::QueryBinary(std::string_view name) const {
    auto data = QueryData(path_, name);
    if (!data) return std::nullopt;
    const std::string_view text(*data);
    std::vector<std::uint8_t> bytes;
    // "hex:" then two hexadecimal digits a byte, separated by commas.
    bool good = StartsWithIgnoringCase(text, "hex:");
    // Each step takes two digits and the comma: in "hex:00,7f" i is 4, then 7, where the text ends
    // after the digits. "hex:" alone gives no bytes.
    for (std::size_t i = 4; good && i < text.size(); i += 3) {
        good = i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])) &&
               std::isxdigit(static_cast<unsigned char>(text[i + 1])) && (i + 2 == text.size() || text[i + 2] == ',');
        if (good) bytes.push_back(static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    // The loop accepts "hex:00," because its comma is in the right place, so a comma at the end is
    // refused here.
    if (!good || text.back() == ',') {
        SetLastError(kErrorInvalidData);
        return std::nullopt;
    }
    return bytes;
}

bool Key::SetBinary(std::string_view name, const std::vector<std::uint8_t>& value) {
    std::string data = "hex:";
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Room for the comma, two digits and the closing null.
        char byte[4];
        std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x", value[i]);
        data += byte;
    }
    return SetData(path_, name, data);
}

bool Key::SetDword(std::string_view name, std::uint32_t value) {
    char data[16];
    std::snprintf(data, sizeof data, "dword:%08x", value);
    return SetData(path_, name, data);
}

bool Key::SetString(std::string_view name, std::string_view value) { return SetData(path_, name, Quote(value)); }

bool Key::Flush() {
    // The shared lock keeps writers from replacing the file between the open and the fsync.
    RegistryFile file(false);
    if (!file.Ready()) return false;
    const int fd = ::open(file.Path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;  // nothing written yet: nothing to keep
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace platform::registry
