#pragma once
// Values under one main key of the device registry (HKEY_LOCAL_MACHINE):
// each call names a key below the main key ("" for the main key itself)
// and a value name. Every change is in the registry file at once;
// SaveRegistry makes it durable.
//
//   CRegistryManager registry("Software\\QNT");
//   registry.SetMainKey("Software\\QNT\\SysSetup");
//   int kind = registry.GetRegistryInt("OnLineSetup", "ConnectionType", 0);
#include <vector>

#include "app/cstring.h"
#include "app/win_types.h"

class CRegistryManager {
public:
    explicit CRegistryManager(const CString& mainKey = CString("Software\\QNT"));

    void SetMainKey(const CString& mainKey) { mainKey_ = mainKey; }
    const CString& GetMainKey() const { return mainKey_; }

    CString GetRegistryString(const CString& key, const CString& name, const CString& defaultValue) const;
    BOOL SetRegistryString(const CString& key, const CString& name, const CString& value);
    int GetRegistryInt(const CString& key, const CString& name, int defaultValue) const;
    // The first `count` bytes.
    BOOL SetRegistryBytes(const CString& key, const CString& name, const BYTE* bytes, int count);
    BOOL SaveRegistry();

private:
    std::string FullKey(const CString& key) const;

    CString mainKey_;
};
