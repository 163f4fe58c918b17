// The registry store: hierarchical keys with typed values, kept in one SQLite
// database file per root and shared safely by every process of the user.
//
// Locations: HKEY_CURRENT_USER in $XDG_CONFIG_HOME/zeran/registry/HKCU.db
// (~/.config when unset); HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT in
// /var/lib/zeran/registry (HKLM.db, HKCR.db). When ZERAN_REGISTRY_DIR is set,
// all three files live in that folder instead; it is read at every open.
//
// Key and value names compare without case (Unicode simple case mapping) and
// keep the case they were created with. Key paths are backslash-separated.
// Texts (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are stored as UTF-16; the "A"
// functions pass them as Latin-1 bytes (units above 255 read as "?"), the "W"
// functions as arrays of wchar_t each holding one UTF-16 unit, so byte counts
// of wide texts are units * sizeof(wchar_t). Every function may be called from
// any thread; each change is one atomic transaction visible to all processes.
#pragma once

#include <cstdint>

#include "win/types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

// Result codes.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_OUTOFMEMORY = 14;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_BADDB = 1009;
constexpr LONG ERROR_KEY_DELETED = 1018;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Access rights. Rights that change a key need a writable store file.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM REG_DELETE = 0x00010000;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key below `key` (null or empty subKey: the key itself).
// ERROR_FILE_NOT_FOUND when a component is missing, ERROR_ACCESS_DENIED when
// writing rights are asked of a read-only store.
LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM sam, PHKEY result);
LSTATUS RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD options, REGSAM sam, PHKEY result);

// Opens the key, creating every missing component in one transaction.
// `keyClass` and `security` are accepted and ignored; disposition may be null.
LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                        REGSAM sam, const void* security, PHKEY result, DWORD* disposition);
LSTATUS RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD reserved, wchar_t* keyClass, DWORD options,
                        REGSAM sam, const void* security, PHKEY result, DWORD* disposition);

// Frees an opened key; the predefined roots need no closing.
LSTATUS RegCloseKey(HKEY key);

// Deletes a key without subkeys together with its values; ERROR_ACCESS_DENIED
// when it has subkeys, ERROR_FILE_NOT_FOUND when it is missing. The view bits
// of `sam` are accepted and ignored (there is one view).
LSTATUS RegDeleteKeyExA(HKEY key, const char* subKey, REGSAM sam, DWORD reserved);
LSTATUS RegDeleteKeyExW(HKEY key, const wchar_t* subKey, REGSAM sam, DWORD reserved);

// Reads a value (null or empty name: the default value). With null data only
// the type and the size are returned; a buffer smaller than the value gives
// ERROR_MORE_DATA with the size needed in *cbData.
LSTATUS RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* cbData);
LSTATUS RegQueryValueExW(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* cbData);

// Reads a value of a subkey (null or empty: the key itself) in one step, as
// RegOpenKeyEx plus RegQueryValueEx would; `flags` restricts the types
// accepted (RRF_RT_*), else ERROR_UNSUPPORTED_TYPE. Buffer rules as above.
constexpr DWORD RRF_RT_REG_SZ = 0x02;
constexpr DWORD RRF_RT_REG_EXPAND_SZ = 0x04;
constexpr DWORD RRF_RT_REG_BINARY = 0x08;
constexpr DWORD RRF_RT_REG_DWORD = 0x10;
constexpr DWORD RRF_RT_REG_MULTI_SZ = 0x20;
constexpr DWORD RRF_RT_REG_QWORD = 0x40;
constexpr DWORD RRF_RT_ANY = 0xFFFF;
constexpr DWORD RRF_NOEXPAND = 0x10000000;
constexpr LONG ERROR_UNSUPPORTED_TYPE = 1630;
LSTATUS RegGetValueA(HKEY key, const char* subKey, const char* name, DWORD flags, DWORD* type, void* data,
                     DWORD* cbData);
LSTATUS RegGetValueW(HKEY key, const wchar_t* subKey, const wchar_t* name, DWORD flags, DWORD* type, void* data,
                     DWORD* cbData);

// Creates or replaces a value; the key must be open with KEY_SET_VALUE.
LSTATUS RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD cbData);
LSTATUS RegSetValueExW(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD cbData);

// Deletes a value; ERROR_FILE_NOT_FOUND when it is missing.
LSTATUS RegDeleteValueA(HKEY key, const char* name);
LSTATUS RegDeleteValueW(HKEY key, const wchar_t* name);

// The name of the index-th subkey in case-insensitive name order; *cchName is
// the buffer size in characters on entry and the name's length on success.
// ERROR_NO_MORE_ITEMS past the end. `keyClass`, `cchClass`, `lastWrite` may be null.
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* cchName, DWORD* reserved, char* keyClass,
                      DWORD* cchClass, void* lastWrite);
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, DWORD* cchName, DWORD* reserved, wchar_t* keyClass,
                      DWORD* cchClass, void* lastWrite);

// The index-th value in the order values were first created; sizes as above.
LSTATUS RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* cchName, DWORD* reserved, DWORD* type,
                      BYTE* data, DWORD* cbData);
LSTATUS RegEnumValueW(HKEY key, DWORD index, wchar_t* name, DWORD* cchName, DWORD* reserved, DWORD* type,
                      BYTE* data, DWORD* cbData);
