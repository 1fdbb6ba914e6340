/*
 * Gives the application access to the device around it: paths, language modules, the registry, the
 * sleep time-out, device facts and the Caps Lock state. Registry reads open their key through
 * OpenKey and fall back to the caller's default when the key or value is missing. Device facts are
 * looked up in an ini file with a fallback for each, and nothing is cached between calls.
 */
#include "hostlayer/host_core.h"

#include "app/file_calls.h"
#include "app/messages.h"
#include "app/module_chain.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/cini_file.h"
#include "platform/device_root.h"
#include "platform/registry.h"
#include "platform/sleep_watch.h"

namespace {

constexpr char kFacts[] = "\\Store\\Hostlayer.ini";
constexpr char kFactsSection[] = "HostCore";
// Where the power manager keeps the time-out.
constexpr char kPowerKey[] = "System\\CurrentControlSet\\Control\\Power\\Timeouts";
constexpr char kSleepValue[] = "ACSuspendTimeout";
constexpr int kDefaultSleepSeconds = 1800;

std::string Utf8(const CString& text) { return app::ToUtf8(text.Str()); }

std::optional<platform::registry::Key> OpenKey(HKEY root, const CString& key) {
    // Other roots give no key, so reads under them return the default and report the value as not
    // found.
    if (root != HKEY_LOCAL_MACHINE && root != HKEY_CURRENT_USER) return std::nullopt;
    return platform::registry::Key::Open(
        root == HKEY_LOCAL_MACHINE ? platform::registry::Root::LocalMachine : platform::registry::Root::CurrentUser,
        Utf8(key));
}

CString Fact(const char* key, const char* fallback) {
    // Braces are needed: with parentheses this would declare a function instead of an object.
    CIniFile facts{CString(kFacts)};
    facts.CurrentSection(CString(kFactsSection));
    CString value;
    return facts.GetStringValue(CString(key), value) ? value : CString(fallback);
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

CString HostCore::SystemPathName(const CString& path) {
    std::filesystem::path host;
    try {
        host = platform::ResolveDevicePath(Utf8(path));
    } catch (const std::exception&) {
        return CString();
    }
    const auto relative = host.lexically_relative(platform::DeviceRoot());
    std::string device;
    for (const auto& part : relative) {
        // The device root relative to itself is ".", which leaves device empty and comes out as
        // "\". A file a.ini in the folder Store under the root becomes "\Store\a.ini".
        if (part == ".") continue;
        device += "\\" + part.string();
    }
    return app::FromUtf8(device.empty() ? "\\" : device);
}

CString HostCore::GetProgramDir() { return app::FromUtf8(app::ProgramFolder()); }

BOOL HostCore::FileExists(const CString& path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL HostCore::DirExists(const CString& path) {
    const DWORD attributes = GetFileAttributes(path);
    // The test for the invalid value has to be there: it has all bits set, so a missing path would
    // otherwise pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString HostCore::StripTrailingDirSep(const CString& path) {
    // One character is kept, so "\" stays the root while "\Store\\" becomes "\Store".
    std::u16string text = path.Str();
    while (text.size() > 1 && IsSeparator(text.back())) text.pop_back();
    return CString(text);
}

BOOL HostCore::LoadLanguageDll(const CString& prefix, const CString& moduleFile, HINSTANCE& handle) {
    // On entry handle must be null or a loaded module. The old module is released before the new
    // one is tried, so after a failure the caller holds null and must not use resources of the old
    // one.
    if (handle) FreeLibrary(handle);
    handle = nullptr;
    const std::u16string p = prefix.Str();
    // The prefix is joined directly to the file name ("de" and "Lang.dll" load "deLang.dll"), so
    // one with a separator or ".." would lead into another folder.
    if (p.find(u'\\') != std::u16string::npos || p.find(u'/') != std::u16string::npos ||
        p.find(u"..") != std::u16string::npos)
        return FALSE;
    handle = LoadLibrary(CString(p + moduleFile.Str()));
    return handle ? TRUE : FALSE;
}

CString HostCore::GetRegistryStringOrDefault(HKEY root, const CString& key, const CString& name,
                                             const CString& defaultValue, bool* found) {
    const auto opened = OpenKey(root, key);
    const auto value = opened ? opened->QueryString(Utf8(name)) : std::nullopt;
    // Lets a caller tell a stored value that equals the default from a missing one; found may be
    // null.
    if (found) *found = value.has_value();
    return value ? app::FromUtf8(*value) : defaultValue;
}

int HostCore::GetRegistryIntOrDefault(HKEY root, const CString& key, const CString& name, int defaultValue,
                                      bool* found) {
    const auto opened = OpenKey(root, key);
    const auto value = opened ? opened->QueryDword(Utf8(name)) : std::nullopt;
    if (found) *found = value.has_value();
    // The registry holds an unsigned number, so a value above INT_MAX comes back negative.
    return value ? static_cast<int>(*value) : defaultValue;
}

BOOL HostCore::SetSleepTimeout(int seconds) {
    auto key = platform::registry::Key::Create(platform::registry::Root::LocalMachine, kPowerKey);
    const bool set = key && key->SetDword(kSleepValue, static_cast<std::uint32_t>(seconds));
    // The printer counts the new time-out from now.
    platform::power::SleepTimeoutChanged();
    return set ? TRUE : FALSE;
}

int HostCore::GetSleepTimeout() {
    return GetRegistryIntOrDefault(HKEY_LOCAL_MACHINE, CString(kPowerKey), CString(kSleepValue), kDefaultSleepSeconds);
}

BOOL HostCore::FontsAreThick() { return Fact("FontsAreThick", "0") == CString("1"); }
BOOL HostCore::IMEIsSupported() { return Fact("IMESupported", "0") == CString("1"); }
CString HostCore::USBPortName() { return Fact("USBPortName", "UPF1:"); }

bool HostCore::SetCapsLock(bool on) {
    // The low bit of the key state is the toggle; the high bit would say whether the key is down.
    const bool was = (GetKeyState(VK_CAPITAL) & 1) != 0;
    // A press and release flips the state whichever it is, so it is sent only when a change is
    // wanted. The former state is returned for the caller to restore later.
    if (was != on) {
        keybd_event(static_cast<BYTE>(VK_CAPITAL), 0, 0, 0);
        keybd_event(static_cast<BYTE>(VK_CAPITAL), 0, KEYEVENTF_KEYUP, 0);
    }
    return was;
}
