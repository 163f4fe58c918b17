// Registry access: test, create and delete keys; test, read, write and delete
// values; list subkeys; find a shell folder.
//
// Every function opens the key it needs, does one thing and closes it again;
// none throws and failures show only in the result. `root` is a predefined
// root (HKEY_CURRENT_USER, ...) or an opened key; `key` a backslash-separated
// path below it; an empty value name is the default value. The last argument
// is OR-ed into the rights the key is opened with (0, or KEY_WOW64_64KEY).
// Narrow forms take Latin-1 text, wide forms UTF-16 units.
#pragma once

#include <string>
#include <vector>

#include "registry/registry.h"
#include "win/types.h"

// True when the key can be opened for reading.
bool oRegKeyExists(HKEY root, const char* key, DWORD extra = 0);
bool oRegKeyExists(HKEY root, const wchar_t* key, DWORD extra = 0);

// Creates the key and its missing parents; true when it exists afterwards.
bool oCreateRegKey(HKEY root, const char* key, DWORD extra = 0);
bool oCreateRegKey(HKEY root, const wchar_t* key, DWORD extra = 0);

// Deletes a key that has no subkeys. True when it was deleted or did not
// exist; false when it has subkeys, cannot be inspected or the deletion fails.
bool oDelRegKey(HKEY root, const char* key, DWORD extra = 0);
bool oDelRegKey(HKEY root, const wchar_t* key, DWORD extra = 0);

// True when the key opens with full access and the value exists: a value in a
// key the caller may only read counts as missing.
bool oRegValueExists(HKEY root, const char* key, const char* value, DWORD extra = 0);
bool oRegValueExists(HKEY root, const wchar_t* key, const wchar_t* value, DWORD extra = 0);

// True when the value is gone afterwards (also when key or value was missing).
bool oDelRegValue(HKEY root, const char* key, const char* value, DWORD extra = 0);
bool oDelRegValue(HKEY root, const wchar_t* key, const wchar_t* value, DWORD extra = 0);

// The default value as text; false only when the key cannot be opened. A
// missing or non-text default value gives true with an empty text.
bool oGetRegDefaultValue(HKEY root, const char* key, std::string& text, DWORD extra = 0);
bool oGetRegDefaultValue(HKEY root, const wchar_t* key, std::wstring& text, DWORD extra = 0);

// A REG_SZ or REG_EXPAND_SZ value (not expanded), whole, up to its first null;
// `text` is unchanged on false.
bool oGetRegValue(HKEY root, const char* key, const char* value, std::string& text, DWORD extra = 0);
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, std::wstring& text, DWORD extra = 0);
// Any value's bytes; `size` is the buffer size in and the stored size out.
// False when the buffer is too small.
bool oGetRegValue(HKEY root, const char* key, const char* value, BYTE* data, DWORD& size, DWORD extra = 0);
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, BYTE* data, DWORD& size, DWORD extra = 0);
// A REG_DWORD, or a REG_BINARY of one to four bytes filling the number from its
// low-order byte (the other bytes keep their content).
bool oGetRegValue(HKEY root, const char* key, const char* value, DWORD& number, DWORD extra = 0);
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, DWORD& number, DWORD extra = 0);
// A text of the digits 0-9 only (no sign, no point); untouched on false.
bool oGetRegValue(HKEY root, const char* key, const char* value, double& number, DWORD extra = 0);
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, double& number, DWORD extra = 0);
// A number read as above, non-zero being true; untouched on false.
bool oGetRegValue(HKEY root, const char* key, const char* value, bool& flag, DWORD extra = 0);
bool oGetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, bool& flag, DWORD extra = 0);

// Appends the names of the subkeys (case-insensitive name order); false when
// the key cannot be opened.
bool oRegEnumKeys(HKEY root, const char* key, std::vector<std::string>& names, DWORD extra = 0);
bool oRegEnumKeys(HKEY root, const wchar_t* key, std::vector<std::wstring>& names, DWORD extra = 0);

// Writers open an existing key and never create it.
// A text as REG_SZ with its terminating null counted.
bool oSetRegValue(HKEY root, const char* key, const char* value, const std::string& text, DWORD extra = 0);
bool oSetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, const std::wstring& text, DWORD extra = 0);
// A number as REG_DWORD.
bool oSetRegValue(HKEY root, const char* key, const char* value, DWORD number, DWORD extra = 0);
bool oSetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, DWORD number, DWORD extra = 0);
// Bytes with the type given.
bool oSetRegValue(HKEY root, const char* key, const char* value, const BYTE* data, DWORD size, DWORD type,
                  DWORD extra = 0);
bool oSetRegValue(HKEY root, const wchar_t* key, const wchar_t* value, const BYTE* data, DWORD size, DWORD type,
                  DWORD extra = 0);

// The path of a shell folder by its value name ("Personal", "Common AppData",
// ...): names starting with "Common" are read under HKEY_LOCAL_MACHINE, the
// others under HKEY_CURRENT_USER. Without a stored value the desktop's own
// folders answer for the usual names; empty when there is none.
std::string sGetShellFolder(const std::string& name);
std::wstring sGetShellFolder(const std::wstring& name);
