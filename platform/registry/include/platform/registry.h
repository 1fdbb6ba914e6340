#pragma once
// The device's registry: keys under a root, holding named values (32-bit
// numbers, texts and bytes). It is kept in one text file under the device root,
// "\System\Registry.reg", one section per key:
//
//   [HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Power\State\Suspend]
//   "Default"=dword:00000003
//   "Name"="text with \"quotes\" and \\"
//   "Data"=hex:00,7f,ff
//
// Key paths and value names match ignoring case. Every change is written
// at once (the whole file is replaced), under a lock that processes share;
// lines the file holds that are not understood are kept as they are.
// Failures return empty or false and set platform::GetLastError().
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

enum class Root { LocalMachine, CurrentUser };

inline constexpr std::uint32_t kErrorInvalidData = 13;

class Key {
public:
    // An existing key (one with a section of its own or below it), or empty
    // with kErrorFileNotFound.
    static std::optional<Key> Open(Root root, std::string_view path);
    // The key, made when missing.
    static std::optional<Key> Create(Root root, std::string_view path);

    // Empty with kErrorFileNotFound when the value is missing, and
    // kErrorInvalidData when it is not of the asked type.
    std::optional<std::uint32_t> QueryDword(std::string_view name) const;
    std::optional<std::string> QueryString(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> QueryBinary(std::string_view name) const;
    bool SetDword(std::string_view name, std::uint32_t value);
    bool SetString(std::string_view name, std::string_view value);
    bool SetBinary(std::string_view name, const std::vector<std::uint8_t>& value);
    // Makes the registry file durable on the storage.
    bool Flush();

    // The full path of the key, starting with the root's name.
    const std::string& Path() const { return path_; }

private:
    explicit Key(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// The file that holds the registry of the current device root.
std::string RegistryFilePath();

}  // namespace platform::registry
