/*
 * Turns each call into a registry operation under HKEY_LOCAL_MACHINE: the main key and the
 * caller's key are joined into one UTF-8 path, the key is opened or created for that call, and the
 * result comes back as a CString, int or BOOL. Reads only open keys and fall back to the caller's
 * default; writes create the key first.
 */
#include "hivekeeper/cregistry_manager.h"

#include "platform/registry.h"

namespace {

using platform::registry::Key;
using platform::registry::Root;

std::string Utf8(const CString& text) { return app::ToUtf8(text.Str()); }

}  // namespace

CRegistryManager::CRegistryManager(const CString& mainKey) : mainKey_(mainKey) {}

std::string CRegistryManager::FullKey(const CString& key) const {
    const std::string main = Utf8(mainKey_);
    const std::string below = Utf8(key);
    if (below.empty()) return main;
    // The separator goes in only between two non-empty parts: "Software\QNT" and "QPX" give
    // "Software\QNT\QPX".
    return main.empty() ? below : main + "\\" + below;
}

CString CRegistryManager::GetRegistryString(const CString& key, const CString& name, const CString& defaultValue) const {
    const auto opened = Key::Open(Root::LocalMachine, FullKey(key));
    const auto value = opened ? opened->QueryString(Utf8(name)) : std::nullopt;
    return value ? app::FromUtf8(*value) : defaultValue;
}

BOOL CRegistryManager::SetRegistryString(const CString& key, const CString& name, const CString& value) {
    auto created = Key::Create(Root::LocalMachine, FullKey(key));
    return created && created->SetString(Utf8(name), Utf8(value)) ? TRUE : FALSE;
}

int CRegistryManager::GetRegistryInt(const CString& key, const CString& name, int defaultValue) const {
    const auto opened = Key::Open(Root::LocalMachine, FullKey(key));
    const auto value = opened ? opened->QueryDword(Utf8(name)) : std::nullopt;
    // A DWORD above 0x7FFFFFFF comes back negative: 0xFFFFFFFF reads as -1.
    return value ? static_cast<int>(*value) : defaultValue;
}

BOOL CRegistryManager::SetRegistryBytes(const CString& key, const CString& name, const BYTE* bytes, int count) {
    // Checked before Create, so a refused call makes no key; null with count 0 passes and stores
    // an empty value.
    if (count < 0 || (count > 0 && !bytes)) return FALSE;
    auto created = Key::Create(Root::LocalMachine, FullKey(key));
    return created && created->SetBinary(Utf8(name), std::vector<std::uint8_t>(bytes, bytes + count)) ? TRUE : FALSE;
}

BOOL CRegistryManager::SaveRegistry() {
    auto main = Key::Create(Root::LocalMachine, FullKey(CString()));
    return main && main->Flush() ? TRUE : FALSE;
}
