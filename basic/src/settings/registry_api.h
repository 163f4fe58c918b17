// The narrow and wide registry calls side by side, so that the algorithms of
// the registry functions are written once for both widths.
#pragma once

#include <string>

#include "registry/registry.h"

template <class C>
struct SRegApi;

template <>
struct SRegApi<char> {
  using String = std::string;
  static LSTATUS Open(HKEY root, const char* key, REGSAM sam, HKEY* out) { return RegOpenKeyExA(root, key, 0, sam, out); }
  static LSTATUS Create(HKEY root, const char* key, REGSAM sam, HKEY* out) {
    return RegCreateKeyExA(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, out, nullptr);
  }
  static LSTATUS Query(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) {
    return RegQueryValueExA(key, name, nullptr, type, data, size);
  }
  static LSTATUS Get(HKEY root, const char* key, const char* name, DWORD flags, DWORD* type, BYTE* data, DWORD* size) {
    return RegGetValueA(root, key, name, flags, type, data, size);
  }
  static LSTATUS Set(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) {
    return RegSetValueExA(key, name, 0, type, data, size);
  }
  static LSTATUS DeleteValue(HKEY key, const char* name) { return RegDeleteValueA(key, name); }
  static LSTATUS DeleteKey(HKEY root, const char* key, REGSAM sam) { return RegDeleteKeyExA(root, key, sam, 0); }
  static LSTATUS EnumKey(HKEY key, DWORD index, char* name, DWORD* cch) {
    return RegEnumKeyExA(key, index, name, cch, nullptr, nullptr, nullptr, nullptr);
  }
};

template <>
struct SRegApi<wchar_t> {
  using String = std::wstring;
  static LSTATUS Open(HKEY root, const wchar_t* key, REGSAM sam, HKEY* out) {
    return RegOpenKeyExW(root, key, 0, sam, out);
  }
  static LSTATUS Create(HKEY root, const wchar_t* key, REGSAM sam, HKEY* out) {
    return RegCreateKeyExW(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, out, nullptr);
  }
  static LSTATUS Query(HKEY key, const wchar_t* name, DWORD* type, BYTE* data, DWORD* size) {
    return RegQueryValueExW(key, name, nullptr, type, data, size);
  }
  static LSTATUS Get(HKEY root, const wchar_t* key, const wchar_t* name, DWORD flags, DWORD* type, BYTE* data,
                     DWORD* size) {
    return RegGetValueW(root, key, name, flags, type, data, size);
  }
  static LSTATUS Set(HKEY key, const wchar_t* name, DWORD type, const BYTE* data, DWORD size) {
    return RegSetValueExW(key, name, 0, type, data, size);
  }
  static LSTATUS DeleteValue(HKEY key, const wchar_t* name) { return RegDeleteValueW(key, name); }
  static LSTATUS DeleteKey(HKEY root, const wchar_t* key, REGSAM sam) { return RegDeleteKeyExW(root, key, sam, 0); }
  static LSTATUS EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* cch) {
    return RegEnumKeyExW(key, index, name, cch, nullptr, nullptr, nullptr, nullptr);
  }
};

// An opened key, closed when the scope ends.
class CRegKey {
 public:
  CRegKey() = default;
  ~CRegKey() {
    if (mKey) RegCloseKey(mKey);
  }
  CRegKey(const CRegKey&) = delete;
  CRegKey& operator=(const CRegKey&) = delete;
  HKEY* pOut() { return &mKey; }
  operator HKEY() const { return mKey; }

 private:
  HKEY mKey = nullptr;
};

// "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT" or empty.
std::string sGetRootKeyNameA(HKEY root);
std::wstring sGetRootKeyNameW(HKEY root);
