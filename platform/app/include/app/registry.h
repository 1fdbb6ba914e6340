#pragma once
// The registry calls of the user-interface code over the device's registry
// (platform/registry): keys under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER,
// string (REG_SZ, UTF-16 in the buffers), DWORD and binary values. Each call
// returns ERROR_SUCCESS or the error code (ERROR_FILE_NOT_FOUND for a missing
// key or value, ERROR_MORE_DATA for a buffer too small, ERROR_INVALID_HANDLE
// for a key that is not open).
#include "app/last_error.h"
#include "app/win_types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t(0x80000001));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t(0x80000002));

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;

// Access rights, options, classes and security are accepted and not used.
LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD reserved, LPTSTR keyClass, DWORD options, REGSAM access,
                    void* security, PHKEY result, LPDWORD disposition);
// REG_SZ data is UTF-16 with or without its terminator; REG_DWORD is 4 bytes.
LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// `size` holds the buffer's size in bytes and gets the value's (a string's
// with its terminator). Without a buffer only the type and size are given.
LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegFlushKey(HKEY key);
LONG RegCloseKey(HKEY key);
