// Narrow ("ANSI") forms: names and texts are Latin-1 bytes.
#include <cstring>

#include "api_common.h"

namespace {

// Maps each byte to the code point of the same number. The cast to unsigned char matters where
// char is signed: byte 0xE9 must become 0xE9, not a sign-extended negative value.
std::wstring sWiden(const char* text, std::size_t length) {
  std::wstring out(length, L'\0');
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  return out;
}

// A null pointer becomes an empty name, so callers may pass null for the subkey or the value name.
std::wstring sWiden(const char* text) { return text ? sWiden(text, std::strlen(text)) : std::wstring(); }

std::string sNarrow(const std::wstring& text) {
  std::string out(text.size(), '\0');
  // Units from 256 up have no Latin-1 byte and become '?', one byte per unit, so the length stays
  // the same.
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i] < 256 ? static_cast<char>(text[i]) : '?';
  return out;
}

std::string sStoredFromNarrow(const BYTE* data, DWORD cb) {
  // The string starts zero-filled and only even positions are written, which leaves each high byte
  // 0: "caf\xE9" with its terminator goes from 5 bytes to 10.
  std::string out(std::size_t{cb} * 2, '\0');
  for (DWORD i = 0; i < cb; ++i) out[2 * i] = static_cast<char>(data[i]);
  return out;
}

std::string sNarrowFromStored(const std::string& stored) {
  // The halving drops an odd last byte, so reading index 2 * i + 1 stays in range.
  std::string out(stored.size() / 2, '\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned unit = static_cast<BYTE>(stored[2 * i]) | (static_cast<BYTE>(stored[2 * i + 1]) << 8);
    out[i] = unit < 256 ? static_cast<char>(unit) : '?';
  }
  return out;
}

LONG lCopyName(const std::wstring& name, char* out, DWORD* cch) {
  if (!out || !cch) return ERROR_INVALID_PARAMETER;
  // The capacity in *cch includes the terminator, so an 8-character name needs at least 9. On
  // failure *cch is left unchanged; on success it receives the length without the terminator.
  if (name.size() >= *cch) return ERROR_MORE_DATA;
  std::string narrow = sNarrow(name);
  std::memcpy(out, narrow.c_str(), narrow.size() + 1);
  *cch = static_cast<DWORD>(narrow.size());
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM sam, PHKEY result) {
  return lRegOpen(key, sWiden(subKey), sam, false, result, nullptr);
}

LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM sam, const void*, PHKEY result,
                        DWORD* disposition) {
  return lRegOpen(key, sWiden(subKey), sam, true, result, disposition);
}

LSTATUS RegDeleteKeyExA(HKEY key, const char* subKey, REGSAM, DWORD) { return lRegDeleteKey(key, sWiden(subKey)); }

LSTATUS RegQueryValueExA(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* cbData) {
  return lRegQueryOut(key, sWiden(name), sNarrowFromStored, type, data, cbData);
}

LSTATUS RegGetValueA(HKEY key, const char* subKey, const char* name, DWORD flags, DWORD* type, void* data,
                     DWORD* cbData) {
  return lRegGetValueOut(key, sWiden(subKey), sWiden(name), flags, sNarrowFromStored, type, data, cbData);
}

LSTATUS RegSetValueExA(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD cbData) {
  return lRegSetIn(key, sWiden(name), type, data, cbData, sStoredFromNarrow);
}

LSTATUS RegDeleteValueA(HKEY key, const char* name) { return lRegDeleteValue(key, sWiden(name)); }

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* cchName, DWORD*, char* keyClass, DWORD* cchClass,
                      void*) {
  std::wstring found;
  LONG rc = lRegEnumKey(key, index, found);
  if (rc != ERROR_SUCCESS) return rc;
  // No key class is stored, so the caller gets an empty one.
  if (keyClass && cchClass && *cchClass) keyClass[0] = '\0';
  if (cchClass) *cchClass = 0;
  return lCopyName(found, name, cchName);
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* cchName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* cbData) {
  std::wstring found;
  DWORD storedType = REG_NONE;
  std::string value;
  LONG rc = lRegEnumValue(key, index, found, storedType, value);
  if (rc != ERROR_SUCCESS) return rc;
  rc = lCopyName(found, name, cchName);
  if (rc != ERROR_SUCCESS) return rc;
  // Set before the data is copied, so the type is known even if the data does not fit.
  if (type) *type = storedType;
  // Texts are narrowed first, so the size rules apply to narrow bytes.
  return lRegCopyOut(oRegIsText(storedType) ? sNarrowFromStored(value) : value, data, cbData);
}
