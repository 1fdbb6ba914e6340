// The registry calls over platform/registry, with a table of open keys.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/cstring.h"
#include "app/registry.h"
#include "id_table.h"
#include "platform/registry.h"

namespace {

using platform::registry::Key;
using platform::registry::Root;

// A handle stands for a place, not for an opened Key: calls that read, write or flush open the Key
// again from root and path, so they can fail if it has gone since.
struct OpenKey {
    Root root;
    std::string path;  // below the root, components joined by '\'
};

app::detail::IdTable<OpenKey>& Keys() {
    static auto* table = new app::detail::IdTable<OpenKey>;  // never destroyed, like every handle table
    return *table;
}

// The open key or root that a handle names.
std::optional<OpenKey> Lookup(HKEY key) {
    // The two roots have no entry in the table; an empty path stands for the root itself.
    if (key == HKEY_LOCAL_MACHINE) return OpenKey{Root::LocalMachine, {}};
    if (key == HKEY_CURRENT_USER) return OpenKey{Root::CurrentUser, {}};
    return Keys().Find(reinterpret_cast<std::uintptr_t>(key));
}

HKEY AddKey(OpenKey key) { return reinterpret_cast<HKEY>(Keys().Add(std::move(key))); }

// "Software" and "App" give "Software\App". If either side is empty the other stands alone,
// without a stray backslash.
std::string Joined(const OpenKey& parent, LPCTSTR subKey) {
    std::string sub = subKey ? app::ToUtf8(subKey) : std::string();
    if (parent.path.empty()) return sub;
    return sub.empty() ? parent.path : parent.path + "\\" + sub;
}

// A null name and an empty one mean the same value.
std::string Name(LPCTSTR valueName) { return valueName ? app::ToUtf8(valueName) : std::string(); }

// Used after a failed call, so that a failure which left no error code is not returned as
// ERROR_SUCCESS.
LONG LastErrorOr(LONG fallback) {
    DWORD code = GetLastError();
    return code == ERROR_SUCCESS ? fallback : LONG(code);
}

// Copies the value into the caller's buffer under the size rules above.
LONG CopyValue(const std::vector<BYTE>& bytes, DWORD type, LPDWORD typeOut, LPBYTE data, LPDWORD size) {
    if (typeOut) *typeOut = type;
    // Without a size the caller can ask only for the type; a buffer of unknown size is refused.
    if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    // Read before it is overwritten with the size needed, which is reported even on failure so the
    // caller can retry. A 12-byte value with room for 8 sets 12, copies nothing and returns
    // ERROR_MORE_DATA.
    DWORD available = *size;
    *size = DWORD(bytes.size());
    if (!data) return ERROR_SUCCESS;
    if (available < bytes.size()) return ERROR_MORE_DATA;
    std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM, PHKEY result) {
    std::optional<OpenKey> parent = Lookup(key);
    if (!parent || !result) return ERROR_INVALID_HANDLE;
    OpenKey opened{parent->root, Joined(*parent, subKey)};
    // Opened only to prove that the key exists; the handle keeps the path.
    if (!Key::Open(opened.root, opened.path)) return LastErrorOr(ERROR_FILE_NOT_FOUND);
    *result = AddKey(std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, void*, PHKEY result, LPDWORD disposition) {
    std::optional<OpenKey> parent = Lookup(key);
    if (!parent || !result) return ERROR_INVALID_HANDLE;
    OpenKey opened{parent->root, Joined(*parent, subKey)};
    // Looked up before anything is created, as afterwards the two dispositions could not be told
    // apart.
    bool existed = Key::Open(opened.root, opened.path).has_value();
    if (!existed && !Key::Create(opened.root, opened.path)) return LastErrorOr(ERROR_ACCESS_DENIED);
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = AddKey(std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    std::optional<OpenKey> open = Lookup(key);
    if (!open) return ERROR_INVALID_HANDLE;
    // Null data is accepted only with size 0, so the copies below have bytes to read.
    if (!data && size > 0) return ERROR_INVALID_PARAMETER;
    std::optional<Key> target = Key::Open(open->root, open->path);
    if (!target) return LastErrorOr(ERROR_FILE_NOT_FOUND);
    bool written = false;
    if (type == REG_SZ) {
        // The size is in bytes, two to a character, and an odd last byte is dropped. Six bytes
        // holding "AB" and its terminator give three characters, cut to two below.
        std::u16string text(size / 2, u'\0');
        if (size >= 2) std::memcpy(text.data(), data, text.size() * 2);
        // Text passed without a terminator is kept whole, since c_str() supplies one.
        text.resize(std::u16string_view(text.c_str()).size());  // up to the terminator
        written = target->SetString(Name(valueName), app::ToUtf8(text));
    } else if (type == REG_DWORD) {
        if (size != sizeof(DWORD)) return ERROR_INVALID_PARAMETER;
        DWORD value;
        std::memcpy(&value, data, sizeof value);
        written = target->SetDword(Name(valueName), value);
    } else if (type == REG_BINARY) {
        written = target->SetBinary(Name(valueName), std::vector<std::uint8_t>(data, data + size));
    } else {
        // Other types are refused rather than stored under a type they do not have.
        return ERROR_INVALID_PARAMETER;
    }
    return written ? ERROR_SUCCESS : LastErrorOr(ERROR_ACCESS_DENIED);
}

LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    std::optional<OpenKey> open = Lookup(key);
    if (!open) return ERROR_INVALID_HANDLE;
    std::optional<Key> source = Key::Open(open->root, open->path);
    if (!source) return LastErrorOr(ERROR_FILE_NOT_FOUND);
    const std::string name = Name(valueName);
    // The stored type is the one whose query does not answer "invalid data".
    if (std::optional<std::uint32_t> value = source->QueryDword(name)) {
        std::vector<BYTE> bytes(sizeof(DWORD));
        std::memcpy(bytes.data(), &*value, sizeof(DWORD));
        return CopyValue(bytes, REG_DWORD, type, data, size);
    }
    // Invalid data means the value is there with another type, so the search goes on; other errors
    // are reported as not found.
    if (GetLastError() != platform::registry::kErrorInvalidData) return ERROR_FILE_NOT_FOUND;
    if (std::optional<std::string> text = source->QueryString(name)) {
        std::u16string wide = app::Utf8ToUtf16(*text);
        // One more character for the terminator, which the reported size includes: "AB" takes 6
        // bytes.
        std::vector<BYTE> bytes((wide.size() + 1) * 2);
        std::memcpy(bytes.data(), wide.c_str(), bytes.size());
        return CopyValue(bytes, REG_SZ, type, data, size);
    }
    // Tried last, once the value has turned out to be neither a number nor a string.
    if (std::optional<std::vector<std::uint8_t>> binary = source->QueryBinary(name)) {
        return CopyValue(std::vector<BYTE>(binary->begin(), binary->end()), REG_BINARY, type, data, size);
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegFlushKey(HKEY key) {
    std::optional<OpenKey> open = Lookup(key);
    if (!open) return ERROR_INVALID_HANDLE;
    // The registry is one file: flushing any key of it keeps all. A root
    // without keys has nothing to keep.
    std::optional<Key> any = Key::Open(open->root, open->path);
    if (!any) return ERROR_SUCCESS;
    return any->Flush() ? ERROR_SUCCESS : LastErrorOr(ERROR_ACCESS_DENIED);
}

LONG RegCloseKey(HKEY key) {
    // The roots were never added to the table, so closing one changes nothing and it stays usable.
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    // Frees only the table entry; the key and its values stay in the registry.
    return Keys().Remove(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
